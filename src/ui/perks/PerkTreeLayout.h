#pragma once

#include "content/ContentEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace gameui {

// Where a tree's slots sit and which slots its lines join, as the authors laid them out
// (content/perk_trees.json, checked by the content check): one tree per industry and perk
// category, positions in the tree's own units.
struct PerkTreeLayout {
    struct Slot {
        int perk = 0;
        float x = 0, y = 0;
    };
    struct Link {
        int from = 0, to = 0;  // from a prerequisite to the perk it opens
    };
    core::IndustryId industry = core::IndustryId::Electrocars;
    core::PerkCategory category = core::PerkCategory::Science;
    float width = 0, height = 0;
    std::vector<Slot> slots;
    std::vector<Link> links;

    const Slot* FindSlot(int perk) const;
};

// Reads the layouts; on a fault, nothing and one line in `error` naming the tree and field.
std::optional<std::vector<PerkTreeLayout>> ParsePerkTrees(const std::string& json, std::string* error = nullptr);

// The layouts in the asset folder, read at first use (empty, with a log line, when damaged).
const std::vector<PerkTreeLayout>& ShippedPerkTrees();
const PerkTreeLayout* FindPerkTree(const std::vector<PerkTreeLayout>& trees, core::IndustryId industry,
                                   core::PerkCategory category);

}  // namespace gameui
