/*
 * Keeps screens as child nodes, the last child being the topmost, so searches run from the back of
 * the list. Push adds and opens a screen, while Pop and Back act on whatever Top finds. Update
 * recomputes which screens are covered from their current states.
 */
#include "engine/ui/ScreenStack.h"

namespace engine::ui {

ScreenStack::ScreenStack(std::string n) : Node(std::move(n)) { Stretch(); }

Screen* ScreenStack::Push(std::unique_ptr<Screen> screen, bool animate) {
    if (!screen) return nullptr;
    // The screen passed in is destroyed on this return. One of the same name that is closing does
    // not count, so a fresh copy can open over it.
    if (Screen* same = FindScreen(screen->name); same && same->IsOpen()) return same;
    Screen* s = static_cast<Screen*>(AddChild(std::move(screen)));
    s->Open(animate);
    return s;
}

Screen* ScreenStack::Top() const {
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* s = dynamic_cast<Screen*>(it->get());
        if (s && s->IsOpen()) return s;
    }
    return nullptr;
}

Screen* ScreenStack::FindScreen(const std::string& n) const {
    // Open screens are searched first, so a closing namesake higher up cannot hide an open one
    // from Push.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* s = dynamic_cast<Screen*>(it->get());
        if (s && s->name == n && s->IsOpen()) return s;
    }
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* s = dynamic_cast<Screen*>(it->get());
        if (s && s->name == n) return s;
    }
    return nullptr;
}

int ScreenStack::OpenCount() const {
    int n = 0;
    for (auto& c : _children) {
        auto* s = dynamic_cast<Screen*>(c.get());
        if (s && s->IsOpen()) ++n;
    }
    return n;
}

bool ScreenStack::Pop(bool animate) {
    Screen* top = Top();
    if (!top) return false;
    top->Close(animate);
    return true;
}

bool ScreenStack::Back() {
    Screen* top = Top();
    return top && top->OnBack();
}

bool ScreenStack::Update(float) {
    bool covering = false;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* s = dynamic_cast<Screen*>(it->get());
        if (!s) continue;
        if (s->_covered != covering) {
            s->_covered = covering;
            MarkDirty();
        }
        // Set after the screen's own flag, so it covers only those below. While it is still fading
        // in or out, they stay visible.
        if (s->opaque && s->GetState() == Screen::State::Open) covering = true;
    }
    return false;
}

void ScreenStack::Clear() { DestroyChildren(); }

}  // namespace engine::ui
