#pragma once

#include "engine/ui/Node.h"

#include <cstdint>
#include <vector>

namespace engine::ui {
class Image;
}

namespace gameui {

// A faction's emblem: the colour bands of its flag as rings of a round badge, outermost first,
// inside a thin rim. A faction without emblem colours shows the rim on the panel colour.
class UIFractionEmblem : public engine::ui::Node {
public:
    explicit UIFractionEmblem(float diameter);

    void SetColors(const std::vector<std::uint32_t>& colors);
    // Faded for a faction that cannot be played yet.
    void SetMuted(bool muted);
    const std::vector<engine::ui::Image*>& Bands() const { return _bands; }

private:
    float _diameter = 0;
    engine::ui::Image* _rim = nullptr;
    engine::ui::Image* _veil = nullptr;
    std::vector<engine::ui::Image*> _bands;
};

}  // namespace gameui
