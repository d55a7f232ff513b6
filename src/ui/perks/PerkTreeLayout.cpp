/*
 * Loads the perk tree layouts from a JSON asset and finds one by industry and category.
 * ParsePerkTrees rejects the whole text at the first fault it finds, so a caller does not get a
 * partial list. ShippedPerkTrees does the reading and parsing once and keeps the result for the
 * life of the program. The find functions return pointers into the lists they search, which hold
 * only while those lists live unchanged.
 */
#include "ui/perks/PerkTreeLayout.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gameui {

const PerkTreeLayout::Slot* PerkTreeLayout::FindSlot(int perk) const {
    for (const auto& s : slots)
        if (s.perk == perk) return &s;
    return nullptr;
}

std::optional<std::vector<PerkTreeLayout>> ParsePerkTrees(const std::string& text, std::string* error) {
    // Gives each fault the same prefix and allows for a caller that passed no error string.
    auto fail = [&](std::string why) -> std::optional<std::vector<PerkTreeLayout>> {
        if (error) *error = "perk_trees.json: " + why;
        return std::nullopt;
    };
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return fail("expected a JSON array of trees");
    std::vector<PerkTreeLayout> trees;
    for (std::size_t t = 0; t < doc.size(); ++t) {
        const auto& j = doc[t];
        PerkTreeLayout tree;
        // On a const JSON value the [] operator needs the key to exist, so contains is asked
        // first. A missing field, a wrong type and an unknown name all end as an empty optional
        // and share one error.
        auto industry = j.is_object() && j.contains("industry") && j["industry"].is_string()
                            ? core::EnumFromName<core::IndustryId>(j["industry"].get<std::string>())
                            : std::nullopt;
        auto category = j.is_object() && j.contains("category") && j["category"].is_string()
                            ? core::EnumFromName<core::PerkCategory>(j["category"].get<std::string>())
                            : std::nullopt;
        if (!industry || !category) return fail(fmt::format("tree #{}: unknown industry or category", t));
        tree.industry = *industry;
        tree.category = *category;
        // Built only now that both fields are known to be strings; from here on errors name the
        // tree by them and not by its index.
        const std::string where =
            fmt::format("tree {}/{}", j["industry"].get<std::string>(), j["category"].get<std::string>());
        // A missing canvas becomes an empty object, whose width then fails the number test. The
        // const reference keeps the returned temporary alive.
        const auto& canvas = j.value("canvas", nlohmann::json::object());
        if (!canvas.is_object() || !canvas.value("width", nlohmann::json()).is_number() ||
            !canvas.value("height", nlohmann::json()).is_number())
            return fail(where + ": canvas: expected a width and a height");
        tree.width = canvas["width"].get<float>();
        tree.height = canvas["height"].get<float>();
        // Missing slots are no fault: the empty default gives the loop nothing to do. The same
        // goes for the links below.
        const auto& slots = j.value("slots", nlohmann::json::array());
        for (const auto& s : slots) {
            // The perk id must be written as an integer, while positions may have a fraction: a
            // perk of 12.0 is refused, an x of 12.5 is accepted.
            if (!s.is_object() || !s.value("perk", nlohmann::json()).is_number_integer() ||
                !s.value("x", nlohmann::json()).is_number() || !s.value("y", nlohmann::json()).is_number())
                return fail(where + ": slots: expected perk, x and y");
            tree.slots.push_back({s["perk"].get<int>(), s["x"].get<float>(), s["y"].get<float>()});
        }
        const auto& links = j.value("links", nlohmann::json::array());
        for (const auto& l : links) {
            if (!l.is_object() || !l.value("from", nlohmann::json()).is_number_integer() ||
                !l.value("to", nlohmann::json()).is_number_integer())
                return fail(where + ": links: expected from and to");
            // The ids are not matched against the slots here. PerksScreenBehaviour::BuildTree
            // drops a link when it cannot find both ends.
            tree.links.push_back({l["from"].get<int>(), l["to"].get<int>()});
        }
        trees.push_back(std::move(tree));
    }
    return trees;
}

const std::vector<PerkTreeLayout>& ShippedPerkTrees() {
    // The lambda runs on the first call only. A failure is kept as well, as an empty list, so the
    // file is not tried again until the program restarts.
    static const std::vector<PerkTreeLayout> trees = [] {
        std::string path = engine::Paths::Asset("content/perk_trees.json");
        auto text = engine::ReadTextFile(path);
        if (!text) {
            engine::Log::Error("{}: cannot be read; the perk trees stay empty", path);
            return std::vector<PerkTreeLayout>{};
        }
        std::string why;
        auto parsed = ParsePerkTrees(*text, &why);
        if (!parsed) {
            engine::Log::Error("{}; the perk trees stay empty", why);
            return std::vector<PerkTreeLayout>{};
        }
        return *parsed;
    }();
    return trees;
}

// The first match wins, so a second tree for the same pair would not be reached. Null means there
// is no such tree, and callers have to allow for it.
const PerkTreeLayout* FindPerkTree(const std::vector<PerkTreeLayout>& trees, core::IndustryId industry,
                                   core::PerkCategory category) {
    for (const auto& t : trees)
        if (t.industry == industry && t.category == category) return &t;
    return nullptr;
}

}  // namespace gameui
