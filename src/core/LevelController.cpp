#include "core/LevelController.h"

#include "core/Economy.h"
#include "core/GameManager.h"
#include "core/SafeMath.h"
#include "core/TimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace core {

LevelController::LevelController() = default;
// A pending sanction feedback must not resume on a controller that is gone.
LevelController::~LevelController() { StopAllRoutines(); }

void LevelController::Start() {
    GameManager* gm = GameManager::Instance();
    TimeManager* tm = TimeManager::Instance();
    // Create dereferences the level and its player without a test, so a scene opened without a
    // game is turned off here.
    if (!gm || !tm || !gm->GameState().Level || !gm->GameState().Level->Player) {
        engine::Log::Error("The level scene started without a game to run");
        SetEnabled(false);
        return;
    }
    Create(*gm, *tm, _views);
}

void LevelController::Update() { Frame(); }

void LevelController::Create(GameManager& gameManager, TimeManager& timeManager, LevelViews* views) {
    _gameManager = &gameManager;
    _timeManager = &timeManager;
    _views = views;
    _levelHold = gameManager.GameState().Level;
    _levelState = _levelHold.get();
    _fractionData = gameManager.GetFraction(_levelState->FractionId);
    _industryData = gameManager.GetIndustry(_levelState->IndustryId);
    _countryDataById.fill(nullptr);
    for (const CountryData& c : gameManager.Countries()) {
        auto idx = static_cast<size_t>(c.Id());
        if (idx < _countryDataById.size() && !_countryDataById[idx]) _countryDataById[idx] = &c;
    }

    _playerCountryState = _levelState->FindCountry(_levelState->Player->CountryId);

    const DateEntry& date = _levelState->CurrentDate ? *_levelState->CurrentDate : DateEntry();
    _timeManager->Init(date.Day, date.Month, date.Year, _levelState->DaysFromStart, _levelState->SecondsFromStart);
    if (_views) _views->InitViews(*this);
    LookAtCountry(_levelState->Player->CountryId);

    _subscriptions.clear();
    _subscriptions.emplace_back(_timeManager->OnDayChanges, [this] { OnDayChanges(); });
    _subscriptions.emplace_back(_timeManager->OnWeekChanges, [this] { OnWeekChanges(); });
    _subscriptions.emplace_back(_timeManager->OnMonthChanges, [this] { OnMonthChanges(); });
    _subscriptions.emplace_back(_timeManager->OnYearChanges, [this] { OnYearChanges(); });
    _subscriptions.emplace_back(OnStatsChanged, [this] { UpdatePerkStates(); });

    _levelState->CurrentDate = _timeManager->CurrentDate();
    _targetCountriesStates.clear();
    _targetCountriesStates.reserve(_levelState->Countries.size());
    for (const CountryState& c : _levelState->Countries) _targetCountriesStates.push_back(c.Clone());
    _countriesCount = static_cast<int>(_levelState->Countries.size());
    gameManager.GameState().ResumeGame = true;
    _playerColor = _levelState->Player->Color();
    if (_views) _views->UpdateGlobalMarketRating();
    HighlightCountriesByMarket();
    _allUsersTmp.assign(_levelState->AllUsers().begin(), _levelState->AllUsers().end());
    _sharesStale = true;
    FillCalcOperations();
}

// Queues the twelve steps of a day cycle in the order they must run. The drift is there twice,
// before and after the market shares are computed, so a day applies it two times. AliveTest stands
// last and so judges the income and world shares as the earlier steps have left them.
void LevelController::FillCalcOperations() {
    _calcOperations.clear();
    _calcOperations.push_back([this] { DailyDriftAll(); });
    _calcOperations.push_back([this] { CalcMarketShare(); });
    _calcOperations.push_back([this] { DailyDriftAll(); });
    _calcOperations.push_back([this] { CalcTaxAll(); });
    _calcOperations.push_back([this] { CalcIncomeAll(); });
    _calcOperations.push_back([this] { CalcGlobalMarketShareAll(); });
    _calcOperations.push_back([this] {
        for (UserState* u : _levelState->AllUsers())
            if (u->IsAlive) CalcPerkPrice(*u);
    });
    _calcOperations.push_back([this] {
        for (auto& e : _levelState->Enemies)
            if (e->IsAlive && e->Type != EnemyType::OldCow) CalcEnemy(*e);
    });
    _calcOperations.push_back([this] {
        if (_timeManager->DaysFromStart() > 2) TryReleaseNews();
    });
    _calcOperations.push_back([this] {
        // A counter starting at 0 is raised by 27 cycles and stands at 27; the next cycle then
        // releases an item instead of counting.
        if (_timeManager->DaysFromLastJokeNews > 26)
            ReleaseRandomJokeNews();
        else
            _timeManager->DaysFromLastJokeNews += 1;
    });
    _calcOperations.push_back([this] { ApplyPereodicityEffects(period::Day); });
    _calcOperations.push_back([this] { AliveTest(); });
    _calcOperationsCount = static_cast<int>(_calcOperations.size());
}

void LevelController::Frame() {
    // Without a level, or after StopForGood, a frame does nothing at all.
    if (!_levelState || _stopped) return;
    auto& clock = engine::Clock::Main();
    // The queue runs before the calendar, so a day that begins in this frame gets its first step
    // in a later one.
    WorkQueue(clock.Time());
    CheckGameOver();
    // Uses unscaled time, so shares keep gliding to their targets at the same pace at any game
    // speed, even when paused.
    UpdateMarketDisplay(clock.UnscaledDeltaTime());
    OnMarketRateChanged.Raise();
    // Tests the stop flag again because the calls above may have ended the game; the calendar must
    // not move on after that.
    if (_currentGameSpeed != GameSpeedState::Paused && !_stopped) {
        _timeManager->Calculate();
        _levelState->SecondsFromStart = _timeManager->SecondsFromStart();
    }
}

void LevelController::WorkQueue(float gameTime) {
    if (!_dayIsChanged || !(gameTime > _nextCalcTime)) return;
    _nextCalcTime = gameTime + _calcDelay;
    auto step = std::move(_calcOperations.front());
    _calcOperations.pop_front();
    step();
    _sharesStale = true;
    _calcOperations.push_back(std::move(step));
    _calcOperationsCompleted += 1;
    if (_calcOperationsCompleted == _calcOperationsCount) {
        OnStatsChanged.Raise();
        _levelState->Player->CurrencySales.clear();
        _levelState->Player->CurrencyPurchasing.clear();
        _calcOperationsCompleted = 0;
        _dayIsChanged = false;
    }
}

namespace {
constexpr float SHARE_SNAP = 1e-6f;

// One shown share one frame nearer its computed target.
inline float EaseShare(float rate, float target, float delta) {
    const float step = (target - rate) * delta;
    float eased = target > rate ? std::min(rate + step, target) : std::max(rate + step, target);
    if (target >= 1.0f) eased = 1.0f;
    // Within a millionth of its target a share takes it: the approach is exponential and
    // would otherwise end in subnormal floats, each of which costs hundreds of cycles on every
    // frame for the rest of the game. A millionth shows nowhere.
    if (std::fabs(target - eased) < SHARE_SNAP) eased = target;
    return eased;
}

// A share at its target stays there, whatever the frame time (a target of 1 or more is held at
// 1, which the easing keeps checking).
inline bool AtRest(float rate, float target) { return rate == target && target < 1.0f; }
}  // namespace

// The shown shares ease towards the computed ones on every frame, about 120 times a game day,
// which makes this most of a headless game's cost. Most entries rest at their targets (a rival
// who does not sell in a market), and the shares change only in the day cycle's steps and the
// calendar's handlers: after those (or MarkSharesChanged) one pass reads every market and keeps
// the moving entries in a flat list, and the frames between ease only that list.
void LevelController::UpdateMarketDisplay(float unscaledDelta) {
    if (_sharesStale) {
        UpdateAllMarketsDisplay(unscaledDelta);
        _sharesStale = false;
        return;
    }
    auto& countries = _levelState->Countries;
    bool moved = false;
    size_t keep = 0;
    for (size_t k = 0; k < _easing.size(); ++k) {
        const EasingShare e = _easing[k];
        const float before = *e.shown;
        const float eased = EaseShare(before, e.target, unscaledDelta);
        *e.shown = eased;
        moved |= eased != before;
        if (e.player != 0) {
            // As tested after each entry of the market: the entries before the player's see its
            // old rate, the player's own and the rest its new one.
            CountryState& C = countries[e.market];
            if (!C.WasConquered && (eased > 0.99f || (e.player == 2 && before > 0.99f))) {
                C.WasConquered = true;
                OnCountryConquered.Raise(C.CountryId);
            }
        }
        if (!AtRest(eased, e.target)) _easing[keep++] = e;
    }
    _easing.resize(keep);
    _displayMoving = moved;
}

void LevelController::UpdateAllMarketsDisplay(float unscaledDelta) {
    const CountryId player = _levelState->Player->CountryId;
    auto& countries = _levelState->Countries;
    const size_t count = std::min(static_cast<size_t>(_countriesCount), countries.size());
    bool moved = false;
    _easing.clear();
    for (size_t i = 0; i < count; ++i) {
        CountryState& C = countries[i];
        const CountryState* T = i < _targetCountriesStates.size() ? &_targetCountriesStates[i] : nullptr;
        auto& shares = C.MarketShare;
        // The conquest test only depends on the player's entry; find it once.
        const MarketShare* playerShare = C.FindShare(player);
        // Every entry is moved, even once the ones before it add up to a full market: the weekly
        // erosion hands the player's loss to every other entry, so a market can show more than 1
        // in total, and an entry left out there would keep a share the computed market no longer
        // gives it (a beaten player would go on selling there for years).
        for (size_t j = 0; j < shares.size(); ++j) {
            MarketShare& m = shares[j];
            float target = 0.0f;
            if (T) {
                // The computed market lists the competitors in the same order; look further only
                // when it does not.
                if (j < T->MarketShare.size() && T->MarketShare[j].CountryId == m.CountryId) {
                    target = T->MarketShare[j].Rate;
                } else if (const MarketShare* t = T->FindShare(m.CountryId)) {
                    target = t->Rate;
                }
            }
            const float before = m.Rate;
            m.Rate = EaseShare(m.Rate, target, unscaledDelta);
            moved |= m.Rate != before;
            if (!C.WasConquered && playerShare && playerShare->Rate > 0.99f) {
                C.WasConquered = true;
                OnCountryConquered.Raise(C.CountryId);
            }
            if (!AtRest(m.Rate, target)) {
                const std::uint8_t who = &m != playerShare ? 0 : (j == 0 ? 1 : 2);
                _easing.push_back({&m.Rate, target, static_cast<std::uint32_t>(i), who});
            }
        }
    }
    _displayMoving = moved;
}

// Leaves SelectedGameSpeed alone, so RestoreGameSpeed can go back to the chosen speed after a
// temporary change such as a pause. Listeners hear of the change once the clock already runs at
// the new scale.
void LevelController::SetGameSpeed(GameSpeedState state) {
    _currentGameSpeed = state;
    engine::Clock::Main().SetTimeScale(TimeScaleOf(state));
    OnGameSpeedChanged.Raise(_currentGameSpeed);
}

void LevelController::RestoreGameSpeed() { SetGameSpeed(SelectedGameSpeed); }

void LevelController::StopForGood() {
    _stopped = true;
    // A controller run without a scene has no owner to be disabled on; there the flag alone makes
    // Frame return early.
    if (Owner()) SetEnabled(false);
}

const CountryData* LevelController::PlayerCountryData() {
    // Looked up on demand and kept once found. A faction without countries leaves it null, and the
    // next call tries again.
    if (!_playerCountryData && _fractionData && !_fractionData->Countries().empty())
        _playerCountryData = CountryDataOf(_fractionData->Countries().front());
    return _playerCountryData;
}

const CountryData* LevelController::CountryDataOf(CountryId id) const {
    // A negative id would turn into a huge index, so the one upper bound covers both ends of the
    // range.
    auto idx = static_cast<size_t>(id);
    return idx < _countryDataById.size() ? _countryDataById[idx] : nullptr;
}

void LevelController::LookAtCountry(CountryId id) {
    if (_views) _views->LookAtCountry(id);
}

void LevelController::HighlightCountriesByMarket() {
    if (!_views || !_levelState) return;
    const PlayerState& player = *_levelState->Player;
    for (const CountryState& c : _levelState->Countries) {
        // The home market counts as a trading one even without an agreement. Markets that are
        // neither have their highlight switched off, which also clears one left from an ended
        // agreement.
        bool trades = c.CountryId == player.CountryId ||
                      std::find(player.TradeAgreements.begin(), player.TradeAgreements.end(), c.CountryId) !=
                          player.TradeAgreements.end();
        if (!trades) {
            _views->SetCountryHighlight(c.CountryId, false, ColorData());
            continue;
        }
        const MarketShare* m = c.FindShare(player.CountryId);
        const float r = Clamp01(m ? m->Rate : 0.0f);
        const ColorData& a = _tradingHighlightColor;
        const ColorData& b = _playerHighlightColor;
        // Blends by the player's share: with a red of 0.2 for trading and 0.6 for the player, a
        // share of 0.25 gives 0.3.
        ColorData color(a.R + (b.R - a.R) * r, a.G + (b.G - a.G) * r, a.B + (b.B - a.B) * r, a.A + (b.A - a.A) * r);
        _views->SetCountryHighlight(c.CountryId, true, color);
    }
}

void LevelController::HighlightSelectedCountry(CountryId id) {
    if (!_views) return;
    // The globe selects by the key colour of the market's entry; the content's colour is the
    // competitor's and matches no key.
    if (auto key = _views->KeyColorOf(id)) _views->SelectCountry(*key);
}

void LevelController::OnCountrySelected(bool selected, const ColorData& color) {
    if (!_views || !_levelState) return;
    auto deselect = [&] {
        _views->UnselectCountry();
        _views->ShowGlobalMarketPanel();
    };
    if (!selected) return deselect();
    std::optional<CountryId> picked = _views->FindCountryByKeyColor(color);
    const auto& done = _gameManager->GameState().CompletedTutorials;
    const bool firstTutorial =
        _levelState->FractionId == FractionId::US && std::find(done.begin(), done.end(), 0) == done.end();
    if (firstTutorial) {
        if (!picked || *picked != CountryId::AM) return;
    } else if (!picked) {
        return deselect();
    }
    _views->PlayClickSound();
    _views->SelectCountry(color);
    SelectedCountry = *picked;
    CountryState* state = _levelState->FindCountry(*picked);
    const CountryData* data = CountryDataOf(*picked);
    if (state && data) _views->ShowCountryPanel(*data, *state, CanShowTradeButton(*state));
}

// ---------------------------------------------------------------------------------------------
// Calendar handlers.

void LevelController::OnDayChanges() {
    _sharesStale = true;
    LevelState& level = *_levelState;
    LogData log = level.MakeLog(_timeManager->PrevDate());
    if (level.DayLogs.size() >= LevelState::MAX_DAY_LOGS) level.DayLogs.erase(level.DayLogs.begin());
    level.DayLogs.push_back(log);
    if (!level.StartStateLog || level.StartStateLog->Date.Day == 0)
        level.StartStateLog = std::make_shared<LogData>(log);
    level.DaysFromStart = _timeManager->DaysFromStart();
    engine::Log::Debug("Game day {} played", level.DaysFromStart);
    Economy::DayEndAdjustments(*level.Player, level.Enemies);
    HighlightCountriesByMarket();
    if (_views) _views->UpdateGlobalMarketRating();
    _dayIsChanged = true;
}

void LevelController::OnWeekChanges() {
    _sharesStale = true;
    LevelState& level = *_levelState;
    const float a = _fractionData ? _fractionData->A() : 0.0f;
    const float b = _fractionData ? _fractionData->B() : 0.0f;
    const float nkr = _fractionData ? _fractionData->NeutralKeyRate() : 0.0f;
    if (level.DaysFromStart >= 14 && level.DaysFromStart % 14 == 0) {
        for (UserState* u : level.AllUsers())
            if (u->IsAlive) Economy::BiWeeklyInflationUpdate(*u, a, b, nkr);
    }
    for (UserState* u : level.AllUsers()) Economy::WeeklyProductionAndKeyRate(*u);
    ApplyPereodicityEffects(period::Week);
    WeeklyShareErosion();
}

void LevelController::OnMonthChanges() {
    _sharesStale = true;
    LevelState& level = *_levelState;
    if (level.MonthLogs.size() >= LevelState::MAX_MONTH_LOGS) level.MonthLogs.erase(level.MonthLogs.begin());
    level.MonthLogs.push_back(level.MakeLog(_timeManager->PrevDate()));
    ApplyMonthlyTransactionEffects();
    ApplyPereodicityEffects(period::Month);
    OnStatsChanged.Raise();
}

void LevelController::OnYearChanges() {
    _sharesStale = true;
    ApplyPereodicityEffects(period::Year);
    OnStatsChanged.Raise();
}

// ---------------------------------------------------------------------------------------------
// Economy steps of the day cycle.

CountryState* LevelController::HomeMarket(const UserState& user) { return _levelState->FindCountry(user.CountryId); }

void LevelController::DailyDriftAll() {
    for (UserState* u : _levelState->AllUsers())
        if (u->IsAlive) Economy::DailyDrift(*u);
}

void LevelController::CalcTaxAll() {
    PlayerState& player = *_levelState->Player;
    // The player is taxed whether alive or not, while rivals that have left are skipped.
    // HomeMarket gives null for a competitor whose country is not among the markets.
    Economy::CalcTax(player, HomeMarket(player));
    for (auto& e : _levelState->Enemies)
        if (e->IsAlive) Economy::CalcTax(*e, HomeMarket(*e));
}

void LevelController::CalcIncomeAll() {
    PlayerState& player = *_levelState->Player;
    Economy::CalcIncome(player, _levelState->Countries);
    // The day's income is counted in whole units; see TruncToInt32 for out-of-range values.
    player.AllTimeIncome =
        SaturatingAdd(player.AllTimeIncome, TruncToInt32(player.TB + player.TP + player.TradeIncome));
    for (auto& e : _levelState->Enemies)
        if (e->IsAlive) Economy::CalcIncome(*e, _levelState->Countries);
}

// Passes over competitors that have left, so this step does not refresh their world share.
// AliveTest and DecideGameOver read that share, so it must be computed before they are asked.
void LevelController::CalcGlobalMarketShareAll() {
    for (UserState* u : _levelState->AllUsers())
        if (u->IsAlive) CalcGlobalMarketShare(*u);
}

}  // namespace core
