#pragma once

#include <string>

namespace app {

// How the launcher starts a game while the menus are not there yet: the faction, industry and
// number of rivals of a new game (from the command line), or the saved game when one can resume.
struct LaunchOptions {
    static constexpr const char* DEFAULT_FACTION = "US";
    static constexpr const char* DEFAULT_INDUSTRY = "Electrocars";
    static constexpr int DEFAULT_RIVALS = 6;

    std::string Faction = DEFAULT_FACTION;
    std::string Industry = DEFAULT_INDUSTRY;
    int Rivals = DEFAULT_RIVALS;
    // A new game was asked for on the command line: do not resume the saved one.
    bool ForceNewGame = false;
    // A new game or a saved game was given on the command line: the first menu opens the level
    // at once (later returns to the menu show it).
    bool SkipMenu = false;
};

LaunchOptions& Launch();

}  // namespace app
