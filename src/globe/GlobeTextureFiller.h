#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "globe/CountriesList.h"
#include "globe/LevelLink.h"
#include "state/GameState.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace globe {

engine::Color ToColor(const core::ColorData& c);

// Keeps the market mask (the colour of each market's leader, laid over the land by the globe's
// shader) up to date. It never repaints a market at once: every frame it repaints at most 100
// pixels of one market, taking the markets in turn, and it uploads the mask once per round over
// all markets. The pixel lists are shuffled, so a new leader spreads over a market in speckles.
class GlobeTextureFiller : public engine::Component {
public:
    static constexpr int BATCH_SIZE = 100;

    GlobeTextureFiller() = default;
    GlobeTextureFiller(engine::TexturePtr mask, engine::TexturePtr colorMap)
        : _mask(std::move(mask)), _colorMap(std::move(colorMap)) {}

    void Init(const LevelLink& levelController, core::LevelState& levelState, CountriesList& countriesList);

    // One painting step: a batch of the market at the head of the round, the upload at its end.
    // Runs after every other per-frame work of the frame. A market that already shows its
    // leader all over is not repainted, and a round that changed nothing uploads nothing. While
    // the level is paused the painting waits (and IsPainting is false).
    void PaintStep();
    // True while a market does not yet show its leader all over, or a change is not yet sent:
    // otherwise the painting needs no frames until the shares change.
    bool IsPainting() const;
    // Paints every market in its leader's colour at once and sends the mask: a level starts
    // showing who leads where, and only later changes of leader spread over a market.
    void PaintAll();

    // Authoring: collects every mask pixel of each market from the key map into the entries of
    // the list (shuffled), and blackens those pixels of the mask. seed 0 seeds from the clock.
    void GenetatePixelsCoord(CountriesList& list, float treshold, std::uint64_t seed = 0);
    void ClearMask(engine::Texture& texture2d);
    void ClearCountry(engine::Texture& texture2D, CountriesList::country& country);
    void SetCountryColor(engine::Texture& texture2d, CountriesList::country& country, engine::Color color);

    const engine::TexturePtr& Mask() const { return _mask; }
    // How the mask reaches the graphics device; tests count the uploads instead.
    std::function<void(engine::Texture&)> Uploader = [](engine::Texture& t) { t.Upload(); };

protected:
    void LateUpdate() override { PaintStep(); }
    // After the level controller and everything else of the frame.
    int UpdateOrder() const override { return 1000; }

private:
    // The colour of the market's leader, black when nobody sells there.
    engine::Color LeaderColor(const core::CountryState& countryState) const;
    // Returns whether any pixel was painted.
    bool Fill(core::CountryState& countryState, bool forcedFill);
    void Upload(engine::Texture& t) {
        if (Uploader) Uploader(t);
    }

    engine::TexturePtr _mask;
    engine::TexturePtr _colorMap;
    const LevelLink* _levelController = nullptr;
    core::LevelState* _levelState = nullptr;
    CountriesList* _countriesList = nullptr;
    engine::Color _blackColor{0, 0, 0, 1};
    int _countriesCompleted = 0;
    bool _unsent = false;  // painted since the last end of a round
    // Indices into the level's markets (the markets list is not resized while a level runs).
    std::deque<size_t> _countriesFillingQueue;
};

}  // namespace globe
