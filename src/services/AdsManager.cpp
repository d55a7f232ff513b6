/*
 * Offers rewarded ads through a mediation service and blocks them for a period once enough have
 * been viewed. Awake settles which object is the single instance, Start restores the saved
 * progress and subscribes to the service's events, and Update drives the service. A view ends in
 * HandleCompleted or HandleClosed; a completed view that reaches the limit goes on to BlockOrEnd,
 * which either clears the count or starts Countdown. The count and start time are kept in the
 * settings store, so a block carries over to the next run.
 */
#include "services/AdsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"

#include <charconv>
#include <limits>
#include <string>

namespace services {

namespace {
// A decimal integer and nothing else; anything else leaves the fallback.
std::int64_t ParseInt64(const std::string& text, std::int64_t fallback) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // comparison with end.
    if (ec != std::errc() || ptr != end || text.empty()) return fallback;
    return value;
}
}  // namespace

AdsManager::AdsManager(std::shared_ptr<IRewardedAdService> mediation, Config config, WallClock now)
    : _mediation(std::move(mediation)), _config(config), _now(now ? std::move(now) : WallClock(SystemUnixSeconds)) {}

AdsManager::~AdsManager() {
    if (_instance == this) _instance = nullptr;
}

AdsManager* AdsManager::Instance() {
    // Covers calls made before Awake has registered the object.
    if (!_instance) _instance = engine::SceneManager::Main().FindObjectOfType<AdsManager>();
    return _instance;
}

void AdsManager::Awake() {
    if (_instance && _instance != this) {
        DestroyOwner();
        return;
    }
    _instance = this;
}

void AdsManager::Start() {
    if (!IsTheInstance()) return;
    if (Owner()) Owner()->DontDestroyOnLoad();
    if (!_mediation) {
        engine::Log::Error("The ad manager has no ad mediation service; rewarded ads are off");
        return;
    }
    _mediation->Initialize();

    auto& settings = engine::SettingsStore::Main();
    if (settings.HasKey(SETTING_REWARDED_ADS_START_TIME))
        _rewardedAdsStartTime = ParseInt64(settings.GetString(SETTING_REWARDED_ADS_START_TIME), 0);
    _rewardedAdsCount = settings.GetInt(SETTING_REWARDED_ADS_COUNT, 0);
    // A limit reached in an earlier run is taken up again here. If its period has passed
    // meanwhile, the block ends and an ad is loaded.
    if (_rewardedAdsCount >= _config.MaxViewsForRewarded) BlockOrEnd(true);

    _loaded = engine::Subscription(_mediation->OnRewardedLoaded, [] { engine::Log::Info("Rewarded ad is loaded."); });
    _failed = engine::Subscription(_mediation->OnRewardedFailedToLoad,
                                   [](std::string error) { engine::Log::Warning("{}", error); });
    // The handlers capture this, so OnDestroy resets the subscriptions.
    _completed = engine::Subscription(_mediation->OnRewardedCompleted, [this] { HandleCompleted(); });
    _closed = engine::Subscription(_mediation->OnRewardedClosed, [this] { HandleClosed(); });
}

void AdsManager::Update() {
    // Unscaled time keeps the service running while game time is slowed or paused.
    if (IsTheInstance() && _mediation) _mediation->Update(engine::Clock::Main().UnscaledDeltaTime());
}

void AdsManager::OnDestroy() {
    _loaded.Reset();
    _failed.Reset();
    _completed.Reset();
    _closed.Reset();
    if (_instance == this) _instance = nullptr;
}

bool AdsManager::RewardedAdsIsReady() const {
    return _mediation && _mediation->IsRewardedReady() && _rewardedAdsCount < _config.MaxViewsForRewarded;
}

void AdsManager::ShowRewardedAds(std::function<void(bool)> onComplete) {
    _onRewardedCompleted = std::move(onComplete);
    // Cleared for each show; otherwise a reward from the previous ad would make HandleClosed take
    // a skip for a completed view.
    _userRewardEarned = false;
    if (_rewardedAdsCount >= _config.MaxViewsForRewarded) {
        if (_onRewardedCompleted) _onRewardedCompleted(false);
        return;
    }
    if (_mediation && _mediation->IsRewardedReady()) _mediation->ShowRewarded();
}

void AdsManager::HandleCompleted() {
    _userRewardEarned = true;
    if (_onRewardedCompleted) _onRewardedCompleted(true);

    auto& settings = engine::SettingsStore::Main();
    // The first counted view opens the period; later ones leave the start time alone, so the block
    // runs from the first view and not from the last.
    if (_rewardedAdsCount == 0) {
        _rewardedAdsStartTime = _now();
        settings.SetString(SETTING_REWARDED_ADS_START_TIME, std::to_string(_rewardedAdsStartTime));
    }
    ++_rewardedAdsCount;
    settings.SetInt(SETTING_REWARDED_ADS_COUNT, _rewardedAdsCount);
    settings.Save();
    if (_rewardedAdsCount >= _config.MaxViewsForRewarded) BlockOrEnd(false);
}

void AdsManager::HandleClosed() {
    // A completed ad is closed too, and was already counted in HandleCompleted.
    if (_userRewardEarned) return;
    engine::Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
    // Counts for the rest of this run only; a skip that reaches the limit blocks until the
    // next start of the program.
    ++_rewardedAdsCount;
    if (_rewardedAdsCount < _config.MaxViewsForRewarded && _mediation) _mediation->LoadRewarded();
}

// Works out how much of the period is left. With a period of 3600, a start at 9000 and a clock at
// 10000, 2600 seconds remain. A start at 20000 lies 10000 ahead, so it is set to 10000 and the
// full 3600 apply.
void AdsManager::BlockOrEnd(bool loadAdIfOver) {
    const std::int64_t now = _now();
    const std::int64_t period = _config.RewardedAdsTimePeriod;
    // A start more than a period ahead of the clock was not written by this game (a clock set
    // back a little only lengthens the block a little): it counts as now.
    std::int64_t ahead = 0;
    const bool overflow = __builtin_sub_overflow(_rewardedAdsStartTime, now, &ahead);
    // When the subtraction overflows, ahead is meaningless, so the sign is taken from a direct
    // comparison.
    if (overflow ? _rewardedAdsStartTime > now : ahead > period) _rewardedAdsStartTime = now;
    // Saturating: a start time far in the past must not wrap into the future.
    std::int64_t left = 0;
    if (__builtin_add_overflow(period, _rewardedAdsStartTime, &left) || __builtin_sub_overflow(left, now, &left))
        left = _rewardedAdsStartTime < now ? 0 : period;
    if (left < 1) {
        EndBlock(loadAdIfOver);
        return;
    }
    RemainingSec = static_cast<int>(std::min<std::int64_t>(left, std::numeric_limits<int>::max()));
    // A countdown still running must end first, or two of them would lower RemainingSec each
    // second.
    _countdown.Stop();
    _countdown = StartRoutine(Countdown());
}

engine::Routine AdsManager::Countdown() {
    while (RemainingSec > 0) {
        // Waits in real time, so the block also runs down while game time is paused.
        co_await engine::WaitForSecondsRealtime(1.0f);
        --RemainingSec;
    }
    EndBlock(true);
}

void AdsManager::EndBlock(bool loadAd) {
    // The saved start time can stay as it is: with the count at 0, the next completed view
    // overwrites it.
    _rewardedAdsCount = 0;
    auto& settings = engine::SettingsStore::Main();
    settings.SetInt(SETTING_REWARDED_ADS_COUNT, 0);
    settings.Save();
    RemainingSec = 0;
    if (loadAd && _mediation) _mediation->LoadRewarded();
}

}  // namespace services
