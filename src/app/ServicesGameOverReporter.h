#pragma once

#include "rules/GameOver.h"

namespace app {

// Hands the end of a game to the platform services: a victory's score to the leaderboard and
// the tracking event. Either manager may be missing (headless runs); then nothing is sent.
class ServicesGameOverReporter : public core::IGameOverReporter {
public:
    void AddScoreToLeaderboard(std::int64_t score) override;
    void SendEvent(const std::string& eventId) override;

    // The one the program uses; installed at start-up.
    static ServicesGameOverReporter& Main();
};

}  // namespace app
