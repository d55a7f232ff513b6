#pragma once

#include "services/PlayServicesClient.h"
#include "services/ServiceSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace services {

struct LeaderboardEntry {
    std::string UserId;
    std::int64_t Score = 0;
    std::int64_t Time = 0;  // when it was reported, seconds since 1970 UTC
};

// What the leaderboard screen shows: the best scores first.
struct LeaderboardView {
    std::string LeaderboardId;
    std::string PlayerId;
    std::vector<LeaderboardEntry> Entries;
};

// Draws the local leaderboard screen; the interface toolkit implements it.
class ILeaderboardPresenter {
public:
    virtual ~ILeaderboardPresenter() = default;
    virtual void ShowLeaderboard(const LeaderboardView& view) = 0;
};

// The desktop's play services: one local profile and a local leaderboard, both kept in the
// stored settings. Silent sign-in succeeds once a profile exists; interactive sign-in makes
// the profile on first use. Every leaderboard keeps its best MAX_ENTRIES scores.
class LocalPlayServicesClient : public IPlayServicesClient {
public:
    static constexpr size_t MAX_ENTRIES = 10;

    explicit LocalPlayServicesClient(WallClock now = SystemUnixSeconds) : _now(std::move(now)) {}

    void SignInSilently(std::function<void(bool)> done) override;
    void SignInInteractively(std::function<void(bool)> done) override;
    std::string UserId() const override { return _userId; }
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;

    void SetPresenter(ILeaderboardPresenter* presenter) { _presenter = presenter; }
    // The stored entries of one leaderboard, best first.
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId) const;

private:
    void StoreEntries(const std::string& leaderboardId, const std::vector<LeaderboardEntry>& entries);

    WallClock _now;
    // Answers due on a later frame check it, so a client gone by then is not touched.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::string _userId;
    ILeaderboardPresenter* _presenter = nullptr;
};

}  // namespace services
