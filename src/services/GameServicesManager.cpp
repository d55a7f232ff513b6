/*
 * Connects the game to a play services client for sign-in, the leaderboard and score reports.
 * Start reads the leaderboard id and tries a silent sign-in; a non-empty _userId then marks the
 * player as signed in for the other calls. Sign-in answers come through callbacks that check
 * _alive before they touch the manager.
 */
#include "services/GameServicesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "services/ServiceSettings.h"

namespace services {

GameServicesManager::GameServicesManager(std::shared_ptr<IPlayServicesClient> client) : _client(std::move(client)) {}

GameServicesManager::~GameServicesManager() {
    if (_instance == this) _instance = nullptr;
}

GameServicesManager* GameServicesManager::Instance() {
    if (!_instance) _instance = engine::SceneManager::Main().FindObjectOfType<GameServicesManager>();
    return _instance;
}

void GameServicesManager::Awake() {
    // The first manager keeps its place, and a later one removes its own object.
    if (_instance && _instance != this) {
        DestroyOwner();
        return;
    }
    _instance = this;
}

void GameServicesManager::Start() {
    if (_instance != this) return;
    if (Owner()) Owner()->DontDestroyOnLoad();
    _leaderboardId = engine::SettingsStore::Main().GetString(SETTING_LEADERBOARD_ID);
    if (_leaderboardId.empty()) _leaderboardId = DEFAULT_LEADERBOARD_ID;
    SignIn();
}

void GameServicesManager::OnDestroy() {
    // This is the only owning pointer, so resetting it makes the weak copies held by pending
    // sign-in callbacks expire.
    _alive.reset();
    if (_instance == this) _instance = nullptr;
}

void GameServicesManager::SignIn() {
    if (!_client) return;
    _client->SignInSilently([this, alive = std::weak_ptr<bool>(_alive)](bool success) {
        if (alive.expired()) return;
        if (success)
            _userId = _client->UserId();
        else
            engine::Log::Info("Play services: silent sign-in did not succeed");
    });
}

void GameServicesManager::ShowLeaderboard() {
    if (!_client) return;
    if (!_userId.empty()) {
        _client->ShowLeaderboard(_leaderboardId);
        return;
    }
    // Further calls during a pending sign-in are ignored, so the leaderboard opens once when the
    // answer arrives.
    if (_manualSignInPending) return;
    _manualSignInPending = true;
    _client->SignInInteractively([this, alive = std::weak_ptr<bool>(_alive)](bool success) {
        if (alive.expired()) return;
        // Cleared before success is tested, so the player can try again after a failure.
        _manualSignInPending = false;
        if (!success) {
            engine::Log::Warning("Play services: sign-in failed; the leaderboard is not shown");
            return;
        }
        _userId = _client->UserId();
        _client->ShowLeaderboard(_leaderboardId);
    });
}

void GameServicesManager::AddScoreToLeaderboard(std::int64_t score) {
    // A score reported before sign-in is dropped, not kept for later.
    if (_userId.empty() || !_client) return;
    // Captures only the score, so this callback needs no check that the manager still exists.
    _client->ReportScore(score, _leaderboardId, [score](bool success) {
        if (!success) engine::Log::Warning("Play services: the score {} was not reported", score);
    });
}

}  // namespace services
