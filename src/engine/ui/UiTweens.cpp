/*
 * Builds the tweens of the interface: moves, fades, colour changes, punches, counting numbers and
 * text that types itself. Each builder gives the TweenManager callbacks that read or write one
 * property, then passes the handle through Own, which ties it to its node. That tie is what
 * KillTweens searches by. The callbacks hold bare pointers, so a tween must not run on after its
 * node is gone.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
TweenHandle Own(TweenHandle h, Node* n, Ease ease) {
    // Unscaled time keeps the interface moving at its normal pace when game time is slowed or
    // paused.
    h.SetTarget(n).SetUnscaled(true).SetEase(ease);
    return h;
}
}  // namespace

// The getter supplies the starting value, so the caller gives only the end.
TweenHandle TweenScale(Node* n, glm::vec2 to, float s, Ease e) {
    return Own(
        TweenManager::Main().To<glm::vec2>([n] { return n->scale; }, [n](glm::vec2 v) { n->SetScale(v); }, to, s), n,
        e);
}
TweenHandle TweenRotation(Node* n, float to, float s, Ease e) {
    return Own(
        TweenManager::Main().To<float>([n] { return n->rotationDegrees; }, [n](float v) { n->SetRotation(v); }, to, s),
        n, e);
}
TweenHandle TweenPosition(Node* n, glm::vec2 to, float s, Ease e) {
    return Own(
        TweenManager::Main().To<glm::vec2>([n] { return n->position; }, [n](glm::vec2 v) { n->SetPosition(v); }, to, s),
        n, e);
}
TweenHandle TweenFade(Node* n, float to, float s, Ease e) {
    return Own(TweenManager::Main().To<float>([n] { return n->alpha; }, [n](float v) { n->SetAlpha(v); }, to, s), n, e);
}
TweenHandle TweenColor(Image* img, Color to, float s, Ease e) {
    // The colour travels as a vec4, so alpha is tweened along with the other components.
    return Own(TweenManager::Main().To<glm::vec4>([img] { return img->color; },
                                                  [img](glm::vec4 v) { img->SetColor(v); }, to, s),
               img, e);
}
TweenHandle TweenTextColor(Label* l, Color to, float s, Ease e) {
    return Own(
        TweenManager::Main().To<glm::vec4>([l] { return l->color; }, [l](glm::vec4 v) { l->SetColor(v); }, to, s), l,
        e);
}
TweenHandle TweenFill(Image* img, float to, float s, Ease e) {
    return Own(TweenManager::Main().To<float>([img] { return img->fillAmount; },
                                              [img](float v) { img->SetFillAmount(v); }, to, s),
               img, e);
}

TweenHandle PunchScale(Node* n, glm::vec2 punch, float s, int vibrato, float elasticity) {
    auto h = TweenManager::Main().Punch<glm::vec2>([n] { return n->scale; }, [n](glm::vec2 v) { n->SetScale(v); },
                                                   punch, s, vibrato, elasticity);
    // Linear, because vibrato and elasticity already shape the swing.
    return Own(h, n, Ease::Linear);
}
TweenHandle PunchPosition(Node* n, glm::vec2 punch, float s, int vibrato, float elasticity) {
    auto h = TweenManager::Main().Punch<glm::vec2>([n] { return n->position; }, [n](glm::vec2 v) { n->SetPosition(v); },
                                                   punch, s, vibrato, elasticity);
    return Own(h, n, Ease::Linear);
}

TweenHandle CountUp(Label* l, float from, float to, std::function<std::string(float)> format, float seconds, Ease e) {
    // Stops whatever else targets this label, not only an earlier count, so start a fade on it
    // after this call.
    KillTweens(l);
    l->SetText(format(from));
    auto h = TweenManager::Main().Make(seconds, nullptr, [l, from, to, format](float k) {
        // The end writes `to` itself, free of rounding. Before that the formatter gets fractions:
        // from 0 to 10 at k = 0.25 it is handed 2.5.
        l->SetText(format(k >= 1.0f ? to : from + (to - from) * k));
    });
    return Own(h, l, e);
}

TweenHandle Typewriter(Label* l, float cps) {
    // Counted once, so set the text before calling. 40 characters at 20 per second take 2 s; a
    // speed of zero or less gives a duration of 0.
    int total = l->CharacterCount();
    float seconds = cps > 0 ? total / cps : 0.0f;
    l->SetVisibleCharacters(0);
    auto h = TweenManager::Main().Make(seconds, nullptr, [l, total](float k) {
        // Ends on -1 instead of the total, so the count taken at the start does not remain as the
        // label's limit.
        l->SetVisibleCharacters(k >= 1.0f ? -1 : std::min(total, static_cast<int>(std::floor(k * total))));
    });
    return Own(h, l, Ease::Linear);
}

// Matches by target alone, so timers aimed at the node, such as the one Toast sets, are covered as
// well.
int KillTweens(Node* n, bool complete) { return TweenManager::Main().KillTarget(n, complete); }

}  // namespace engine::ui
