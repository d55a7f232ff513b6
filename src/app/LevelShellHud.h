#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Screen;
}

namespace app {

// Opens the status strip over the level (until the game screen exists) and closes it when the
// level goes.
class LevelShellHud : public engine::Component {
public:
    engine::ui::Screen* Root() const { return _screen; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::ui::Screen* _screen = nullptr;
};

}  // namespace app
