#pragma once

#include "content/ContentSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core {

// What loading the content gave: the records (always a set, possibly incomplete) and every
// authoring error found, each naming the file, the record and the field.
struct ContentLoadResult {
    std::shared_ptr<ContentSet> Content;
    std::vector<std::string> Errors;
    bool Ok() const { return Errors.empty(); }
};

// Reads the content files of data/content (format in docs/content-format.md).
class ContentLoader {
public:
    // The files of one folder. Missing required files are errors.
    static ContentLoadResult LoadDirectory(const std::string& dir);
    // The same from texts in memory, keyed by file name ("countries.json"); used by tests and
    // tools. A file absent from the map counts as missing.
    static ContentLoadResult LoadTexts(const std::map<std::string, std::string>& files);

    static constexpr const char* REQUIRED_FILES[] = {"countries.json",  "currencies.json",     "fractions.json",
                                                     "industries.json", "enemy_profiles.json", "game.json"};
    static constexpr const char* OPTIONAL_FILES[] = {"perks.json", "news.json", "news_categories.json"};
};

}  // namespace core
