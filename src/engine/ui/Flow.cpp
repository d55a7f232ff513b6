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

// How the line shares its room: each child's length along it and thickness across it (a row's
// texts measured at the width they get, so a text that wraps makes the row taller), and where
// the first child starts.
struct Flow::Plan {
    std::vector<Node*> kids;
    std::vector<float> len, across;
    float lead = 0;
};

Flow::Plan Flow::PlanLine(glm::vec2 inner) {
    const float g = Theme::Current().Spacing(gap);
    const float room = Main(inner, axis), thick = Cross(inner, axis);
    Plan p;
    for (auto& c : _children) {
        if (c->ActiveSelf()) p.kids.push_back(c.get());
    }
    const std::size_t n = p.kids.size();
    if (n == 0) return p;
    p.len.resize(n);
    p.across.resize(n);
    std::vector<float> least(n);
    float used = g * static_cast<float>(n - 1), flexSum = 0;
    const glm::vec2 probe = Make(room, thick, axis);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 m = p.kids[i]->Measure(probe);
        p.len[i] = Main(m, axis);
        least[i] = std::min(p.len[i], Main(p.kids[i]->MinimumSize(probe), axis));
        p.across[i] = Cross(m, axis);
        used += p.len[i];
        flexSum += std::max(0.0f, p.kids[i]->flex);
    }
    float spare = room - used;
    if (spare > 0) {
        if (flexSum > 0) {
            for (std::size_t i = 0; i < n; ++i) p.len[i] += spare * std::max(0.0f, p.kids[i]->flex) / flexSum;
        } else {
            p.lead = spare * justify;
        }
    } else if (spare < 0) {
        // Give way: first down to the minimum sizes, in proportion to what each can give.
        float give = 0;
        for (std::size_t i = 0; i < n; ++i) give += p.len[i] - least[i];
        float need = -spare;
        if (give > 0) {
            float k = std::min(1.0f, need / give);
            for (std::size_t i = 0; i < n; ++i) p.len[i] -= (p.len[i] - least[i]) * k;
            need -= std::min(need, give);
        }
        // Still too long: the texts take the rest in proportion to their length (they wrap or
        // end in an ellipsis; the interface check reports it).
        if (need > 0.5f) {
            float cut = 0, all = 0;
            for (std::size_t i = 0; i < n; ++i) {
                all += p.len[i];
                if (p.kids[i]->CanCut()) cut += p.len[i];
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (cut > 0 && p.kids[i]->CanCut())
                    p.len[i] -= std::min(p.len[i], need * p.len[i] / cut);
                else if (cut <= 0 && all > 0)
                    p.len[i] -= need * p.len[i] / all;
            }
        }
    }
    // Across a row, a child given less than it asked for may need more height (wrapped text).
    if (axis == Axis::Horizontal) {
        for (std::size_t i = 0; i < n; ++i) p.across[i] = p.kids[i]->Measure({std::max(0.0f, p.len[i]), thick}).y;
    }
    return p;
}

glm::vec2 Flow::Measure(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float pad = t.Spacing(padding), g = t.Spacing(gap);
    glm::vec2 inner = glm::max(room - 2 * pad, glm::vec2(0));
    Plan p = PlanLine(inner);
    float main = 0, cross = 0;
    const glm::vec2 probe = Make(Main(inner, axis), Cross(inner, axis), axis);
    for (std::size_t i = 0; i < p.kids.size(); ++i) {
        // Along the line the natural length; across it what the planned length needs.
        main += Main(p.kids[i]->Measure(probe), axis);
        cross = std::max(cross, p.across[i]);
    }
    if (p.kids.size() > 1) main += g * static_cast<float>(p.kids.size() - 1);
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
    const float thick = Cross(inner, axis);
    Plan p = PlanLine(inner);
    float cursor = pad + p.lead;
    for (std::size_t i = 0; i < p.kids.size(); ++i) {
        Node* c = p.kids[i];
        float th = stretchAcross ? thick : std::min(p.across[i], thick);
        float off = stretchAcross ? 0.0f : (thick - th) * alignAcross;
        glm::vec2 sz = Make(std::max(0.0f, p.len[i]), th, axis);
        glm::vec2 at = Make(cursor, pad + off, axis);
        c->anchorMin = c->anchorMax = {0, 0};
        c->SetArrangedByParent();
        c->size = sz;
        c->position = at + c->pivot * sz;
        cursor += p.len[i] + g;
    }
}

}  // namespace engine::ui
