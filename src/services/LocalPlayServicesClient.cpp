/*
 * Keeps a local profile id and the leaderboards in the settings store and answers sign-in and
 * score requests from them. A sign-in copies the stored id into the client, and scores are
 * accepted only while that copy is non-empty, so a sign-in has to succeed first. A report then
 * reads the board, adds the entry, sorts, trims and writes the whole document back before its
 * answer is queued. Answers go through RunOnNextFrame, so a callback never runs inside the request
 * that passed it.
 */
#include "services/LocalPlayServicesClient.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace services {

namespace {
using nlohmann::json;

// The prefix and 16 random digits give 22 characters, so a new id can't be confused with the empty
// text that means no profile.
std::string NewProfileId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "local-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

// The whole stored document: one array of entries per leaderboard id.
json ReadBoards() {
    const std::string text = engine::SettingsStore::Main().GetString(SETTING_LOCAL_LEADERBOARD);
    if (text.empty()) return json::object();
    // The last argument turns parse exceptions off: broken text yields a discarded value, caught
    // below together with valid JSON of another kind, such as an array.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (engine::Log::FirstTime("local-leaderboard-damaged"))
            engine::Log::Warning("The stored setting \"{}\" is not a leaderboard document; it starts empty",
                                 SETTING_LOCAL_LEADERBOARD);
        return json::object();
    }
    return doc;
}
// A whole number that fits the entry's field; false when it is of another kind (or missing
// while required).
bool ReadInt64(const json& entry, const char* key, bool required, std::int64_t& out) {
    auto it = entry.find(key);
    // A missing optional field leaves out untouched, so the caller's default stands.
    if (it == entry.end()) return !required;
    // The library also reports unsigned numbers as integers, so this test must come first:
    // 9223372036854775808 is one past the signed limit and is refused here instead of turning
    // negative.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = static_cast<std::int64_t>(it->get<std::uint64_t>());
        return true;
    }
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}
}  // namespace

void LocalPlayServicesClient::SignInSilently(std::function<void(bool)> done) {
    // The weak pointer does not keep the client alive. If it has expired, neither this nor done is
    // touched.
    RunOnNextFrame([this, alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
        if (alive.expired()) return;
        const std::string stored = engine::SettingsStore::Main().GetString(SETTING_LOCAL_PLAYER_ID);
        if (!stored.empty()) _userId = stored;
        if (done) done(!stored.empty());
    });
}

void LocalPlayServicesClient::SignInInteractively(std::function<void(bool)> done) {
    RunOnNextFrame([this, alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
        if (alive.expired()) return;
        auto& settings = engine::SettingsStore::Main();
        std::string stored = settings.GetString(SETTING_LOCAL_PLAYER_ID);
        // The id is made only once, so later sign-ins keep the same player's scores.
        if (stored.empty()) {
            stored = NewProfileId();
            settings.SetString(SETTING_LOCAL_PLAYER_ID, stored);
            settings.Save();
        }
        _userId = stored;
        if (done) done(true);
    });
}

std::vector<LeaderboardEntry> LocalPlayServicesClient::Entries(const std::string& leaderboardId) const {
    std::vector<LeaderboardEntry> entries;
    const json boards = ReadBoards();
    auto it = boards.find(leaderboardId);
    if (it == boards.end() || !it->is_array()) return entries;
    for (const json& e : *it) {
        // The stored text is anyone's to edit: an entry with a field of the wrong kind is skipped.
        LeaderboardEntry entry;
        if (!e.is_object() || !ReadInt64(e, "Score", true, entry.Score) || !ReadInt64(e, "Time", false, entry.Time))
            continue;
        auto user = e.find("UserId");
        if (user != e.end()) {
            if (!user->is_string()) continue;
            entry.UserId = user->get<std::string>();
        }
        entries.push_back(std::move(entry));
    }
    // Stored order isn't relied on; equal scores keep the order they had in the text.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Score > b.Score; });
    return entries;
}

void LocalPlayServicesClient::StoreEntries(const std::string& leaderboardId,
                                           const std::vector<LeaderboardEntry>& entries) {
    // Reading the document again preserves the other boards, since only this one's list is
    // replaced.
    json boards = ReadBoards();
    json list = json::array();
    for (const auto& e : entries) list.push_back({{"UserId", e.UserId}, {"Score", e.Score}, {"Time", e.Time}});
    boards[leaderboardId] = std::move(list);
    auto& settings = engine::SettingsStore::Main();
    settings.SetString(SETTING_LOCAL_LEADERBOARD, boards.dump());
    settings.Save();
}

void LocalPlayServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                          std::function<void(bool)> done) {
    if (_userId.empty()) {
        RunOnNextFrame([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    auto entries = Entries(leaderboardId);
    entries.push_back({_userId, score, _now()});
    // The new entry was appended last, so it ranks behind older equal scores: with ten entries of
    // 50 or more, another 50 comes eleventh and is cut, yet done still gets true.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Score > b.Score; });
    if (entries.size() > MAX_ENTRIES) entries.resize(MAX_ENTRIES);
    StoreEntries(leaderboardId, entries);
    RunOnNextFrame([done = std::move(done)] {
        if (done) done(true);
    });
}

void LocalPlayServicesClient::ShowLeaderboard(const std::string& leaderboardId) {
    // The view lives only for this call, so a presenter must copy what it keeps.
    LeaderboardView view{leaderboardId, _userId, Entries(leaderboardId)};
    if (_presenter) {
        _presenter->ShowLeaderboard(view);
        return;
    }
    engine::Log::Info("Leaderboard \"{}\": {} scores (no leaderboard screen to show them)", leaderboardId,
                      view.Entries.size());
}

}  // namespace services
