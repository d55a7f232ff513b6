#pragma once

#include "engine/core/Component.h"
#include "services/PlayServicesClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace services {

// Signs the player in to the play services and reports the victory score to the game's
// leaderboard. Failures are logged and change nothing in the game. One instance lives for
// the whole run.
class GameServicesManager : public engine::Component {
public:
    explicit GameServicesManager(std::shared_ptr<IPlayServicesClient> client);
    ~GameServicesManager() override;

    // The existing manager, found in the loaded scenes on first use.
    static GameServicesManager* Instance();

    // Silent sign-in; on success UserId comes from the client.
    void SignIn();
    // Opens the leaderboard, signing in interactively first when nobody is signed in.
    void ShowLeaderboard();
    // Reports the score when a player is signed in; the answer is ignored.
    void AddScoreToLeaderboard(std::int64_t score);

    const std::string& UserId() const { return _userId; }
    bool ManualSignInPending() const { return _manualSignInPending; }
    const std::string& LeaderboardId() const { return _leaderboardId; }

    // Used when the stored settings name no leaderboard.
    static constexpr const char* DEFAULT_LEADERBOARD_ID = "main";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline GameServicesManager* _instance = nullptr;

    std::shared_ptr<IPlayServicesClient> _client;
    std::string _leaderboardId;
    bool _manualSignInPending = false;
    std::string _userId;
    // Sign-in answers that arrive after the manager is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace services
