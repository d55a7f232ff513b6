#pragma once

#include "engine/core/Event.h"

#include <string>

namespace services {

// What the game needs from an ad mediation service: one rewarded ad that can be loaded and
// shown, and its events. Every event is raised on the game's logic thread, from Update().
class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;

    // Builds the service's manager; it may start loading its first ad (its own policy).
    virtual void Initialize() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;
    // Lets the service run on the logic thread; called once a frame with real seconds.
    virtual void Update(float /*realDeltaSeconds*/) {}

    engine::Event<> OnRewardedLoaded;
    engine::Event<std::string> OnRewardedFailedToLoad;
    // The ad was watched to the end; the reward is earned.
    engine::Event<> OnRewardedCompleted;
    // The ad is gone, watched or not.
    engine::Event<> OnRewardedClosed;
};

}  // namespace services
