#include "engine/ui/Toast.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"

namespace engine::ui {

Toast::Toast() : Screen("Toast") {
    closeOnBack = false;
    const Theme& t = Theme::Current();
    // A pill near the bottom of the safe area, as wide as its text.
    auto* pill = Safe()->Add<Image>("Pill");
    pill->panel = PanelKind::Pill;
    pill->anchorMin = pill->anchorMax = pill->pivot = {0.5f, 1.0f};
    pill->position = {0, -t.space6 * 3};
    pill->fitWidth = pill->fitHeight = true;
    auto* row = pill->Add<Row>(Space::None);
    row->padding = Space::S3;
    _text = row->Add<Label>(TextRole::Body, "", "Text");
    _text->hAlign = HAlign::Center;
}

Toast* Toast::Show(ScreenStack& stack, const std::string& term, std::vector<std::string> args, float seconds) {
    auto* toast = dynamic_cast<Toast*>(stack.Push(std::make_unique<Toast>()));
    if (!toast) return nullptr;
    toast->_text->SetTerm(term, std::move(args));
    toast->Restart(seconds);
    return toast;
}

void Toast::Restart(float seconds) {
    // The timer belongs to the toast's body, so it goes when the toast does.
    TweenManager::Main().KillTarget(Body()->Children().front().get());
    TweenManager::Main()
        .DelayedCall(seconds, [this] { Close(); })
        .SetUnscaled(true)
        .SetTarget(Body()->Children().front().get());
}

}  // namespace engine::ui
