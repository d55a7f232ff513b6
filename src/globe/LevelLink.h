#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"

namespace globe {

// What the globe needs from the level that runs the game: the number of markets, the player's
// colour, the day count of the calendar and the conquest event. The level controller
// implements it; tests implement it with a few fields.
class LevelLink {
public:
    virtual ~LevelLink() = default;
    virtual int CountriesCount() const = 0;
    virtual engine::Color PlayerColor() const = 0;
    virtual int DaysFromStart() const = 0;
    // The game clock stands: the painting of the markets waits with it.
    virtual bool IsPaused() const { return false; }

    engine::Event<core::CountryId> OnCountryConquered;
};

}  // namespace globe
