// A small, seeded fuzz pass over everything the game reads from a file a player or an author
// can damage: the saved-game document, the stored settings and the content records. Every
// mutant must be refused in one line or accepted and then run soundly; none may throw or crash.
#include "core/GameManager.h"
#include "core/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/ContentCheck.h"
#include "state/SaveCheck.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

using namespace core;
using nlohmann::json;

namespace {

std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

const std::string& PlayedDocument() {
    static const std::string doc = [] {
        engine::Random::SetGlobalSeed(9);
        HeadlessGame game(Fixture());
        EXPECT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 6));
        game.RunDays(45);
        engine::Random::ClearGlobalSeed();
        return SaveDocument::Write(game.Manager().GameState());
    }();
    return doc;
}

// Values of every kind, and the ends of the ranges the readers take.
json Odd(std::mt19937& rng) {
    const json values[] = {0,
                           -1,
                           1,
                           std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::min(),
                           std::numeric_limits<std::int64_t>::max(),
                           std::numeric_limits<std::uint64_t>::max(),
                           3.4e38,
                           -3.4e38,
                           1e300,
                           0.5,
                           1e-40,
                           "",
                           "x",
                           "12",
                           nullptr,
                           true,
                           json::array(),
                           json::object(),
                           json::array({1, 2}),
                           json::object({{"Day", 1}})};
    return values[rng() % std::size(values)];
}

// One mutation somewhere in the document: a leaf of another kind or value, a key gone, or an
// element of a list repeated.
void Mutate(json& doc, std::mt19937& rng) {
    const json flat = doc.flatten();
    if (flat.empty()) return;
    auto it = flat.begin();
    std::advance(it, static_cast<long>(rng() % flat.size()));
    const json::json_pointer at(it.key());
    switch (rng() % 4) {
        case 0:
        case 1:
            doc[at] = Odd(rng);
            break;
        case 2:
            if (!at.empty() && doc[at.parent_pointer()].is_object()) doc[at.parent_pointer()].erase(at.back());
            break;
        default: {
            json::json_pointer list = at.parent_pointer();
            while (!list.empty() && !doc[list].is_array()) list = list.parent_pointer();
            if (!list.empty() && !doc[list].empty()) doc[list].push_back(doc[list][0]);
        }
    }
}

// Text damage: a byte changed, a cut, or a piece repeated.
std::string Damage(std::string text, std::mt19937& rng) {
    if (text.empty()) return text;
    const size_t at = rng() % text.size();
    switch (rng() % 3) {
        case 0:
            text[at] = static_cast<char>(rng() % 256);
            break;
        case 1:
            text.resize(at);
            break;
        default:
            text.insert(at, text.substr(at, std::min<size_t>(64, text.size() - at)));
    }
    return text;
}

}  // namespace

// A saved game damaged in 600 ways: each is refused with one line, or it resumes and runs a few
// days with every figure finite.
TEST(InputFuzz, SavedGames) {
    engine::LogCapture quiet;
    std::mt19937 rng(20270103);
    const json played = json::parse(PlayedDocument());
    int accepted = 0, refused = 0;
    for (int i = 0; i < 600; ++i) {
        std::string text;
        if (i % 3 == 0) {
            text = Damage(PlayedDocument(), rng);
        } else {
            json doc = played;
            for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) Mutate(doc, rng);
            text = doc.dump();
        }
        std::string why;
        std::shared_ptr<GameState> state;
        ASSERT_NO_THROW(state = SaveDocument::Read(text, &why)) << i;
        if (state) {
            ASSERT_NO_THROW(why = SaveCheck::CheckPlayable(*state, *Fixture())) << i;
        }
        if (!state || !why.empty()) {
            ++refused;
            EXPECT_FALSE(why.empty()) << i;
            EXPECT_EQ(why.find('\n'), std::string::npos) << i;
            continue;
        }
        ++accepted;
        HeadlessGame game(Fixture());
        ASSERT_TRUE(game.Resume(state, &why)) << i << ": " << why;
        if (i % 4 == 0) game.RunDays(2);  // some of them run on, to see that they stay sound
        int nonFinite = 0;
        SaveDocument::Write(game.Manager().GameState(), &nonFinite);
        EXPECT_EQ(nonFinite, 0) << "mutant " << i << " was accepted but its game went non-finite";
    }
    EXPECT_GT(accepted, 50);
    EXPECT_GT(refused, 50);
}

// The stored settings damaged in 150 ways: loading never throws, and the game start that reads
// them never does either (whatever the document under "GameState" has become).
TEST(InputFuzz, SettingsFiles) {
    engine::LogCapture quiet;
    const auto dir = testing_support::OwnTempPath("mg-fuzz-settings");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    const std::string path = (dir / "settings.json").string();
    const json good = {{"GameState", PlayedDocument()},
                       {"RewarderAdsCount", 2},
                       {"RewarderAdsStartTime", "1800000000"},
                       {"LocalLeaderboard", R"({"b":[{"UserId":"u","Score":5,"Time":1}]})"}};
    std::mt19937 rng(7);
    for (int i = 0; i < 150; ++i) {
        std::string text;
        if (i % 2) {
            text = Damage(good.dump(1, '\t'), rng);
        } else {
            json file = good;
            if (rng() % 2) {
                json doc = json::parse(PlayedDocument());
                Mutate(doc, rng);
                file["GameState"] = doc.dump();
            } else {
                file[file.size() > 0 && rng() % 2 ? "GameState" : "RewarderAdsCount"] = Odd(rng);
            }
            text = file.dump();
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        std::filesystem::remove(path + ".bak");
        engine::SettingsStore::SetMain(engine::SettingsStore(path));
        ASSERT_NO_THROW(engine::SettingsStore::Main().Load()) << i;
        GameManager::ResetInstance();
        GameManager gm;
        gm.SetContent(Fixture());
        ASSERT_NO_THROW(gm.Init(nullptr)) << i;
        ASSERT_NO_THROW(gm.SaveData()) << i;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename() != "settings.json") std::filesystem::remove(e.path());
    }
    GameManager::ResetInstance();
    engine::SettingsStore::SetMain(engine::SettingsStore());
    engine::Paths::SetDataDir("");
    std::filesystem::remove_all(dir);
}

// The content records damaged in 300 ways: loading and every content check report problems as
// lines, never by throwing.
TEST(InputFuzz, ContentFolders) {
    const auto files = testing_support::FixtureJson();
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        auto changed = files;
        auto it = changed.begin();
        std::advance(it, static_cast<long>(rng() % changed.size()));
        for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) Mutate(it->second, rng);
        auto texts = testing_support::ToTexts(changed);
        if (i % 5 == 0) texts[it->first] = Damage(texts[it->first], rng);
        ContentLoadResult loaded;
        ASSERT_NO_THROW(loaded = ContentLoader::LoadTexts(texts)) << i << " " << it->first;
        ASSERT_TRUE(loaded.Content);
        ASSERT_NO_THROW(CheckContent(*loaded.Content)) << i << " " << it->first;
        json tree =
            json::array({{{"industry", "Cars"}, {"category", "Science"}, {"slots", {{{"perk", 1}, {"x", 1}}}}}});
        Mutate(tree, rng);
        ASSERT_NO_THROW(CheckPerkTrees(*loaded.Content, tree.dump())) << i;
    }
}
