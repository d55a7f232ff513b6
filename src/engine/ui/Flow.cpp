#include "engine/ui/Flow.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {
// Along and across the line.
float Main(glm::vec2 v, Flow::Axis a) { return a == Flow::Axis::Horizontal ? v.x : v.y; }
float Cross(glm::vec2 v, Flow::Axis a) { return a == Flow::Axis::Horizontal ? v.y : v.x; }
glm::vec2 Make(float main, float cross, Flow::Axis a) {
    return a == Flow::Axis::Horizontal ? glm::vec2(main, cross) : glm::vec2(cross, main);
}
}  // namespace

Flow::Flow(Axis a, Space g, std::string n) : Node(std::move(n)), axis(a), gap(g) {
    // A row is as long and as tall as its content; a column as tall, its width given.
    fitWidth = a == Axis::Horizontal;
    fitHeight = true;
}

glm::vec2 Spacer::Measure(glm::vec2) {
    float s = Theme::Current().Spacing(step);
    return {s, s};
}

void Flow::HashState(StateHash& h) const {
    Node::HashState(h);
    h << axis << gap << padding << stretchAcross << alignAcross << justify;
}

glm::vec2 Flow::Measure(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float pad = t.Spacing(padding), g = t.Spacing(gap);
    glm::vec2 inner = glm::max(room - 2 * pad, glm::vec2(0));
    float main = 0, cross = 0;
    int n = 0;
    for (auto& c : _children) {
        if (!c->ActiveSelf()) continue;
        // A child across a column is as wide as the column: measure it so (texts wrap to it).
        glm::vec2 m = c->Measure(inner);
        main += Main(m, axis);
        cross = std::max(cross, Cross(m, axis));
        ++n;
    }
    if (n > 1) main += g * (n - 1);
    return Make(main + 2 * pad, cross + 2 * pad, axis);
}

glm::vec2 Flow::MinimumSize(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float pad = t.Spacing(padding), g = t.Spacing(gap);
    glm::vec2 inner = glm::max(room - 2 * pad, glm::vec2(0));
    float main = 0, cross = 0;
    int n = 0;
    for (auto& c : _children) {
        if (!c->ActiveSelf()) continue;
        glm::vec2 m = c->MinimumSize(inner);
        main += Main(m, axis);
        cross = std::max(cross, Cross(m, axis));
        ++n;
    }
    if (n > 1) main += g * (n - 1);
    return Make(main + 2 * pad, cross + 2 * pad, axis);
}

void Flow::ArrangeChildren() {
    const Theme& t = Theme::Current();
    const float pad = t.Spacing(padding), g = t.Spacing(gap);
    const glm::vec2 inner{std::max(0.0f, _rect.w - 2 * pad), std::max(0.0f, _rect.h - 2 * pad)};
    const float room = Main(inner, axis), thick = Cross(inner, axis);

    std::vector<Node*> kids;
    for (auto& c : _children) {
        if (c->ActiveSelf()) kids.push_back(c.get());
    }
    if (kids.empty()) return;
    std::vector<float> len(kids.size()), least(kids.size()), across(kids.size());
    float used = g * static_cast<float>(kids.size() - 1), flexSum = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        glm::vec2 probe = axis == Axis::Horizontal ? glm::vec2(room, thick) : glm::vec2(thick, room);
        glm::vec2 m = kids[i]->Measure(probe);
        len[i] = Main(m, axis);
        least[i] = std::min(len[i], Main(kids[i]->MinimumSize(probe), axis));
        across[i] = Cross(m, axis);
        used += len[i];
        flexSum += std::max(0.0f, kids[i]->flex);
    }
    float spare = room - used;
    float lead = 0;
    if (spare > 0) {
        if (flexSum > 0) {
            for (std::size_t i = 0; i < kids.size(); ++i) len[i] += spare * std::max(0.0f, kids[i]->flex) / flexSum;
        } else {
            lead = spare * justify;
        }
    } else if (spare < 0) {
        // Give way: first down to the minimum sizes, in proportion to what each can give.
        float give = 0;
        for (std::size_t i = 0; i < kids.size(); ++i) give += len[i] - least[i];
        float need = -spare;
        if (give > 0) {
            float k = std::min(1.0f, need / give);
            for (std::size_t i = 0; i < kids.size(); ++i) len[i] -= (len[i] - least[i]) * k;
            need -= std::min(need, give);
        }
        // Still too long: the texts take the rest in proportion to their length (they wrap or
        // end in an ellipsis; a checker reports it).
        if (need > 0.5f) {
            float cut = 0, all = 0;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                all += len[i];
                if (kids[i]->CanCut()) cut += len[i];
            }
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (cut > 0 && kids[i]->CanCut())
                    len[i] -= std::min(len[i], need * len[i] / cut);
                else if (cut <= 0 && all > 0)
                    len[i] -= need * len[i] / all;
            }
        }
    }
    float cursor = pad + lead;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Node* c = kids[i];
        float th = stretchAcross ? thick : std::min(across[i], thick);
        float off = stretchAcross ? 0.0f : (thick - th) * alignAcross;
        glm::vec2 sz = Make(std::max(0.0f, len[i]), th, axis);
        glm::vec2 at = Make(cursor, pad + off, axis);
        c->anchorMin = c->anchorMax = {0, 0};
        c->SetArrangedByParent();
        c->size = sz;
        c->position = at + c->pivot * sz;
        cursor += len[i] + g;
    }
}

}  // namespace engine::ui
