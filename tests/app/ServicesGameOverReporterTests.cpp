/*
 * Sends a score through the reporter to a leaderboard kept by a local client, then reads it back
 * from that same client. The client signs in first, a scene step then hands it to a
 * GameServicesManager, and the reporter is called both before and after that manager exists. The
 * engine's singletons are shared state, so the engine is reset at both ends.
 */
#include "app/ServicesGameOverReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "services/GameServicesManager.h"
#include "services/LocalPlayServicesClient.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace {

// A victory's score reaches the play services' leaderboard through the reporter the program
// installs; with no services present nothing happens.
TEST(ServicesGameOverReporterTest, AVictoryScoreReachesTheLeaderboard) {
    engine::ResetEngineForTests();
    auto dir = std::filesystem::temp_directory_path() / ("mg-reporter-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The folder name carries the process id, so runs side by side do not write to the same
    // settings file.
    engine::SettingsStore::SetMain(engine::SettingsStore((dir / "settings.json").string()));

    auto& reporter = app::ServicesGameOverReporter::Main();
    reporter.AddScoreToLeaderboard(5);  // no services yet: nothing to reach, nothing breaks
    reporter.SendEvent("kq3vtm");

    auto client = std::make_shared<services::LocalPlayServicesClient>();
    bool signedIn = false;
    client->SignInInteractively([&](bool ok) { signedIn = ok; });  // makes the local profile
    // The sign-in answers through a callback, so frames are run until it arrives, three at most.
    for (int i = 0; i < 3 && !signedIn; ++i) engine::RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(signedIn);
    auto& scenes = engine::SceneManager::Main();
    scenes.Register("Launcher", [client](engine::SceneBuild& b) {
        b.Step(
            [client](engine::Scene& s) { s.CreateObject("gs")->AddComponent<services::GameServicesManager>(client); });
    });
    scenes.LoadScene("Launcher");
    for (int i = 0; i < 5; ++i) engine::RunFrame(1.0f / 60.0f);
    ASSERT_NE(services::GameServicesManager::Instance(), nullptr);
    ASSERT_FALSE(services::GameServicesManager::Instance()->UserId().empty());

    // The score is above 4294967296, so cutting it to 32 bits anywhere on the way would fail the
    // comparison below.
    reporter.AddScoreToLeaderboard(123456789012LL);
    for (int i = 0; i < 5; ++i) engine::RunFrame(1.0f / 60.0f);
    auto scores = client->Entries(services::GameServicesManager::Instance()->LeaderboardId());
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.front().Score, 123456789012LL);

    engine::ResetEngineForTests();
    std::filesystem::remove_all(dir);
}

}  // namespace
