#pragma once

#include <cstdint>
#include <functional>

namespace services {

// Keys of the stored settings the platform services read and write.
inline constexpr const char* SETTING_REWARDED_ADS_COUNT = "RewarderAdsCount";
inline constexpr const char* SETTING_REWARDED_ADS_START_TIME = "RewarderAdsStartTime";
// Base address of the tracking server, e.g. "https://tracking.example.org"; empty: no tracking.
inline constexpr const char* SETTING_TRACKING_BASE_URL = "TrackingServerBaseUrl";
inline constexpr const char* SETTING_STORE_ID = "TrackingStoreId";
inline constexpr const char* SETTING_LEADERBOARD_ID = "LeaderboardId";
// The random id made once per installation (desktop device identifier).
inline constexpr const char* SETTING_DEVICE_ID = "DeviceId";
// The desktop play-services profile and its local leaderboard.
inline constexpr const char* SETTING_LOCAL_PLAYER_ID = "PlayServicesLocalUserId";
inline constexpr const char* SETTING_LOCAL_LEADERBOARD = "LocalLeaderboard";

// Seconds since 1970-01-01 UTC by the device clock. The ad limit is measured with it; tests
// pass their own.
using WallClock = std::function<std::int64_t()>;
std::int64_t SystemUnixSeconds();

// Runs the action between frames, on the next frame (platform answers never arrive inside
// the call that asked for them).
void RunOnNextFrame(std::function<void()> action);

}  // namespace services
