#pragma once

#include <string>

namespace engine {

// Where the program keeps the player's files (settings, log) and where it reads its assets.
// The platform layer sets both at start-up; the simulation only asks.
class Paths {
public:
    static void SetDataDir(std::string dir);
    static const std::string& DataDir();
    static void SetAssetDir(std::string dir);
    static const std::string& AssetDir();
    // AssetDir joined with a relative path.
    static std::string Asset(const std::string& relative);
};

}  // namespace engine
