#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "globe/GlobeMath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace globe {

// One pixel of the market mask.
struct PixelCoord {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    PixelCoord() = default;
    PixelCoord(std::int32_t x, std::int32_t y) : X(x), Y(y) {}
    bool operator==(const PixelCoord&) const = default;
};

// Key colours of two markets differ by far more than this; a picked colour closer than this in
// each of red, green and blue belongs to the market.
inline constexpr float KEY_COLOR_TOLERANCE = 0.03f;

// True when the colours differ by less than tolerance in each of red, green and blue.
bool KeyColorsMatch(engine::Color a, engine::Color b, float tolerance = KEY_COLOR_TOLERANCE);

// The markets drawn on the globe, with their key colours, the points the camera turns to and the
// shuffled pixel lists the market painting walks through.
class CountriesList : public engine::Component {
public:
    class CityView {
    public:
        CityView() = default;
        CityView(std::string id, glm::vec3 point) : _cityId(std::move(id)), _point(point) {}
        const std::string& CityId() const { return _cityId; }
        // On the planet, in its own frame.
        glm::vec3 Point() const { return _point; }

    private:
        std::string _cityId;
        glm::vec3 _point{0};
    };

    class country {
    public:
        core::CountryId countryId = core::CountryId::US;
        engine::Color Color{1, 1, 1, 1};
        std::string color;  // authoring label
        // The market's centre on the planet, in the planet's own frame (it turns with the planet).
        glm::vec3 FocusPoint{0, 0, 1};
        std::vector<CityView> Cities;
        std::vector<PixelCoord> PixelCoords;

        // Cached on first use: the pixel list must keep its length from then on.
        int PixelCoordsCount() {
            if (_pixelCoordsCount == 0) _pixelCoordsCount = static_cast<int>(PixelCoords.size());
            return _pixelCoordsCount;
        }
        // The cached length, or the list's own before anything cached it.
        int PixelCoordsCountOrSize() const {
            return _pixelCoordsCount ? _pixelCoordsCount : static_cast<int>(PixelCoords.size());
        }
        int CurrentIndex = 0;
        std::uint8_t DominatedCountryId = 255;
        // The colour the painting last gave the market and how many of its pixels in a row took
        // it: once the run covers the list, the mask shows that colour all over the market.
        engine::Color PaintedColor{-1, -1, -1, -1};
        int PaintedRun = 0;

    private:
        int _pixelCoordsCount = 0;
    };

    std::vector<country> Countries;

    // The first entry, in list order, whose key colour matches (alpha is not compared).
    country* FindByColor(engine::Color color, float tolerance = KEY_COLOR_TOLERANCE);
    country* Find(core::CountryId id);
    const country* Find(core::CountryId id) const;

    // Reads the baked list: countries.json (ids, key colours, focus and airport points) and
    // pixels.bin (the shuffled mask pixels per market) from the folder. False, with a log line
    // naming the file, when something is missing or broken.
    bool Load(const std::string& folder);
    // Writes both files back (the bake command).
    bool Save(const std::string& folder) const;
};

}  // namespace globe
