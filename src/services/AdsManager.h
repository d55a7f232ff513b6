#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/RewardedAdService.h"
#include "services/ServiceSettings.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace services {

// The limit of rewarded ads: how many before the block, and the length of the period.
struct AdsConfig {
    int MaxViewsForRewarded = 1;
    int RewardedAdsTimePeriod = 14400;  // seconds, from the first ad of the cycle
};

// Offers rewarded ads through the mediation service and limits how many may be watched
// before a waiting period blocks further offers. The count and the start of the period are
// stored, so the block survives restarts. One instance lives for the whole run.
class AdsManager : public engine::Component {
public:
    using Config = AdsConfig;

    explicit AdsManager(std::shared_ptr<IRewardedAdService> mediation, Config config = {},
                        WallClock now = SystemUnixSeconds);
    ~AdsManager() override;

    // The existing manager, found in the loaded scenes on first use.
    static AdsManager* Instance();

    // An ad is ready and the limit is not reached; the game screen polls it for its button.
    bool RewardedAdsIsReady() const;
    // onComplete(true) when the ad was watched to the end, onComplete(false) at once when the
    // limit is reached. With no ad ready nothing happens and the callback is not called.
    void ShowRewardedAds(std::function<void(bool)> onComplete);

    // Seconds left of the block while it runs, 0 otherwise.
    int RemainingSec = 0;

    bool UserRewardEarned() const { return _userRewardEarned; }
    int RewardedAdsCount() const { return _rewardedAdsCount; }
    std::int64_t RewardedAdsStartTime() const { return _rewardedAdsStartTime; }
    const Config& Settings() const { return _config; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsTheInstance() const { return _instance == this; }
    void HandleCompleted();
    void HandleClosed();
    // Starts the countdown, or ends the block when the period is already over.
    void BlockOrEnd(bool loadAdIfOver);
    void EndBlock(bool loadAd);
    engine::Routine Countdown();

    static inline AdsManager* _instance = nullptr;

    std::shared_ptr<IRewardedAdService> _mediation;
    Config _config;
    WallClock _now;
    bool _userRewardEarned = false;
    std::int64_t _rewardedAdsStartTime = 0;
    std::function<void(bool)> _onRewardedCompleted;
    int _rewardedAdsCount = 0;
    engine::RoutineHandle _countdown;
    engine::Subscription _loaded, _failed, _completed, _closed;
};

}  // namespace services
