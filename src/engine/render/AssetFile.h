#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads a whole file through SDL's file layer, which also reaches inside an Android app
// package. Relative paths are taken from the asset folder (Paths::AssetDir).
bool ReadAssetFile(const std::string& path, std::vector<std::uint8_t>& out);
// Writes a whole file through SDL's file layer.
bool WriteFileBytes(const std::string& path, const void* data, size_t size);

}  // namespace engine
