#pragma once

#include "content/ContentSet.h"
#include "core/LevelViews.h"
#include "core/RealTimeWait.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace core {

class GameManager;
class TimeManager;

// Runs one game in the level scene: answers the calendar's day, week, month and year events,
// works off the twelve-step day cycle (one step per 0.1 s of game time), eases the shown market
// shares towards the computed ones, and holds the game speed. It reaches the globe and the
// screens only through LevelViews and its events; without them (headless) it runs the same.
class LevelController : public engine::Component {
    // The player's operations reach the transaction handler a screen would raise.
    friend class PlayerOperations;

public:
    LevelController();
    ~LevelController() override;

    // Colours of the player's trading countries, from "may trade, holds nothing" to "holds all".
    ColorData _tradingHighlightColor{0.6f, 0.8f, 1.0f, 0.35f};
    ColorData _playerHighlightColor{1.0f, 0.85f, 0.2f, 0.8f};

    engine::Event<GameSpeedState> OnGameSpeedChanged;
    engine::Event<> OnStatsChanged;
    engine::Event<> OnMarketRateChanged;
    engine::Event<const NewsData&, const NewsState&> OnNewsAdded;
    engine::Event<GameResultType> OnGameOver;
    engine::Event<CountryId> OnCountryConquered;
    // A sanction's answer has come (after its real-time wait): the target, the sanction, and
    // whether the target retaliated. Raised after the answer's effects and OnStatsChanged.
    engine::Event<CountryId, SanctionsType, bool> OnSanctionAnswered;

    // The level scene sets these before the controller starts; without them the controller finds
    // the scene's game manager and calendar itself.
    void SetViews(LevelViews* views) { _views = views; }

    // Takes GameState.Level of the manager and sets everything up (the creation steps). Called
    // by the scene at start, or directly when a level runs without a scene.
    void Create(GameManager& gameManager, TimeManager& timeManager, LevelViews* views = nullptr);
    bool IsCreated() const { return _levelState != nullptr; }
    // One frame: a step of the day cycle, the end-of-game check, the shown shares, and the
    // calendar unless paused. Uses the main clock's times.
    void Frame();

    void SetGameSpeed(GameSpeedState state);
    void RestoreGameSpeed();
    void ForceUpdateStats() { OnStatsChanged.Raise(); }
    GameSpeedState CurrentGameSpeed() const { return _currentGameSpeed; }
    GameSpeedState SelectedGameSpeed = GameSpeedState::Played;
    bool IsPaused() const { return _currentGameSpeed == GameSpeedState::Paused; }
    CountryId SelectedCountry = CountryId::US;
    int CountriesCount() const { return _countriesCount; }
    const ColorData& PlayerColor() const { return _playerColor; }
    const CountryData* PlayerCountryData();

    void LookAtCountry(CountryId id);
    void LookAndZoomAtCountry(CountryId id) { LookAtCountry(id); }
    void HighlightCountriesByMarket();
    void HighlightSelectedCountry(CountryId id);
    // The globe's country pick (CountrySelector.OnSelected).
    void OnCountrySelected(bool selected, const ColorData& color);

    // Market division and world shares.
    void CalcMarketShare();
    UserState* GetUserQCMax();
    void CalcGlobalMarketShare(UserState& user);
    void WeeklyShareErosion();

    // Filled in by the sanctions, perk, news and game-over rules (LevelRules.cpp).
    bool CanShowTradeButton(const CountryState& countryState);
    void ApplySanctions(CountryState& targetCountry, SanctionsType sanctionsType, float feedbackDuration,
                        std::function<void(bool)> onComplete);
    void BuyPerk(const PerkData& perk, UserState& user);
    void UpdatePerkStates();
    void ReleaseRandomJokeNews();
    bool CheckPereodicityEffects(const EffectParam& effect, int newsId);

    // Real-time waits (negotiations, sanction answers): they run on while the game is paused and
    // end, without running `then`, when the level goes. One wait per key at a time: false when
    // the key is already waiting. With an owner, the wait also ends silently once the owner is
    // gone (a negotiation whose window closed).
    bool StartRealTimeWait(const WaitKey& key, float seconds, std::function<void()> then,
                           std::weak_ptr<const void> owner = {}, bool owned = false);
    bool IsWaiting(const WaitKey& key) const;
    // Ends the wait silently: its `then` never runs.
    void CancelWait(const WaitKey& key);
    // The globe's highlight of a market switched off (after a new agreement).
    void SetCountryHighlightOff(CountryId id);

    // The game ended: no further frames run in this level.
    void StopForGood();
    bool IsStopped() const { return _stopped; }

    // Whoever may write the level's shares outside the day cycle gets them through these (or
    // calls MarkSharesChanged after writing): the next frame then reads every market again.
    LevelState& Level() {
        _sharesStale = true;
        return *_levelState;
    }
    const LevelState& Level() const { return *_levelState; }
    // The calendar the level runs on; nothing before Create.
    TimeManager* Calendar() const { return _timeManager; }
    const std::vector<CountryState>& TargetCountriesStates() const { return _targetCountriesStates; }
    std::vector<CountryState>& TargetCountriesStates() {
        _sharesStale = true;
        return _targetCountriesStates;
    }
    // Shown or computed shares were written outside the day cycle's steps and the calendar's
    // handlers (a tool, a test holding on to a market): the next frame eases every market.
    void MarkSharesChanged() { _sharesStale = true; }
    int CalcOperationsCompleted() const { return _calcOperationsCompleted; }
    bool DayIsChanged() const { return _dayIsChanged; }
    // The shown shares moved in the last frame (they ease towards the computed ones); while
    // they do, the window keeps running frames.
    bool DisplayMoving() const { return _displayMoving; }
    // True while OnStatsChanged is raised for the end of a day cycle (not for a month or year).
    bool DayCycleFinishing() const {
        return _calcOperationsCount > 0 && _calcOperationsCompleted == _calcOperationsCount;
    }

protected:
    void Start() override;
    void Update() override;

private:
    // The calendar's handlers.
    void OnDayChanges();
    void OnWeekChanges();
    void OnMonthChanges();
    void OnYearChanges();

    void WorkQueue(float gameTime);
    void UpdateMarketDisplay(float unscaledDelta);
    void UpdateAllMarketsDisplay(float unscaledDelta);
    void FillCalcOperations();

    // Steps of the day cycle and handler parts specified with the economy.
    void DailyDriftAll();
    void CalcTaxAll();
    void CalcIncomeAll();
    void CalcGlobalMarketShareAll();
    CountryState* HomeMarket(const UserState& user);
    bool CanTrade(const UserState& user, const CountryState& countryState, const UserState* qcMax);
    const CountryData* CountryDataOf(CountryId id) const;

    // Hooks of the rules that come with rivals, perks, news, sanctions and the end of the game
    // (LevelRules.cpp).
    void CalcPerkPrice(UserState& user);
    void CalcEnemy(EnemyState& enemy);
    void TryReleaseNews();
    void ApplyPereodicityEffects(period p);
    void AliveTest();
    void CheckGameOver();
    void ApplyMonthlyTransactionEffects();
    void OnTransactionDone(bool isPurchases, CurrencyType currency);

    LevelViews* _views = nullptr;
    GameManager* _gameManager = nullptr;
    TimeManager* _timeManager = nullptr;
    bool _dayIsChanged = false;
    LevelState* _levelState = nullptr;
    std::shared_ptr<LevelState> _levelHold;
    const FractionData* _fractionData = nullptr;
    const IndustryData* _industryData = nullptr;
    CountryState* _playerCountryState = nullptr;
    const CountryData* _playerCountryData = nullptr;
    std::vector<int> _excludedEffects;
    std::vector<CountryState> _targetCountriesStates;
    std::vector<UserState*> _usersTemp;
    std::vector<UserState*> _usersByPrice;
    std::vector<UserState*> _usersByQuality;
    std::vector<UserState*> _allUsersTmp;
    int _calcOperationsCompleted = 0;
    int _calcOperationsCount = 0;
    float _nextCalcTime = 0.0f;
    const float _calcDelay = 0.1f;
    std::deque<std::function<void()>> _calcOperations;

    GameSpeedState _currentGameSpeed = GameSpeedState::Played;
    int _countriesCount = 0;
    ColorData _playerColor;
    bool _stopped = false;
    bool _displayMoving = true;
    // The shown shares not at rest, in market order, with their targets, as the last pass over
    // every market left them; valid until a step of the day cycle or a calendar handler runs.
    struct EasingShare {
        float* shown;
        float target;
        std::uint32_t market;
        std::uint8_t player;  // 1: the player's entry, first in its market; 2: the player's, further back
    };
    std::vector<EasingShare> _easing;
    bool _sharesStale = true;
    std::array<const CountryData*, 46> _countryDataById{};
    std::vector<engine::Subscription> _subscriptions;

    struct PendingWait {
        WaitKey key;
        std::function<void()> then;
        std::weak_ptr<const void> owner;
        bool owned = false;
        bool cancelled = false;
        bool Live() const { return !cancelled && (!owned || !owner.expired()); }
    };
    static engine::Routine RunRealTimeWait(LevelController* controller, std::shared_ptr<PendingWait> wait,
                                           float seconds);
    void FinishWait(const std::shared_ptr<PendingWait>& wait);
    void StartWait(const WaitKey& key, float seconds, std::function<void()> then, std::weak_ptr<const void> owner,
                   bool owned);
    std::vector<std::shared_ptr<PendingWait>> _waits;
};

// Order of competitors in the market segments. A NaN counts as smaller than every number.
struct UserCompererByPrice {
    static int Compare(const UserState& x, const UserState& y);
    bool operator()(const UserState* x, const UserState* y) const { return Compare(*x, *y) < 0; }
};
struct UserCompererByQuality {
    static int Compare(const UserState& x, const UserState& y);
    bool operator()(const UserState* x, const UserState* y) const { return Compare(*x, *y) < 0; }
};

}  // namespace core
