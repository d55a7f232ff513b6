#pragma once

#include "engine/render/Color.h"
#include "engine/tween/TweenManager.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine::ui {

class Node;
class Image;
class Label;

// Tweens of interface nodes. They run on real time by default (interface motion goes on while
// the game is paused), target the node (so KillTweens(node) stops them), and keep the canvas
// redrawing while they run.
TweenHandle TweenScale(Node* node, glm::vec2 to, float seconds, Ease ease = Ease::OutQuad);
TweenHandle TweenRotation(Node* node, float toDegrees, float seconds, Ease ease = Ease::OutQuad);
TweenHandle TweenPosition(Node* node, glm::vec2 to, float seconds, Ease ease = Ease::OutQuad);
TweenHandle TweenFade(Node* node, float toAlpha, float seconds, Ease ease = Ease::Linear);
TweenHandle TweenColor(Image* image, Color to, float seconds, Ease ease = Ease::Linear);
TweenHandle TweenTextColor(Label* label, Color to, float seconds, Ease ease = Ease::Linear);
TweenHandle TweenFill(Image* image, float to, float seconds, Ease ease = Ease::OutQuad);
// A shake of the node's scale or position (see TweenManager::Punch); it ends where it began.
TweenHandle PunchScale(Node* node, glm::vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchPosition(Node* node, glm::vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
// A figure that changes counts from the old value to the new one instead of jumping: the
// label shows format(value) every frame of `seconds` (real time), ending on format(to).
TweenHandle CountUp(Label* label, float from, float to, std::function<std::string(float)> format, float seconds = 0.4f,
                    Ease ease = Ease::OutCubic);
// Types the label's text out at this many characters a second.
TweenHandle Typewriter(Label* label, float charactersPerSecond);
int KillTweens(Node* node, bool complete = false);

}  // namespace engine::ui
