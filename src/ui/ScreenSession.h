#pragma once

#include "core/HeadlessGame.h"
#include "ui/ScreenContext.h"

#include <memory>
#include <string>

namespace gameui {

// A running level with no window, for screens to be built over by the shot and check tools
// and by tests: from a saved game, or a new game of one fixed setup. The level has run its
// first day, so every figure a screen shows has been computed.
class ScreenSession {
public:
    // The content from `contentDir` (the game's data when empty). Nothing, with *error set to
    // one line, when the content or the saved game cannot give a level.
    static std::unique_ptr<ScreenSession> FromState(const std::string& stateFile, const std::string& contentDir,
                                                    std::string* error);
    static std::unique_ptr<ScreenSession> NewGame(const std::string& contentDir, std::string* error);

    core::HeadlessGame& Game() { return *_game; }
    ScreenContext Context(engine::ui::ScreenStack& screens, engine::ui::ScreenStack& overlays, std::string select = "");

private:
    std::unique_ptr<core::HeadlessGame> _game;
};

}  // namespace gameui
