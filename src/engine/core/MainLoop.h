#pragma once

namespace engine {

// One frame of the program: the clock advances, then the scenes run (loads, components,
// routines, clean-up). The windowed game and the headless runner both call it.
void RunFrame(float realDeltaSeconds);

// Asks the program's main loop to stop after this frame with the given exit code (a launcher
// that finds the game cannot start, for example). The first request wins.
void RequestQuit(int exitCode);
bool QuitRequested();
int QuitExitCode();

// Puts every long-lived engine service back to a fresh state (tests).
void ResetEngineForTests();

}  // namespace engine
