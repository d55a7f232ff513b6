#include "engine/ui/UiCheck.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Theme.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::ui {

namespace {
constexpr float SLACK = 0.5f;  // reference units of rounding allowed

bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - SLACK && in.y >= out.y - SLACK && in.Right() <= out.Right() + SLACK &&
           in.Bottom() <= out.Bottom() + SLACK;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() - SLACK && b.x < a.Right() - SLACK && a.y < b.Bottom() - SLACK && b.y < a.Bottom() - SLACK;
}
bool IsAncestor(const Node* a, const Node* n) {
    for (const Node* p = n->Parent(); p; p = p->Parent()) {
        if (p == a) return true;
    }
    return false;
}
std::string Size(const Rect& r) { return fmt::format("{:.0f}x{:.0f}", r.w, r.h); }

struct Walker {
    explicit Walker(Canvas& c) : canvas(c) {}
    Canvas& canvas;
    const Theme& theme = Theme::Current();
    Rect safe = canvas.SafeArea();
    std::vector<UiProblem> problems;
    std::vector<Node*> tappables;  // of the current layer

    void Add(Node* n, std::string what) { problems.push_back({n->Path(), std::move(what)}); }

    // What a clipping ancestor (a scroll view, a ticker's mask) lets show; only that part of a
    // node is checked, and a node it hides entirely is not.
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    bool Hidden(const Rect& r) const {
        return r.Right() <= clip.x + SLACK || r.x >= clip.Right() - SLACK || r.Bottom() <= clip.y + SLACK ||
               r.y >= clip.Bottom() - SLACK;
    }
    Rect Shown(const Rect& r) const {
        float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
        float x1 = std::min(r.Right(), clip.Right()), y1 = std::min(r.Bottom(), clip.Bottom());
        return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }

    void Visit(Node* n, float alpha, bool input) {
        if (!n->ActiveSelf()) return;
        alpha *= n->alpha;
        if (alpha <= 0.001f) return;
        input = input && n->ReceivesInput();
        // A modal window covers the layer under it: only what it shows counts from here on.
        if (auto* s = dynamic_cast<Screen*>(n); s && s->IsModal() && s->IsOpen()) tappables.clear();
        if (auto* l = dynamic_cast<Label*>(n)) CheckText(l);
        if (input && n->IsTappable() && n->interactable) CheckTappable(n);
        Rect outer = clip;
        if (n->ClipsChildren()) clip = Shown(n->CanvasRect());
        for (auto& c : n->Children()) Visit(c.get(), alpha, input);
        clip = outer;
    }

    void CheckText(Label* l) {
        if (l->Text().empty() || l->font == "icons") return;
        if (Hidden(l->CanvasRect())) return;
        Rect r = Shown(l->CanvasRect());
        if (!l->Fits()) {
            glm::vec2 need = l->TextSize();
            Add(l, fmt::format("text leaves its box ({:.0f}x{:.0f} in {})", need.x, need.y, Size(r)));
        } else if (l->Truncated()) {
            Add(l, "text cut with an ellipsis");
        }
        if (l->ShownFontSize() < theme.caption - SLACK)
            Add(l, fmt::format("text at {:.0f}, under the caption size {:.0f}", l->ShownFontSize(), theme.caption));
        // The surface it is written on holds it.
        for (Node* p = l->Parent(); p; p = p->Parent()) {
            if (auto* img = dynamic_cast<Image*>(p)) {
                if (!Inside(r, img->CanvasRect())) Add(l, fmt::format("text box leaves {}", img->name));
                break;
            }
        }
        if (!Inside(r, safe)) Add(l, "text outside the safe area");
    }

    void CheckTappable(Node* n) {
        if (Hidden(n->CanvasRect())) return;
        Rect r = n->CanvasRect();
        if (r.w < theme.minTouch - SLACK || r.h < theme.minTouch - SLACK)
            Add(n, fmt::format("tappable {} is under {:.0f}x{:.0f}", Size(r), theme.minTouch, theme.minTouch));
        Rect shown = Shown(r);
        if (!Inside(shown, safe)) Add(n, "tappable outside the safe area");
        for (Node* o : tappables) {
            if (IsAncestor(o, n) || IsAncestor(n, o)) continue;
            if (Overlap(shown, o->CanvasRect())) Add(n, "overlaps " + o->Path());
        }
        tappables.push_back(n);
    }
};
}  // namespace

std::vector<UiProblem> CheckCanvas(Canvas& canvas) {
    canvas.LayoutNow();
    Walker w(canvas);
    for (auto& c : canvas.Children()) w.Visit(c.get(), 1.0f, true);
    return std::move(w.problems);
}

}  // namespace engine::ui
