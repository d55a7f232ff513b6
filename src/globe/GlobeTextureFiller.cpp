/*
 * Paints each market's mask pixels in its leader's colour, a batch at a time. Init queues the
 * level's markets; PaintStep takes the front one, lets Fill paint its next batch and puts it at
 * the back, with at most one upload per round. The list entries carry the progress: CurrentIndex
 * is the cursor, PaintedColor the colour being spread and PaintedRun how many pixels in a row have
 * had it. Fill, IsPainting and the clearing methods share these fields, so code that paints the
 * mask has to keep them true.
 */
#include "globe/GlobeTextureFiller.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

namespace globe {

engine::Color ToColor(const core::ColorData& c) { return {c.R, c.G, c.B, c.A}; }

// Keeps the addresses of all three arguments, so they must outlive the painting.
void GlobeTextureFiller::Init(const LevelLink& levelController, core::LevelState& levelState,
                              CountriesList& countriesList) {
    _levelController = &levelController;
    _levelState = &levelState;
    _countriesList = &countriesList;
    for (size_t i = 0; i < levelState.Countries.size(); ++i) _countriesFillingQueue.push_back(i);
}

void GlobeTextureFiller::PaintStep() {
    if (_countriesFillingQueue.empty() || !_levelState || !_mask) return;
    // Paused, the leaders cannot change and the painting waits: a paused level draws nothing.
    if (_levelController && _levelController->IsPaused()) return;
    size_t index = _countriesFillingQueue.front();
    _countriesFillingQueue.pop_front();
    const bool painted = index < _levelState->Countries.size() && Fill(_levelState->Countries[index], false);
    if (painted) _unsent = true;
    // Goes to the back whether or not it was painted, so the turn order holds. With 50 markets and
    // a list of 250 pixels, a new leader needs three turns from cursor 0 (100, 100, 50), one in
    // every 50 frames.
    _countriesFillingQueue.push_back(index);

    ++_countriesCompleted;
    if (_countriesCompleted == _levelController->CountriesCount()) {
        _countriesCompleted = 0;
        if (_mask->HasChanges()) Upload(*_mask);
        _unsent = false;
    }
}

void GlobeTextureFiller::PaintAll() {
    if (!_levelState || !_mask || !_countriesList) return;
    for (auto& c : _levelState->Countries) Fill(c, true);
    if (_mask->HasChanges()) Upload(*_mask);
    _unsent = false;
}

bool GlobeTextureFiller::IsPainting() const {
    if (!_levelState || !_mask || !_countriesList) return false;
    if (_levelController && _levelController->IsPaused()) return false;
    // Painted batches wait for the end of the round to be sent, so frames must go on until then
    // even if the markets are already painted in full.
    if (_unsent) return true;
    for (size_t index : _countriesFillingQueue) {
        if (index >= _levelState->Countries.size()) continue;
        const core::CountryState& state = _levelState->Countries[index];
        // Fill cannot paint a market without shares or without a list entry; counting it as
        // unfinished would keep frames running for nothing.
        if (state.MarketShare.empty()) continue;
        const CountriesList::country* entry = _countriesList->Find(state.CountryId);
        if (!entry) continue;
        const int n = std::min(entry->PixelCoordsCountOrSize(), static_cast<int>(entry->PixelCoords.size()));
        if (!(entry->PaintedColor == LeaderColor(state)) || entry->PaintedRun < n) return true;
    }
    return false;
}

// The share list must not be empty, as front() is read at once; both callers check this. On a tie
// the first entry wins: rates 0.2, 0.4, 0.4 pick the second. A top rate of 0, or a leader with no
// matching user, gives black.
engine::Color GlobeTextureFiller::LeaderColor(const core::CountryState& countryState) const {
    float maxRate = countryState.MarketShare.front().Rate;
    for (auto& m : countryState.MarketShare) maxRate = std::max(maxRate, m.Rate);
    const core::MarketShare* leader = nullptr;
    for (auto& m : countryState.MarketShare) {
        if (m.Rate >= maxRate) {
            leader = &m;
            break;
        }
    }
    if (leader && leader->Rate > 0.0f) {
        for (const core::UserState* user : _levelState->AllUsers()) {
            if (user && user->CountryId == leader->CountryId) return ToColor(user->Color());
        }
    }
    return _blackColor;
}

bool GlobeTextureFiller::Fill(core::CountryState& countryState, bool forcedFill) {
    if (countryState.MarketShare.empty()) return false;
    CountriesList::country* entry = _countriesList->Find(countryState.CountryId);
    if (!entry) {
        if (countryState.CountryId != core::CountryId::EU)
            engine::Log::Error("{}", core::EnumName(countryState.CountryId));
        return false;
    }
    const engine::Color color = LeaderColor(countryState);
    // Never past the list, even if it was changed after its length was cached.
    const int n = std::min(entry->PixelCoordsCount(), static_cast<int>(entry->PixelCoords.size()));
    // With 250 pixels and the cursor at 200, a normal step ends at min(300, 250) = 250 and covers
    // 50; the next one starts again at 0.
    const int end = std::min(entry->CurrentIndex + (forcedFill ? n : BATCH_SIZE), n);
    // The cursor moves on either way, so a later leader spreads from where it would have.
    const bool shown = entry->PaintedColor == color && entry->PaintedRun >= n;
    // A new colour starts its count at 0 wherever the cursor stands. Begun at 200 of 250, the run
    // grows to 50, 150 and 250 as the cursor wraps, and only then has the whole list been covered.
    if (!(entry->PaintedColor == color)) {
        entry->PaintedColor = color;
        entry->PaintedRun = 0;
    }
    if (!shown) entry->PaintedRun += std::max(0, end - entry->CurrentIndex);
    while (entry->CurrentIndex < end) {
        if (!shown) {
            const PixelCoord& p = entry->PixelCoords[entry->CurrentIndex];
            _mask->SetPixel(p.X, p.Y, color);
        }
        ++entry->CurrentIndex;
    }
    if (entry->CurrentIndex >= n) entry->CurrentIndex = 0;
    return !shown;
}

void GlobeTextureFiller::GenetatePixelsCoord(CountriesList& list, float treshold, std::uint64_t seed) {
    if (!_colorMap) return;
    const int w = _colorMap->Width(), h = _colorMap->Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color c = _colorMap->GetPixel(x, y);
            if (auto* entry = list.FindByColor(c, treshold)) {
                entry->PixelCoords.emplace_back(x, y);
                if (_mask) _mask->SetPixel(x, y, _blackColor);
            }
        }
    }
    std::uint64_t entrySeed = seed;
    for (auto& entry : list.Countries) {
        const int n = static_cast<int>(entry.PixelCoords.size());
        if (seed == 0) {
            entrySeed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        } else {
            // Each market's seed follows from the one before it, so reordering the markets changes
            // their shuffles. The unsigned product may wrap, which is well defined.
            entrySeed = entrySeed * 6364136223846793005ull + 1442695040888963407ull;
        }
        engine::Random random(entrySeed);
        // A key per pixel from 0 to n - 2; a stable sort keeps scan order among equal keys.
        std::vector<std::pair<int, PixelCoord>> keyed;
        keyed.reserve(n);
        for (auto& p : entry.PixelCoords) keyed.emplace_back(n > 1 ? random.Range(0, n - 1) : 0, p);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (int i = 0; i < n; ++i) entry.PixelCoords[i] = keyed[i].second;
    }
    if (_mask) Upload(*_mask);
}

void GlobeTextureFiller::ClearMask(engine::Texture& texture2d) {
    if (!_countriesList) return;
    for (auto& entry : _countriesList->Countries) {
        for (auto& p : entry.PixelCoords) texture2d.SetPixel(p.X, p.Y, _blackColor);
        // Progress describes the filler's own mask only; another texture is blackened without
        // touching it.
        if (&texture2d != _mask.get()) continue;
        entry.PaintedColor = _blackColor;
        entry.PaintedRun = static_cast<int>(entry.PixelCoords.size());
    }
    Upload(texture2d);
}

void GlobeTextureFiller::ClearCountry(engine::Texture& texture2D, CountriesList::country& country) {
    SetCountryColor(texture2D, country, _blackColor);
}

void GlobeTextureFiller::SetCountryColor(engine::Texture& texture2d, CountriesList::country& country,
                                         engine::Color color) {
    const int n = std::min(country.PixelCoordsCount(), static_cast<int>(country.PixelCoords.size()));
    for (int i = 0; i < n; ++i) texture2d.SetPixel(country.PixelCoords[i].X, country.PixelCoords[i].Y, color);
    // Recording the colour lets the next Fill compare it with the leader's: a different one begins
    // a new run from the cursor's place, an equal one leaves the pixels alone.
    if (&texture2d == _mask.get()) {
        country.PaintedColor = color;
        country.PaintedRun = n;
    }
    Upload(texture2d);
    country.DominatedCountryId = 255;
}

}  // namespace globe
