/*
 * Loads whole files through SDL and saves them through WriteFileAtomically; only a failed save is
 * logged.
 */
#include "engine/render/AssetFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <SDL.h>

namespace engine {

bool ReadAssetFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string full = path;
    if (!path.empty() && path.front() != '/' && !Paths::AssetDir().empty()) full = Paths::Asset(path);
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    // A relative path that does not open in the asset folder is tried as given, so the asset
    // folder wins.
    if (!rw && full != path) rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    // A negative size means it is unknown; cast to size_t it would ask for a huge buffer.
    if (size < 0) {
        SDL_RWclose(rw);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
    SDL_RWclose(rw);
    // An empty file succeeds as 0 == 0; a short read fails but leaves out resized.
    return got == out.size();
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
    std::string why;
    if (WriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size), &why)) return true;
    Log::Error("Could not write {} ({})", path, why);
    return false;
}

}  // namespace engine
