/*
 * Both folders live in function-local statics, so they are ready on first use, even during static
 * initialisation.
 */
#include "engine/core/Paths.h"

namespace engine {

namespace {
std::string& DataDirRef() {
    static std::string dir;
    return dir;
}
std::string& AssetDirRef() {
    static std::string dir = "assets";
    return dir;
}
}  // namespace

void Paths::SetDataDir(std::string dir) { DataDirRef() = std::move(dir); }
const std::string& Paths::DataDir() { return DataDirRef(); }
void Paths::SetAssetDir(std::string dir) { AssetDirRef() = std::move(dir); }
const std::string& Paths::AssetDir() { return AssetDirRef(); }

std::string Paths::Asset(const std::string& relative) {
    const std::string& base = AssetDir();
    if (base.empty()) return relative;
    // Base "assets" or "assets/" with "a.png" gives "assets/a.png"; an empty base leaves the path
    // relative.
    return base.back() == '/' ? base + relative : base + "/" + relative;
}

}  // namespace engine
