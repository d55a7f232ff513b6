#pragma once

namespace app {

// Adds the program's own screens (the leaderboard, the advertisement overlay and the loading
// screen, which stand on the platform services and the scene loader) to the game's screen
// registry, each with sample contents, so the shot and check tools see them too.
void RegisterPlatformScreens();

}  // namespace app
