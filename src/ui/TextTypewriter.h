#pragma once

#include "engine/tween/TweenManager.h"

#include <string>

namespace engine::ui {
class Label;
}

namespace gameui {

// Types a label's text out letter by letter on real time, and can show the rest at once (a tap
// on a window that is still typing completes the text instead of closing it).
class TextTypewriter {
public:
    explicit TextTypewriter(engine::ui::Label* label, float charactersPerSecond = 60.0f);
    ~TextTypewriter();

    // Starts typing the label's current text from its first letter.
    void Play();
    void ShowAllCharacters();
    bool IsShowingAllCharacters() const;
    float CharactersPerSecond() const { return _cps; }

    // Letters of a text as the typewriter counts them (markup tags are not letters).
    static int CountLetters(const std::string& text);

private:
    engine::ui::Label* _label;
    float _cps;
    engine::TweenHandle _tween;
};

}  // namespace gameui
