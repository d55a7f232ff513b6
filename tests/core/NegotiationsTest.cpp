#include "core/ActionScript.h"
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace core;

namespace {

std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

// A running level on the fixture content, stepped at 60 frames a second, paused (every wait
// here runs on real time).
class Negotiations : public ::testing::Test {
public:
    Negotiations() : game(Fixture()) {
        engine::Random::SetGlobalSeed(3);
        EXPECT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
        game.RunDays(1);
        ops = std::make_unique<PlayerOperations>(game.Controller(), game.Manager());
        ops->SetGameSpeed(GameSpeedState::Paused);
    }
    ~Negotiations() override { engine::Random::ClearGlobalSeed(); }

    PlayerState& Player() { return *game.Level().Player; }
    CountryState& Market(CountryId id) { return *game.Level().FindCountry(id); }
    CountryState& Home() { return Market(Player().CountryId); }
    float QCMin(CountryId id) { return game.Manager().GetCountry(id)->QCMin(); }
    bool Agreed(CountryId id) {
        auto& a = Player().TradeAgreements;
        return std::count(a.begin(), a.end(), id) > 0;
    }
    // The first market that offers the player a trade request.
    CountryId Tradable() {
        for (const CountryState& c : game.Level().Countries)
            if (ops->CanRequestTradeAgreement(c.CountryId) == Refusal::None) return c.CountryId;
        ADD_FAILURE() << "no market offers trade";
        return CountryId::US;
    }
    // A rival's home market that competes in the player's home market.
    CountryId Competitor() {
        for (auto& e : game.Level().Enemies)
            if (Home().FindShare(e->CountryId)) return e->CountryId;
        ADD_FAILURE() << "no rival competes in the home market";
        return CountryId::US;
    }
    void RunRealSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) game.RunFrame();
    }

    HeadlessGame game;
    std::unique_ptr<PlayerOperations> ops;
};

}  // namespace

TEST(NegotiationSeconds, FollowsTheDistanceFromTheRequirement) {
    struct Case {
        float quality, required, seconds;
    } cases[] = {
        {1.0f, 1.0f, 4.0f}, {2.0f, 1.0f, 3.0f},   {0.5f, 1.0f, 3.5f}, {4.5f, 1.0f, 0.5f},
        {9.0f, 1.0f, 0.5f}, {0.99f, 1.0f, 3.99f}, {0.3f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << " against " << c.required);
        EXPECT_NEAR(NegotiationSeconds(c.quality, c.required), c.seconds, 1e-4f);
    }
}

// The trading window's request: answered after its real-time wait while the game is paused, the
// answer fixed by quality against QCMin at the request; granted ones make the agreement once.
TEST_F(Negotiations, TradeRequestIsAnsweredAfterItsWait) {
    struct Case {
        const char* what;
        float qualityOffset;  // added to the country's QCMin
        bool granted;
        float seconds;
    } cases[] = {
        {"right at the requirement", 0.0f, true, 4.0f},
        {"a hundredth below", -0.01f, false, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CountryId country = Tradable();
        Player().QC = QCMin(country) + c.qualityOffset;
        int answers = 0;
        bool granted = !c.granted;
        auto ticket = ops->RequestTradeAgreement(country, [&](bool g) {
            ++answers;
            granted = g;
        });
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->Granted, c.granted);
        EXPECT_NEAR(ticket->Seconds, c.seconds, 0.05f);
        EXPECT_LE(ticket->Seconds, 4.0f);
        EXPECT_EQ(ops->CanRequestTradeAgreement(country), Refusal::Pending);
        EXPECT_FALSE(ops->RequestTradeAgreement(country, nullptr)) << "a second tap starts nothing";
        RunRealSeconds(ticket->Seconds - 0.1f);
        EXPECT_EQ(answers, 0);
        EXPECT_FALSE(Agreed(country));
        RunRealSeconds(0.2f);
        ASSERT_EQ(answers, 1);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(Agreed(country), c.granted);
        EXPECT_TRUE(game.Controller().IsPaused());
        RunRealSeconds(5.0f);
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(Negotiations, AgreementIsMadeOnceAndADroppedRequestChangesNothing) {
    const CountryId country = Tradable();
    Player().QC = QCMin(country) + 10.0f;
    // The window's ticket dropped before the answer (the window went): nothing comes, nothing
    // changes, and a new request may start.
    bool called = false;
    auto ticket = ops->RequestTradeAgreement(country, [&](bool) { called = true; });
    ASSERT_TRUE(ticket);
    EXPECT_NEAR(ticket->Seconds, 0.5f, 1e-4f);
    ticket.reset();
    EXPECT_EQ(ops->CanRequestTradeAgreement(country), Refusal::None);
    RunRealSeconds(1.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Agreed(country));

    // Cancelled by the level: the same.
    ticket = ops->RequestTradeAgreement(country, [&](bool) { called = true; });
    game.Controller().CancelWait(WaitKey::Trade(country));
    RunRealSeconds(1.0f);
    EXPECT_FALSE(called);

    // An agreement that came some other way while the request waited is not made twice.
    ticket = ops->RequestTradeAgreement(country, [&](bool) { called = true; });
    Player().TradeAgreements.push_back(country);
    RunRealSeconds(1.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(std::count(Player().TradeAgreements.begin(), Player().TradeAgreements.end(), country), 1);
    EXPECT_FALSE(ops->CommitTradeAgreement(country));
    EXPECT_EQ(ops->CanRequestTradeAgreement(country), Refusal::NotTradable);
    EXPECT_EQ(ops->CanRequestTradeAgreement(Player().CountryId), Refusal::OwnCountry);
}

// The script's trade decides and concludes at once, as before the window waited.
TEST_F(Negotiations, ScriptTradeConcludesAtOnce) {
    const CountryId country = Tradable();
    Player().QC = QCMin(country) - 0.01f;
    EXPECT_FALSE(ops->ConcludeTradeAgreement(country));
    EXPECT_FALSE(Agreed(country));
    Player().QC = QCMin(country);
    EXPECT_TRUE(ops->ConcludeTradeAgreement(country));
    EXPECT_TRUE(Agreed(country));
    EXPECT_FALSE(ops->ConcludeTradeAgreement(country));
}

// Lifting import restrictions: offered only where the player restricts imports and no
// restriction awaits its answer; granted from QCMin + 0.2 on; both embargo entries go and the
// agreement is made once.
TEST_F(Negotiations, LiftingImportRestrictions) {
    const CountryId rival = Competitor();
    EXPECT_EQ(ops->CanLiftImportRestrictions(rival), Refusal::NoRestrictions);
    ASSERT_TRUE(ops->ApplySanction(rival, SanctionsType::ImportRestrictions, nullptr, 1.0f));
    EXPECT_EQ(ops->CanLiftImportRestrictions(rival), Refusal::Pending);
    RunRealSeconds(1.1f);
    ASSERT_EQ(ops->CanLiftImportRestrictions(rival), Refusal::None);
    Market(rival).AddTradeEmbargo(Player().CountryId, 0.3f);
    Market(rival).AddTradeEmbargo(CountryId::CH, 0.3f);

    struct Case {
        const char* what;
        float qualityOffset;
        bool granted;
    } cases[] = {{"at QCMin", 0.0f, false}, {"at QCMin + 0.2", 0.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player().QC = QCMin(rival) + c.qualityOffset;
        std::optional<bool> answer;
        auto ticket = ops->RequestLiftImportRestrictions(rival, [&](bool g) { answer = g; });
        ASSERT_TRUE(ticket);
        // The trading window's timing against the stricter requirement: 4 s right at it.
        EXPECT_FLOAT_EQ(ticket->Seconds, NegotiationSeconds(Player().QC, QCMin(rival) + 0.2f));
        if (c.granted) {
            EXPECT_NEAR(ticket->Seconds, 4.0f, 1e-3f);
        }
        EXPECT_EQ(ops->CanLiftImportRestrictions(rival), Refusal::Pending);
        RunRealSeconds(ticket->Seconds + 0.1f);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.granted);
        EXPECT_EQ(Home().FindEmbargo(rival) == nullptr, c.granted);
        EXPECT_EQ(Market(rival).FindEmbargo(Player().CountryId) == nullptr, c.granted);
        EXPECT_NE(Market(rival).FindEmbargo(CountryId::CH), nullptr) << "others' entries stay";
        EXPECT_EQ(Agreed(rival), c.granted);
    }
    EXPECT_EQ(std::count(Player().TradeAgreements.begin(), Player().TradeAgreements.end(), rival), 1);
    EXPECT_EQ(ops->CanLiftImportRestrictions(rival), Refusal::NoRestrictions);

    // The script's form, at once, with the same rule.
    Home().AddTradeEmbargo(rival, 0.1f);
    Player().QC = QCMin(rival) + 0.19f;
    EXPECT_FALSE(ops->LiftImportRestrictions(rival));
    Player().QC = QCMin(rival) + 0.2f;
    EXPECT_TRUE(ops->LiftImportRestrictions(rival));
    EXPECT_EQ(Home().FindEmbargo(rival), nullptr);
    EXPECT_EQ(std::count(Player().TradeAgreements.begin(), Player().TradeAgreements.end(), rival), 1);
}

// A sanction's answer: one wait per country and sanction, refused with the reason while it
// waits, announced to every listener when it comes, on real time while paused.
TEST_F(Negotiations, SanctionAnswerIsAnnouncedOnceItComes) {
    const CountryId rival = Competitor();
    std::vector<std::pair<CountryId, SanctionsType>> answers;
    engine::Subscription s(game.Controller().OnSanctionAnswered,
                           [&](CountryId c, SanctionsType t, bool) { answers.emplace_back(c, t); });
    for (SanctionsType type :
         {SanctionsType::ImportRestrictions, SanctionsType::FreezeAssets, SanctionsType::FundingBan}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_EQ(ops->CanApplySanction(rival, type), Refusal::None);
        ASSERT_TRUE(ops->ApplySanction(rival, type, nullptr, 2.0f));
        EXPECT_FALSE(ops->ApplySanction(rival, type, nullptr, 2.0f)) << "two fast taps apply it once";
        EXPECT_TRUE(game.Controller().IsWaiting(WaitKey::Answer(rival, type)));
    }
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::ImportRestrictions), Refusal::AlreadyApplied);
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::FreezeAssets), Refusal::AlreadyApplied);
    RunRealSeconds(1.9f);
    EXPECT_TRUE(answers.empty());
    RunRealSeconds(0.2f);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::ImportRestrictions), Refusal::None);
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::FundingBan), Refusal::AlreadyApplied);
    EXPECT_EQ(ops->CanApplySanction(Player().CountryId, SanctionsType::FundingBan), Refusal::OwnCountry);
}

TEST(NegotiationScript, LiftIsReadAndRuns) {
    auto script = ActionScript::Parse("day 3: lift RU\nday 4: lift rival2\nday 5: lift\n");
    ASSERT_EQ(script.Actions.size(), 2u);
    EXPECT_EQ(script.Actions[0].What, ScriptedAction::Kind::Lift);
    EXPECT_EQ(script.Actions[0].Country, CountryId::RU);
    EXPECT_EQ(script.Actions[1].Rival, 2);
    ASSERT_EQ(script.Errors.size(), 1u);
    EXPECT_NE(script.Errors[0].find("line 3"), std::string::npos);
}

// A caller that applies a sanction past the player's operations still gets every answer.
TEST_F(Negotiations, EverySanctionAppliedGetsItsAnswer) {
    const CountryId rival = Competitor();
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        game.Controller().ApplySanctions(Market(rival), SanctionsType::FundingBan, 1.0f, [&](bool) { ++answers; });
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::FundingBan), Refusal::AlreadyApplied);
    RunRealSeconds(1.1f);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(game.Controller().IsWaiting(WaitKey::Answer(rival, SanctionsType::FundingBan)));
}

namespace {
// The globe's side of the level, recording the highlights it is told to show or hide.
struct HighlightViews : LevelViews {
    std::vector<std::pair<CountryId, bool>> Calls;
    void SetCountryHighlight(CountryId country, bool on, const ColorData&) override { Calls.emplace_back(country, on); }
};
}  // namespace

// A granted agreement switches the country's highlight off when it is made, not before.
TEST(NegotiationHighlight, GoesOffWhenTheAgreementIsMade) {
    engine::Random::SetGlobalSeed(3);
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    HighlightViews views;
    game.StartLevel(&views);
    game.RunDays(1);
    PlayerOperations ops(game.Controller(), game.Manager());
    CountryId country = CountryId::US;
    for (const CountryState& c : game.Level().Countries)
        if (ops.CanRequestTradeAgreement(c.CountryId) == Refusal::None) {
            country = c.CountryId;
            break;
        }
    ASSERT_NE(country, CountryId::US);
    game.Level().Player->QC = game.Manager().GetCountry(country)->QCMin() + 5.0f;
    auto ticket = ops.RequestTradeAgreement(country, nullptr);
    ASSERT_TRUE(ticket);
    views.Calls.clear();
    for (int i = 0; i < 20; ++i) game.RunFrame();
    EXPECT_TRUE(views.Calls.empty());
    for (int i = 0; i < 20; ++i) game.RunFrame();
    ASSERT_FALSE(views.Calls.empty());
    EXPECT_EQ(views.Calls.front(), std::make_pair(country, false));
    engine::Random::ClearGlobalSeed();
}
