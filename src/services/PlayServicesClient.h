#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace services {

// What the game needs from a play-services client. Every answer arrives later, on the game's
// logic thread, never inside the call that asked for it.
class IPlayServicesClient {
public:
    virtual ~IPlayServicesClient() = default;

    virtual void SignInSilently(std::function<void(bool success)> done) = 0;
    // May show the platform's sign-in prompt.
    virtual void SignInInteractively(std::function<void(bool success)> done) = 0;
    // The signed-in player's id, empty when nobody is signed in.
    virtual std::string UserId() const = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
};

}  // namespace services
