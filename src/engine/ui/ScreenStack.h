#pragma once

#include "engine/ui/Screen.h"

#include <memory>
#include <string>

namespace engine::ui {

// The screens of one layer, bottom to top. Pushing opens a screen over the others; the back key
// goes to the topmost screen that is not leaving. A screen of a name already open is not opened
// twice (two fast taps on a button open one window), and the one already there is returned.
class ScreenStack : public Node {
public:
    explicit ScreenStack(std::string name = "Screens");

    // Opens the screen on top (with motion unless animate is false); returns it, or the screen
    // of the same name that is already open.
    Screen* Push(std::unique_ptr<Screen> screen, bool animate = true);
    template <typename T, typename... A>
    T* Open(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        return dynamic_cast<T*>(Push(std::move(s)));
    }
    // The topmost screen that is open or opening (not one that is leaving).
    Screen* Top() const;
    Screen* FindScreen(const std::string& name) const;
    int OpenCount() const;
    // Closes the top screen; false when there is none.
    bool Pop(bool animate = true);
    // The back key: the top screen's OnBack. False when nothing used it (the caller decides:
    // on the main view, ask whether to leave the game).
    bool Back();
    // Closes every screen at once.
    void Clear();
    // Marks the screens under the topmost opaque screen that is fully in as covered.
    bool Update(float dt) override;
};

}  // namespace engine::ui
