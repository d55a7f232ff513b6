/*
 * Turns market shares into pie slices and animates the fills of the chart. CountryDiagram and
 * GlobalMarketDiagram sort the shares, keep the leading ones as named slices and sum the rest into
 * one. RadialDiagramFill works on plain numbers: SetValues fixes the targets, Step moves the fills
 * towards them frame by frame, and Finish jumps to the end.
 */
#include "ui/game/CountryDiagramView.h"

#include "content/ContentEnums.h"
#include "ui/Figures.h"
#include "ui/game/GameScreenView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gameui::game {

namespace {
std::string CountryTerm(core::CountryId id) { return fmt::format("Countries/{}/Title", core::EnumName(id)); }

// A weight a slice can hold: NaN and negatives count as nothing.
float Weight(float v) { return std::isfinite(v) && v > 0 ? v : (v == INFINITY ? 1.0f : 0.0f); }

// The index given to CompetitorColor is the place in AllUsers, as in GlobalMarketDiagram, so a
// competitor without a colour of its own gets the same fallback in both charts. An id that no user
// holds comes out grey.
core::ColorData ColorOf(const core::LevelState& level, core::CountryId id) {
    const auto& users = level.AllUsers();
    for (size_t i = 0; i < users.size(); ++i)
        if (users[i]->CountryId == id) return CompetitorColor(*users[i], i);
    return {0.6f, 0.6f, 0.6f, 1.0f};
}
}  // namespace

std::vector<DiagramElement> CountryDiagram(const core::LevelState& level, const core::CountryState& country, int amount,
                                           const core::ColorData& othersColor) {
    std::vector<const core::MarketShare*> shares;
    for (auto& s : country.MarketShare) shares.push_back(&s);
    std::stable_sort(shares.begin(), shares.end(), [](const core::MarketShare* a, const core::MarketShare* b) {
        return Weight(a->Rate) > Weight(b->Rate);
    });
    std::vector<DiagramElement> out;
    float others = 0;
    for (const core::MarketShare* s : shares) {
        const float rate = Weight(s->Rate);
        if (!(rate > 0)) continue;
        // The signed cast makes a zero or negative amount name nothing. With amount 2, shares of
        // 0.5, 0.3, 0.15 and 0.05 give two named slices and 0.2 for the others.
        if (static_cast<int>(out.size()) < amount)
            out.emplace_back(CountryTerm(s->CountryId), ColorOf(level, s->CountryId), rate);
        else
            others += rate;
    }
    if (others > 0) out.emplace_back(DIAGRAM_OTHERS_TERM, othersColor, others);
    return out;
}

std::vector<DiagramElement> GlobalMarketDiagram(const core::LevelState& level, const core::ColorData& othersColor) {
    const auto& all = level.AllUsers();
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return Weight(all[a]->GlobalMarketShare) > Weight(all[b]->GlobalMarketShare);
    });
    std::vector<DiagramElement> out;
    float others = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const core::UserState& u = *all[order[k]];
        // k is the rank, while order[k] is the user's place in AllUsers, which the fallback colour
        // depends on.
        if (k < 3)
            out.emplace_back(CountryTerm(u.CountryId), CompetitorColor(u, order[k]), Weight(u.GlobalMarketShare));
        else
            others += Weight(u.GlobalMarketShare);
    }
    if (others > 0) out.emplace_back(DIAGRAM_OTHERS_TERM, othersColor, others);
    return out;
}

std::string RadialDiagramFill::LegendText(float value) { return Figures::Rate(value, "diagram slice"); }

float RadialDiagramFill::FindPrecentage(const std::vector<float>& values, size_t i) {
    float sum = 0;
    for (float v : values) sum += v;
    if (!(sum > 0) || i >= values.size()) return 0;
    return values[i] / sum;
}

// Values 2, 0, 2 give 0.5, 0 and 1: the empty slice gets no circle while the running sum carries
// on. The clamp catches rounding past 1.
std::vector<float> RadialDiagramFill::Targets(const std::vector<float>& values) {
    std::vector<float> out(values.size(), 0.0f);
    float running = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const float share = FindPrecentage(values, i);
        running += share;
        out[i] = share > 0 ? std::clamp(running, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

void RadialDiagramFill::SetValues(const std::vector<float>& values, bool animate) {
    _targets = Targets(values);
    _fills.resize(values.size(), 0.0f);
    if (!animate) {
        _animating = false;
        return;
    }
    // The resize above has matched _fills to the targets, so _start has the right length too.
    // Starting from the fills reached so far avoids a jump when values change during a run.
    _start = _fills;
    _t = 0;
    _animating = !values.empty();
}

bool RadialDiagramFill::Step(float unscaledDelta) {
    if (!_animating) return false;
    // The frame that reaches 1 still returns true for its final fills; the call after it ends the
    // run.
    if (_t >= 1.0f) {
        _animating = false;
        return false;
    }
    _t += unscaledDelta / DURATION;
    const float t = std::clamp(_t, 0.0f, 1.0f);
    for (size_t i = 0; i < _fills.size() && i < _targets.size(); ++i)
        _fills[i] = std::clamp(_start[i] + (_targets[i] - _start[i]) * t, 0.0f, 1.0f);
    return true;
}

void RadialDiagramFill::Finish() {
    if (!_animating) return;
    _t = 1.0f;
    for (size_t i = 0; i < _fills.size() && i < _targets.size(); ++i) _fills[i] = _targets[i];
    _animating = false;
}

}  // namespace gameui::game
