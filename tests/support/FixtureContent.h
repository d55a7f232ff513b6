#pragma once

#include "content/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string FixtureDir() { return std::string(MG_TEST_DIR) + "/fixtures/content"; }

// The fixture's files as JSON, to be changed by a test before loading.
inline std::map<std::string, nlohmann::json> FixtureJson() {
    std::map<std::string, nlohmann::json> files;
    for (const char* name : {"countries.json", "currencies.json", "fractions.json", "industries.json",
                             "enemy_profiles.json", "game.json", "perks.json", "news.json", "news_categories.json"}) {
        std::ifstream in(FixtureDir() + "/" + name);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        files[name] = nlohmann::json::parse(ss.str());
    }
    return files;
}

inline std::map<std::string, std::string> ToTexts(const std::map<std::string, nlohmann::json>& files) {
    std::map<std::string, std::string> texts;
    for (auto& [k, v] : files) texts[k] = v.dump();
    return texts;
}

inline core::ContentLoadResult LoadJson(const std::map<std::string, nlohmann::json>& files) {
    return core::ContentLoader::LoadTexts(ToTexts(files));
}

// The record of a file whose key has the value (for example the country with "id" "US").
inline nlohmann::json& Record(std::map<std::string, nlohmann::json>& files, const std::string& file,
                              const std::string& key, const nlohmann::json& value) {
    for (auto& r : files[file])
        if (r.contains(key) && r[key] == value) return r;
    throw std::runtime_error("no record " + value.dump() + " in " + file);
}

}  // namespace testing_support
