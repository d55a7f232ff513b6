#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

#include <memory>

namespace app {

// Every widget of the interface toolkit in its states, on one screen in the game's theme:
// what `marketglobe --gallery` shows and what the screenshot tests compare.
class GalleryScreen {
public:
    GalleryScreen();
    engine::ui::Canvas& GetCanvas() { return *_canvas; }
    // A simulated notch: insets in pixels (left, top, right, bottom).
    void SetSafeAreaInsets(glm::vec4 insets);
    void OpenModal();
    void CloseModal();
    bool ModalOpen() const;

private:
    void Build();
    std::unique_ptr<engine::ui::Canvas> _canvas;
    engine::ui::ToggleGroup _tabs;
    engine::ui::Node* _modalLayer = nullptr;
    engine::ui::Node* _modalWindow = nullptr;
    engine::ui::Node* _notch = nullptr;
};

}  // namespace app
