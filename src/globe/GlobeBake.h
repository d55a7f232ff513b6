#pragma once

#include <cstdint>
#include <string>

namespace globe {

// Rebuilds the globe's baked country list (countries.json, pixels.bin) in the folder from the
// map tool's output there (markets.json, maskkey.png). A fixed seed keeps the shuffled pixel
// lists the same from one bake to the next, so a rebake changes nothing unless the maps did.
// Returns false, with a log line, when an input is missing or broken.
bool BakeGlobeData(const std::string& globeFolder, std::uint64_t seed = 20240611);

}  // namespace globe
