#pragma once

#include "ui/trading/NegotiationWindow.h"

namespace gameui {

// The trading window: asks the country for a trade agreement as soon as it opens (the request
// costs nothing and is granted when the player's quality reaches the country's QCMin). The
// negotiation takes max(0.5, 4 - |(QC - QCMin) / QCMin|) real seconds while the icon makes one
// full turn; a granted agreement is made once and the country's highlight goes off. Once the
// window has gone, onClose gets whether the trade button should still be offered for the
// country, and the country. The game runs on at its speed meanwhile.
class UITradingWindow : public NegotiationWindow {
public:
    static constexpr const char* NAME = "TradingWindow";

    UITradingWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                    std::function<void(bool, core::CountryId)> onClose = nullptr);
};

// The cancel-restrictions window: negotiates lifting the player's import restrictions against
// the country (granted from QCMin + 0.2 on), with the game paused; success removes the embargo
// entries between the two countries both ways and makes the trade agreement once. Its icon
// turns once every two seconds. The game stays paused when it closes: the player's time
// controls set the speed again.
class UICancelRestrictionsWindow : public NegotiationWindow {
public:
    static constexpr const char* NAME = "CancelRestrictionsWindow";

    UICancelRestrictionsWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                               std::function<void()> onClose = nullptr);
};

}  // namespace gameui
