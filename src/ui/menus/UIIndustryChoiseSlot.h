#pragma once

#include "content/ContentEnums.h"
#include "engine/ui/Button.h"

#include <functional>

namespace core {
class IndustryData;
}

namespace gameui {

// One industry of the industry window; a tap reports the industry.
class UIIndustryChoiseSlot : public engine::ui::Button {
public:
    UIIndustryChoiseSlot();

    // Shows the industry; a tap calls onClick with its id (earlier actions are dropped).
    void Show(const core::IndustryData& industry, std::function<void(core::IndustryId)> onClick);
    using Node::Hide;
    const core::IndustryData* Industry() const { return _industry; }

private:
    const core::IndustryData* _industry = nullptr;
    std::function<void(core::IndustryId)> _onClick;
};

}  // namespace gameui
