/*
 * Loads and saves the globe's markets as a pair of files, and finds a market by id or key colour.
 * The JSON holds the descriptions and the binary file the pixel lists, matched purely by position,
 * so both must come from the same Save. Load builds a separate list and puts it in place only
 * after both files have passed their checks. Points are kept as positions on the planet in memory
 * and as latitude and longitude on disk.
 */
#include "globe/CountriesList.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace globe {

bool KeyColorsMatch(engine::Color a, engine::Color b, float tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// The pointer leads into the Countries vector, so it must not be kept across a Load or any change
// to the vector's size.
CountriesList::country* CountriesList::FindByColor(engine::Color color, float tolerance) {
    for (auto& c : Countries) {
        if (KeyColorsMatch(c.Color, color, tolerance)) return &c;
    }
    return nullptr;
}

CountriesList::country* CountriesList::Find(core::CountryId id) {
    for (auto& c : Countries) {
        if (c.countryId == id) return &c;
    }
    return nullptr;
}

const CountriesList::country* CountriesList::Find(core::CountryId id) const {
    // Shares the search above; casting const away is harmless here because that search modifies
    // nothing, and the result becomes const again on return.
    return const_cast<CountriesList*>(this)->Find(id);
}

namespace {
constexpr char PIXELS_MAGIC[4] = {'M', 'G', 'P', 'X'};

// Through SDL's file layer, so the baked lists can live inside an app package.
bool ReadWholeFile(const std::string& path, std::string& out) {
    // The string serves as a plain byte buffer, so zero bytes in the pixel file survive and size()
    // is the true file length.
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadAssetFile(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

nlohmann::json PointJson(glm::vec3 p) {
    LatLon ll = LocalToLatLon(p);
    // Rounds to four decimals, so 12.34567 is stored as 12.3457. The work is done in double
    // because a widened float would print with a long tail of digits.
    return {{"lat", std::round(static_cast<double>(ll.lat) * 1e4) / 1e4},
            {"lon", std::round(static_cast<double>(ll.lon) * 1e4) / 1e4}};
}

glm::vec3 PointFromJson(const nlohmann::json& j) {
    return LatLonToLocal({j.at("lat").get<float>(), j.at("lon").get<float>()});
}
}  // namespace

bool CountriesList::Load(const std::string& folder) {
    const std::string listPath = folder + "/countries.json", pixelsPath = folder + "/pixels.bin";
    std::string text;
    if (!ReadWholeFile(listPath, text)) {
        engine::Log::Error("{}: cannot be read", listPath);
        return false;
    }
    // Filled on the side: whichever check fails below, Countries keeps its earlier contents.
    std::vector<country> loaded;
    try {
        auto doc = nlohmann::json::parse(text);
        for (auto& e : doc.at("countries")) {
            country c;
            auto id = core::EnumFromName<core::CountryId>(e.at("countryId").get<std::string>());
            // One unknown id rejects the whole list; skipping the entry would pair every later
            // market with the wrong pixel list.
            if (!id) {
                engine::Log::Error("{}: unknown countryId {}", listPath, e.at("countryId").dump());
                return false;
            }
            c.countryId = *id;
            auto col = e.at("Color");
            c.Color = {col.at(0).get<float>(), col.at(1).get<float>(), col.at(2).get<float>(), col.at(3).get<float>()};
            c.color = e.value("color", "");
            c.FocusPoint = PointFromJson(e.at("FocusPoint"));
            for (auto& city : e.at("Cities"))
                c.Cities.emplace_back(city.at("id").get<std::string>(), PointFromJson(city));
            loaded.push_back(std::move(c));
        }
    } catch (const std::exception& ex) {
        engine::Log::Error("{}: {}", listPath, ex.what());
        return false;
    }

    std::string bin;
    if (!ReadWholeFile(pixelsPath, bin)) {
        engine::Log::Error("{}: cannot be read", pixelsPath);
        return false;
    }
    size_t at = 0;
    auto readU32 = [&](std::uint32_t& v) {
        if (at + 4 > bin.size()) return false;
        std::memcpy(&v, bin.data() + at, 4);
        at += 4;
        return true;
    };
    std::uint32_t entries = 0;
    // The size test comes first so that the magic and the count can be read at all. The comma
    // expression then moves past the four magic bytes before readU32 takes the number of lists,
    // which must equal the number of markets in the JSON.
    if (bin.size() < 8 || std::memcmp(bin.data(), PIXELS_MAGIC, 4) != 0 || (at = 4, !readU32(entries)) ||
        entries != loaded.size()) {
        engine::Log::Error("{}: not a pixel list for the {} markets of {}", pixelsPath, loaded.size(), listPath);
        return false;
    }
    for (auto& c : loaded) {
        std::uint32_t n = 0;
        // Tested before the resize, so a damaged count fails here instead of causing a huge
        // allocation. A count of 3 needs 12 more bytes, four for each pixel; a count of 0 is valid
        // and gives an empty list.
        if (!readU32(n) || at + static_cast<size_t>(n) * 4 > bin.size()) {
            engine::Log::Error("{}: cut short in the list of {}", pixelsPath, core::EnumName(c.countryId));
            return false;
        }
        c.PixelCoords.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint16_t xy[2];
            // A pixel is two 16-bit values, x then y, copied in the machine's own byte order just
            // as Save wrote them; memcpy avoids any alignment demand on the buffer.
            std::memcpy(xy, bin.data() + at, 4);
            at += 4;
            c.PixelCoords[i] = PixelCoord(xy[0], xy[1]);
        }
    }
    Countries = std::move(loaded);
    return true;
}

bool CountriesList::Save(const std::string& folder) const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& c : Countries) {
        nlohmann::json cities = nlohmann::json::array();
        for (auto& city : c.Cities) {
            auto j = PointJson(city.Point());
            j["id"] = city.CityId();
            cities.push_back(j);
        }
        auto r = [](float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; };
        // The "pixels" count is informative only: Load takes the length from pixels.bin.
        list.push_back({{"countryId", core::EnumName(c.countryId)},
                        {"color", c.color},
                        {"Color", {r(c.Color.r), r(c.Color.g), r(c.Color.b), r(c.Color.a)}},
                        {"FocusPoint", PointJson(c.FocusPoint)},
                        {"Cities", cities},
                        {"pixels", c.PixelCoords.size()}});
    }
    nlohmann::json doc = {{"//",
                           "Baked by `marketglobe globe bake` from markets.json and maskkey.png; pixels.bin holds the "
                           "shuffled mask pixels per market in this order."},
                          {"countries", list}};
    std::string bin(PIXELS_MAGIC, 4);
    auto put = [&bin](const void* data, std::size_t size) { bin.append(static_cast<const char*>(data), size); };
    std::uint32_t n = static_cast<std::uint32_t>(Countries.size());
    put(&n, 4);
    for (auto& c : Countries) {
        std::uint32_t count = static_cast<std::uint32_t>(c.PixelCoords.size());
        put(&count, 4);
        for (auto& p : c.PixelCoords) {
            // Coordinates must lie within 0 to 65535, since only the low 16 bits are stored.
            std::uint16_t xy[2] = {static_cast<std::uint16_t>(p.X), static_cast<std::uint16_t>(p.Y)};
            put(xy, 4);
        }
    }
    // Each file is replaced whole or not at all, so a bake stopped halfway leaves a globe that loads.
    std::string why;
    // If the JSON cannot be written, the || skips pixels.bin, and why holds the reason for the
    // write that failed.
    if (!engine::WriteFileAtomically(folder + "/countries.json", doc.dump(1) + "\n", &why) ||
        !engine::WriteFileAtomically(folder + "/pixels.bin", bin, &why)) {
        engine::Log::Error("Globe bake: {}", why);
        return false;
    }
    return true;
}

}  // namespace globe
