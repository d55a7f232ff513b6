/*
 * Drives the game services manager through sign-in, showing the leaderboard and sending scores,
 * first against a client that only records requests and then against the local client that stores
 * its data in the settings. The fixture resets the engine around each test, stores a leaderboard
 * id and puts the manager on an object in the persistent scene. With the recording client, a
 * sign-in is answered when the test calls the stored callback, so the order of those calls is the
 * scenario. With the local client, sign-in answers arrive while frames run, so RunFrames has to
 * stand between a sign-in and the checks that depend on it.
 */
#include "services/GameServicesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/net/LocalHttpServer.h"
#include "services/LocalPlayServicesClient.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

using namespace testing_support;
using services::GameServicesManager;

namespace {

// A play-services client whose answers the test gives by hand.
class ScriptedClient : public services::IPlayServicesClient {
public:
    // Unanswered sign-in requests in order of arrival. The size tells how many were started, and
    // calling an element gives that request its answer.
    std::vector<std::function<void(bool)>> silent, interactive;
    std::vector<std::string> leaderboardsShown;
    std::vector<std::pair<std::int64_t, std::string>> reported;
    // Returned by UserId whatever answer a sign-in got, so a test sets it before answering.
    std::string signedInAs;

    void SignInSilently(std::function<void(bool)> done) override { silent.push_back(std::move(done)); }
    void SignInInteractively(std::function<void(bool)> done) override { interactive.push_back(std::move(done)); }
    std::string UserId() const override { return signedInAs; }
    void ShowLeaderboard(const std::string& id) override { leaderboardsShown.push_back(id); }
    // Answers with success before returning, unlike the sign-ins. The check on done is needed
    // because calling an empty std::function throws.
    void ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> done) override {
        reported.emplace_back(score, id);
        if (done) done(true);
    }
};

struct LeaderboardSpy : services::ILeaderboardPresenter {
    std::vector<services::LeaderboardView> shown;
    void ShowLeaderboard(const services::LeaderboardView& view) override { shown.push_back(view); }
};

class GameServicesTest : public ::testing::Test {
protected:
    // The id has to be stored before Create. It survives later engine resets: StartSignsInSilently
    // resets again in its loop and still reads board-income.
    void SetUp() override {
        engine::ResetEngineForTests();
        engine::SettingsStore::Main().SetString(services::SETTING_LEADERBOARD_ID, "board-income");
    }
    void TearDown() override { engine::ResetEngineForTests(); }

    // The returned pointer is good only until the next engine reset, which destroys the manager.
    // One frame runs before returning, and tests rely on the silent request having been made by
    // then, since they use silent[0] at once.
    GameServicesManager* Create(std::shared_ptr<services::IPlayServicesClient> client) {
        auto* object = engine::SceneManager::Main().PersistentScene().CreateObject("GameServicesManager");
        auto* manager = object->AddComponent<GameServicesManager>(std::move(client));
        RunFrames(1, 0.02f);
        return manager;
    }

    // As a fixture member this is built before SetUp and destroyed after TearDown, so it outlasts
    // both engine resets.
    TempSettings _settings;
    engine::LogCapture _log;
};

TEST_F(GameServicesTest, StartSignsInSilently) {
    for (bool success : {false, true}) {
        SCOPED_TRACE(success);
        engine::ResetEngineForTests();
        auto client = std::make_shared<ScriptedClient>();
        auto* manager = Create(client);
        EXPECT_EQ(manager->LeaderboardId(), "board-income");
        ASSERT_EQ(client->silent.size(), 1u);
        // The client names a player in both passes, so the pass answered with false proves that
        // the manager reports an id only after a successful sign-in.
        client->signedInAs = "player-7";
        client->silent[0](success);
        EXPECT_EQ(manager->UserId(), success ? "player-7" : "");
    }
}

TEST_F(GameServicesTest, LeaderboardPressedTwiceWhileSigningInStartsOneSignIn) {
    auto client = std::make_shared<ScriptedClient>();
    auto* manager = Create(client);
    // With the silent attempt refused, the manager is signed out and a press has to go through the
    // interactive sign-in.
    client->silent[0](false);
    manager->ShowLeaderboard();
    manager->ShowLeaderboard();
    ASSERT_EQ(client->interactive.size(), 1u);
    EXPECT_TRUE(manager->ManualSignInPending());
    EXPECT_TRUE(client->leaderboardsShown.empty());

    client->signedInAs = "player-7";
    client->interactive[0](true);
    EXPECT_FALSE(manager->ManualSignInPending());
    EXPECT_EQ(manager->UserId(), "player-7");
    // Two presses were made during the wait, but the answer opens one screen, not two.
    EXPECT_EQ(client->leaderboardsShown, std::vector<std::string>{"board-income"});

    manager->ShowLeaderboard();  // signed in now: straight to the screen
    EXPECT_EQ(client->interactive.size(), 1u);
    EXPECT_EQ(client->leaderboardsShown.size(), 2u);
}

TEST_F(GameServicesTest, FailedSignInShowsNothingAndAllowsAnotherTry) {
    auto client = std::make_shared<ScriptedClient>();
    auto* manager = Create(client);
    // The silent request is still unanswered here, and the press starts an interactive sign-in all
    // the same.
    manager->ShowLeaderboard();
    client->interactive[0](false);
    EXPECT_FALSE(manager->ManualSignInPending());
    EXPECT_TRUE(client->leaderboardsShown.empty());
    EXPECT_TRUE(manager->UserId().empty());
    // The failed answer cleared the pending flag. If it stayed set, this press would be swallowed
    // like a second press during a sign-in.
    manager->ShowLeaderboard();
    EXPECT_EQ(client->interactive.size(), 2u);
}

TEST_F(GameServicesTest, ScoresGoOutOnlyWhenSignedIn) {
    auto client = std::make_shared<ScriptedClient>();
    auto* manager = Create(client);
    // A score sent while signed out is dropped, not queued: after the sign-in below, reported
    // holds one entry, and it is not 1234.
    manager->AddScoreToLeaderboard(1234);
    EXPECT_TRUE(client->reported.empty());
    client->signedInAs = "player-7";
    client->silent[0](true);
    // Five billion does not fit in 32 bits, so a narrowing anywhere on the way to the client would
    // show.
    manager->AddScoreToLeaderboard(5'000'000'000LL);
    ASSERT_EQ(client->reported.size(), 1u);
    EXPECT_EQ(client->reported[0].first, 5'000'000'000LL);
    EXPECT_EQ(client->reported[0].second, "board-income");
}

TEST_F(GameServicesTest, NoLeaderboardSettingUsesTheDefaultOne) {
    engine::SettingsStore::Main().DeleteKey(services::SETTING_LEADERBOARD_ID);
    auto* manager = Create(std::make_shared<ScriptedClient>());
    EXPECT_EQ(manager->LeaderboardId(), GameServicesManager::DEFAULT_LEADERBOARD_ID);
}

TEST_F(GameServicesTest, AnswerAfterTheManagerIsGoneIsDropped) {
    // The test shares ownership of the client, so the stored callback outlives the manager and can
    // still be called after the reset.
    auto client = std::make_shared<ScriptedClient>();
    Create(client);
    engine::ResetEngineForTests();  // the manager is destroyed
    client->signedInAs = "player-7";
    client->silent[0](true);  // must not touch the destroyed manager
    EXPECT_EQ(GameServicesManager::Instance(), nullptr);
}

// The desktop client end to end: first start, interactive sign-in, scores, a restart.
TEST_F(GameServicesTest, LocalProfileAndLeaderboardSurviveARestart) {
    LeaderboardSpy screen;
    // The fixed clock supplies the entry time that is checked after the restart.
    auto client = std::make_shared<services::LocalPlayServicesClient>([] { return std::int64_t{1'800'000'000}; });
    client->SetPresenter(&screen);
    auto* manager = Create(client);
    RunFrames(2, 0.02f);
    EXPECT_TRUE(manager->UserId().empty());  // no profile yet: silent sign-in fails

    manager->AddScoreToLeaderboard(10);  // not signed in: nothing kept
    manager->ShowLeaderboard();
    manager->ShowLeaderboard();
    EXPECT_TRUE(screen.shown.empty());  // the answer comes on a later frame
    RunFrames(2, 0.02f);
    ASSERT_EQ(screen.shown.size(), 1u);
    const std::string player = manager->UserId();
    // rfind with position 0 can match only at the start, so a result of 0 means the id begins with
    // local-.
    EXPECT_EQ(player.rfind("local-", 0), 0u);
    EXPECT_TRUE(screen.shown[0].Entries.empty());

    // The scores come unsorted and with 100 twice, to show that reading sorts them and keeps
    // duplicates.
    for (std::int64_t score : {300, 100, 900, 100}) manager->AddScoreToLeaderboard(score);
    RunFrames(2, 0.02f);

    engine::ResetEngineForTests();
    _settings.Reopen();
    LeaderboardSpy screen2;
    // The second client shares no object with the first and has no fixed clock, so the player, the
    // scores and their times must come from what was stored.
    auto client2 = std::make_shared<services::LocalPlayServicesClient>();
    client2->SetPresenter(&screen2);
    manager = Create(client2);
    RunFrames(2, 0.02f);
    EXPECT_EQ(manager->UserId(), player);  // silent sign-in finds the profile
    manager->ShowLeaderboard();
    // No frame is run after the press: the player is already signed in, so the screen opens within
    // the call.
    ASSERT_EQ(screen2.shown.size(), 1u);
    const auto& view = screen2.shown[0];
    EXPECT_EQ(view.LeaderboardId, "board-income");
    EXPECT_EQ(view.PlayerId, player);
    std::vector<std::int64_t> scores;
    for (const auto& e : view.Entries) {
        scores.push_back(e.Score);
        EXPECT_EQ(e.UserId, player);
    }
    EXPECT_EQ(scores, (std::vector<std::int64_t>{900, 300, 100, 100}));
    EXPECT_EQ(view.Entries[0].Time, 1'800'000'000);
}

TEST_F(GameServicesTest, LocalLeaderboardKeepsTheBestScores) {
    auto client = std::make_shared<services::LocalPlayServicesClient>();
    bool signedIn = false;
    client->SignInInteractively([&](bool ok) { signedIn = ok; });
    RunFrames(1, 0.02f);
    ASSERT_TRUE(signedIn);
    // Scores 10 to 150 arrive lowest first, so each new one is the best so far and pushes out the
    // lowest once the board is full. What remains runs from 150 down to 60, which is ten entries.
    for (int i = 1; i <= 15; ++i) client->ReportScore(i * 10, "b", nullptr);
    // Lower than everything on board b, yet kept, because each board has its own list and limit.
    client->ReportScore(5, "other", nullptr);
    auto entries = client->Entries("b");
    ASSERT_EQ(entries.size(), services::LocalPlayServicesClient::MAX_ENTRIES);
    EXPECT_EQ(entries.front().Score, 150);
    EXPECT_EQ(entries.back().Score, 60);
    EXPECT_EQ(client->Entries("other").size(), 1u);

    // Text that cannot be parsed reads as an empty board and leaves a log line.
    engine::SettingsStore::Main().SetString(services::SETTING_LOCAL_LEADERBOARD, "{not json");
    EXPECT_TRUE(client->Entries("b").empty());
    EXPECT_TRUE(_log.Contains("is not a leaderboard document"));
}

// Stored entries come from a file anyone can edit: a field of the wrong kind loses that entry,
// never the program (reading one used to throw inside the end of a won game, at every start).
TEST_F(GameServicesTest, LocalLeaderboardSkipsEntriesOfTheWrongKind) {
    auto client = std::make_shared<services::LocalPlayServicesClient>();
    client->SignInInteractively(nullptr);
    RunFrames(1, 0.02f);
    // Board b mixes two good entries with wrong ones: a number as UserId, text as Time, a
    // fractional score, a score of 2^64 - 1 that no signed 64-bit integer holds, a null id with a
    // list as Time, and a bare string. The last entry shows that missing fields are accepted where
    // wrong ones are not. Board c is an object instead of a list.
    engine::SettingsStore::Main().SetString(services::SETTING_LOCAL_LEADERBOARD, R"({"b": [
        {"UserId": 7, "Score": 10, "Time": 1},
        {"UserId": "u", "Score": 20, "Time": "yesterday"},
        {"UserId": "u", "Score": 30.5, "Time": 1},
        {"UserId": "u", "Score": 18446744073709551615, "Time": 1},
        {"UserId": null, "Score": 40, "Time": [1]},
        "not an entry",
        {"UserId": "u", "Score": 50, "Time": 2},
        {"Score": 60}
    ], "c": {"UserId": "u"}})");
    std::vector<std::int64_t> scores;
    EXPECT_NO_THROW(for (const auto& e : client->Entries("b")) scores.push_back(e.Score));
    // 50 is stored before 60 but comes out after it, so the order is made by score and not taken
    // from the text.
    EXPECT_EQ(scores, (std::vector<std::int64_t>{60, 50}));
    EXPECT_NO_THROW(client->ReportScore(70, "b", nullptr));
    EXPECT_NO_THROW(client->ReportScore(70, "c", nullptr));
    EXPECT_EQ(client->Entries("b").front().Score, 70);
    // The object stored under c counts as no entries, and the report starts a fresh list with its
    // one score.
    EXPECT_EQ(client->Entries("c").size(), 1u);
}

}  // namespace
