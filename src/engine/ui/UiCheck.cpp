#include "engine/ui/UiCheck.h"

#include "engine/l10n/Localization.h"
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
    std::vector<std::pair<Node*, Rect>> tappables;  // of the current layer, as shown

    void Add(Node* n, std::string what) { problems.push_back({n->Path(), std::move(what)}); }

    // `clip`: what the clipping parents (scroll views) let show.
    void Visit(Node* n, float alpha, bool input, Rect clip) {
        if (!n->ActiveSelf() || !n->Shown()) return;
        alpha *= n->alpha;
        if (alpha <= 0.001f) return;
        // An interface whose input is switched off (under a tutorial) has nothing to tap.
        input = input && n->acceptsPointers && n->ReceivesInput();
        // A modal window covers the layer under it: only what it shows counts from here on.
        if (auto* s = dynamic_cast<Screen*>(n); s && s->IsModal() && s->IsOpen()) tappables.clear();
        const Rect r = n->CanvasRect();
        // Scrolled out of sight: the player does not see it here.
        const bool seen = Overlap(r, clip) || (r.w <= SLACK || r.h <= SLACK);
        if (seen) {
            if (auto* l = dynamic_cast<Label*>(n)) {
                CheckText(l, clip);
                if (l->font == "icons" && !l->decorative && !l->Text().empty() && IsStatus(l) && !Named(l))
                    Add(l, "status icon with no label or tooltip");
            }
            if (!n->Tooltip().empty() && !engine::Localization::Main().HasTerm(n->Tooltip()))
                Add(n, fmt::format("tooltip {} is not a term", n->Tooltip()));
            if (input && n->IsTappable() && n->interactable) CheckTappable(n, clip);
            if (n->IsTappable() && IsIconOnly(n) && !TooltipOver(n)) Add(n, "icon-only control with no tooltip");
        }
        if (n->ClipsChildren()) clip = Intersect(clip, r);
        for (auto& c : n->Children()) Visit(c.get(), alpha, input, clip);
    }

    // A text the player reads in this node (all its descendants when deep, else its children).
    static bool HasText(const Node* n, bool deep) {
        for (auto& c : n->Children()) {
            if (!c->ActiveSelf() || !c->Shown()) continue;
            if (auto* l = dynamic_cast<const Label*>(c.get()); l && l->font != "icons" && !l->Text().empty())
                return true;
            if (deep && HasText(c.get(), true)) return true;
        }
        return false;
    }

    // An icon the player sees in this node or below it.
    static bool HasIcon(const Node* n) {
        for (auto& c : n->Children()) {
            if (!c->ActiveSelf() || !c->Shown()) continue;
            if (auto* l = dynamic_cast<const Label*>(c.get()); l && l->font == "icons" && !l->Text().empty())
                return true;
            if (HasIcon(c.get())) return true;
        }
        return false;
    }

    // A control whose face is an icon and nothing a player can read: what it does has to be
    // said by a tooltip.
    static bool IsIconOnly(const Node* n) { return HasIcon(n) && !HasText(n, true); }

    // A tooltip the canvas shows over the control: its own, a holder's, or one on its icon.
    static bool TooltipOver(const Node* n) {
        for (const Node* p = n; p; p = p->Parent())
            if (!p->Tooltip().empty()) return true;
        return TooltipBelow(n);
    }
    static bool TooltipBelow(const Node* n) {
        for (auto& c : n->Children()) {
            if (!c->ActiveSelf() || !c->Shown()) continue;
            if (!c->Tooltip().empty() || TooltipBelow(c.get())) return true;
        }
        return false;
    }

    // An icon that shows a state: anything but the face of an icon-only control, whose meaning
    // is its action (close, next). An icon on a card that also has text is a state on it.
    static bool IsStatus(const Label* icon) {
        for (const Node* n = icon->Parent(); n; n = n->Parent())
            if (n->IsTappable()) return HasText(n, true);
        return true;
    }

    // A state icon says what it means by a tooltip (its own or a parent's) or by a text beside it.
    static bool Named(const Label* icon) {
        for (const Node* n = icon; n; n = n->Parent())
            if (!n->Tooltip().empty()) return true;
        return icon->Parent() && HasText(icon->Parent(), false);
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    void CheckText(Label* l, const Rect& clip) {
        if (l->Text().empty() || l->font == "icons") return;
        Rect r = l->CanvasRect();
        if (!l->Fits()) {
            glm::vec2 need = l->TextSize();
            Add(l, fmt::format("text leaves its box ({:.0f}x{:.0f} in {})", need.x, need.y, Size(r)));
        } else if (l->Truncated()) {
            Add(l, "text cut with an ellipsis");
        }
        if (l->ShownFontSize() < theme.caption - SLACK)
            Add(l, fmt::format("text at {:.0f}, under the caption size {:.0f}", l->ShownFontSize(), theme.caption));
        // The surface it is written on holds what of it shows (a ticker runs through its mask).
        for (Node* p = l->Parent(); p; p = p->Parent()) {
            if (auto* img = dynamic_cast<Image*>(p)) {
                if (!Inside(Intersect(r, clip), img->CanvasRect()))
                    Add(l, fmt::format("text box leaves {}", img->name));
                break;
            }
        }
        if (!Inside(Intersect(r, clip), safe)) Add(l, "text outside the safe area");
    }

    void CheckTappable(Node* n, const Rect& clip) {
        Rect r = n->CanvasRect();
        if (r.w < theme.minTouch - SLACK || r.h < theme.minTouch - SLACK)
            Add(n, fmt::format("tappable {} is under {:.0f}x{:.0f}", Size(r), theme.minTouch, theme.minTouch));
        const Rect shown = Intersect(r, clip);
        if (!Inside(shown, safe)) Add(n, "tappable outside the safe area");
        for (auto& [o, oShown] : tappables) {
            if (IsAncestor(o, n) || IsAncestor(n, o)) continue;
            if (Overlap(shown, oShown)) Add(n, "overlaps " + o->Path());
        }
        tappables.push_back({n, shown});
    }
};
}  // namespace

std::vector<UiProblem> CheckCanvas(Canvas& canvas) {
    canvas.LayoutNow();
    Walker w(canvas);
    const glm::vec2 size = canvas.CanvasSize();
    for (auto& c : canvas.Children()) w.Visit(c.get(), 1.0f, true, Rect{0, 0, size.x, size.y});
    return std::move(w.problems);
}

}  // namespace engine::ui
