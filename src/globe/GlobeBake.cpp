/*
 * Turns the authored market list and the key map image into the baked files that
 * CountriesList::Load reads. The JSON is parsed into a temporary CountriesList first, because the
 * filler needs the key colours in place before it can sort the image's pixels by market. Only then
 * is the list saved, so a failure in an earlier step leaves the existing baked files untouched.
 */
#include "globe/GlobeBake.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "globe/CountriesList.h"
#include "globe/GlobeTextureFiller.h"

#include <nlohmann/json.hpp>

namespace globe {

bool BakeGlobeData(const std::string& folder, std::uint64_t seed) {
    std::vector<std::uint8_t> bytes;
    const std::string marketsPath = folder + "/markets.json";
    if (!engine::ReadAssetFile(marketsPath, bytes)) {
        engine::Log::Error("{}: cannot be read", marketsPath);
        return false;
    }
    CountriesList list;
    std::string maskKeyName = "maskkey.png";
    try {
        auto doc = nlohmann::json::parse(bytes.begin(), bytes.end());
        // The map's name is optional in the JSON; without it the default above stays.
        maskKeyName = doc.value("maskKeyMap", maskKeyName);
        for (auto& m : doc.at("markets")) {
            auto id = core::EnumFromName<core::CountryId>(m.at("id").get<std::string>());
            if (!id) {
                engine::Log::Error("{}: market {} is no CountryId", marketsPath, m.at("id").dump());
                return false;
            }
            CountriesList::country c;
            c.countryId = *id;
            auto& k = m.at("keyColor");
            // Channels are authored as whole numbers from 0 to 255 and scaled to 0 to 1, so 51
            // becomes 0.2.
            c.Color = {k.at("r").get<int>() / 255.0f, k.at("g").get<int>() / 255.0f, k.at("b").get<int>() / 255.0f,
                       1.0f};
            c.color = m.value("name", "");
            c.FocusPoint = LatLonToLocal({m.at("focus").at("lat").get<float>(), m.at("focus").at("lon").get<float>()});
            for (auto& a : m.at("airports"))
                c.Cities.emplace_back(a.at("city").get<std::string>(),
                                      LatLonToLocal({a.at("lat").get<float>(), a.at("lon").get<float>()}));
            list.Countries.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("{}: {}", marketsPath, e.what());
        return false;
    }
    auto keymap = std::make_shared<engine::Texture>();
    if (!keymap->LoadFile(folder + "/" + maskKeyName)) {
        engine::Log::Error("{}/{}: cannot be read", folder, maskKeyName);
        return false;
    }
    GlobeTextureFiller filler(nullptr, keymap);
    filler.Uploader = nullptr;
    // Keys are at least 40/255 apart per channel; half of that keeps every key its own.
    filler.GenetatePixelsCoord(list, 20.0f / 255.0f, seed);
    // A market without pixels only earns a warning: it is saved with a count of 0, which Load
    // accepts.
    for (auto& c : list.Countries) {
        if (c.PixelCoords.empty())
            engine::Log::Warning("{}: market {} has no mask pixel", maskKeyName, core::EnumName(c.countryId));
    }
    // Save has already logged which write failed and why; this line adds the folder.
    if (!list.Save(folder)) {
        engine::Log::Error("{}: the baked files cannot be written", folder);
        return false;
    }
    engine::Log::Info("Baked {} markets into {}/countries.json and pixels.bin", list.Countries.size(), folder);
    return true;
}

}  // namespace globe
