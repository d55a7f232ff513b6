#pragma once

#include "content/ContentSet.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

// What `marketglobe content check` found in one data folder.
struct ContentFolderReport {
    std::shared_ptr<core::ContentSet> Content;
    std::vector<std::string> Errors;
    bool Ok() const { return Errors.empty(); }
};

// Loads and checks everything a game shows from one data folder: the content records of
// contentDir (with the whole-content check), the perk tree layouts beside them, and the term
// table and language list of l10nDir (by default the "l10n" folder next to contentDir).
ContentFolderReport CheckContentFolder(const std::string& contentDir, std::string l10nDir = {});

}  // namespace app
