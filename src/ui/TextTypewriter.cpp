/*
 * Reveals a label's text by raising its visible character count from a tween. The full text is in
 * the label from the start, so set it before calling Play. A count of -1 means everything is
 * shown, and that value also marks the end of typing.
 */
#include "ui/TextTypewriter.h"

#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace gameui {

TextTypewriter::TextTypewriter(engine::ui::Label* label, float cps) : _label(label), _cps(cps) {}

// The tween's callback holds the raw label pointer, so it must not run on after the typewriter.
TextTypewriter::~TextTypewriter() { _tween.Kill(); }

// "<b>Hé</b>" counts as 2: tags are skipped, and the second byte of é is a continuation byte. Line
// breaks do not count either.
int TextTypewriter::CountLetters(const std::string& text) {
    int n = 0;
    bool inTag = false;
    for (unsigned char c : text) {
        if (c == '<') inTag = true;
        if (!inTag && (c & 0xC0) != 0x80 && c != '\n') ++n;  // UTF-8 lead bytes only
        if (c == '>') inTag = false;
    }
    return n;
}

void TextTypewriter::Play() {
    _tween.Kill();
    const int total = CountLetters(_label->Text());
    // Nothing to type, or no usable speed to divide by: show the text at once.
    if (total == 0 || _cps <= 0) {
        _label->SetVisibleCharacters(-1);
        return;
    }
    _label->SetVisibleCharacters(0);
    engine::ui::Label* label = _label;
    _tween = engine::TweenManager::Main()
                 .Make(total / _cps, nullptr,
                       [label, total](float k) {
                           // With 120 letters at 60 per second the tween lasts 2 seconds, and k =
                           // 0.25 shows 30 letters.
                           label->SetVisibleCharacters(
                               k >= 1.0f ? -1 : std::min(total, static_cast<int>(std::floor(k * total))));
                       })
                 .SetUnscaled()
                 .SetTarget(_label);
}

void TextTypewriter::ShowAllCharacters() {
    _tween.Kill();
    _label->SetVisibleCharacters(-1);
}

bool TextTypewriter::IsShowingAllCharacters() const { return _label->VisibleCharacters() < 0; }

}  // namespace gameui
