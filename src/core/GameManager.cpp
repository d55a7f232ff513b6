/*
 * Holds the content and the one game state, restores that state from the settings at start, builds
 * new levels and moves between the menu and level scenes. SetContent belongs before Init, because
 * Init checks the saved document against the content and adds the factions and industries it
 * lacks. A refused document is put aside and the backup tried before a new state is begun.
 * NewGame, SaveAndQuit and Restart then change or save this state first and ask for the next scene
 * last.
 */
#include "core/GameManager.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/GameOver.h"
#include "state/SaveCheck.h"
#include "state/SaveDocument.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace core {

GameManager* GameManager::_instance = nullptr;

GameManager::GameManager() = default;

GameManager::~GameManager() {
    // Only the registered manager clears the pointer. A duplicate that is destroyed must not
    // unregister the live one.
    if (_instance == this) _instance = nullptr;
}

void GameManager::Awake() {
    // A scene that brings a second manager loses that one, and the first keeps its state.
    if (_instance && _instance != this) {
        DestroyOwner();
        return;
    }
    _instance = this;
}

GameManager* GameManager::Instance() {
    // Covers calls made before any Awake or Init has registered a manager.
    if (!_instance) _instance = engine::SceneManager::Main().FindObjectOfType<GameManager>();
    return _instance;
}

// Null turns into an empty set, so the other methods can use _content without testing it. A state
// that is already loaded is not checked again.
void GameManager::SetContent(std::shared_ptr<ContentSet> content) {
    _content = content ? std::move(content) : std::make_shared<ContentSet>();
}

void GameManager::Init(SceneLoader* sceneLoader) {
    if (!_instance) _instance = this;
    // The owner has to survive scene changes, since the game state lives in this object while menu
    // and level replace each other.
    if (Owner()) Owner()->DontDestroyOnLoad();
    _sceneLoader = sceneLoader;

    auto& settings = engine::SettingsStore::Main();
    std::shared_ptr<core::GameState> loaded;
    if (settings.HasKey(GAME_STATE_KEY)) {
        const std::string text = settings.GetString(GAME_STATE_KEY);
        std::string why;
        loaded = ReadChecked(text, why);
        if (!loaded) {
            // This removes the stored key, but text is a copy and can still be compared with the
            // backup below.
            KeepDamagedDocumentAside(text, why);
            // The copy saved before the damaged one is tried before anything overwrites it.
            auto backup = settings.BackupString(GAME_STATE_KEY);
            // A backup equal to the refused text would only fail the same checks again.
            if (backup && *backup != text) {
                loaded = ReadChecked(*backup, why);
                if (loaded)
                    engine::Log::Warning("The saved game was restored from the last good copy {}.bak", settings.Path());
                else
                    engine::Log::Error("The last good copy {}.bak is refused as well ({})", settings.Path(), why);
            }
            if (!loaded) engine::Log::Error("A new game state was started");
        }
    }
    if (loaded) {
        AdoptGameState(loaded);
        // A game that had already ended is over: it is never resumed as running (which would
        // end it, and report it, once more).
        auto& state = *_gameState;
        // The order of the tests matters: the level is dereferenced only after the flag and
        // HasLevelInPlay have agreed.
        if (state.ResumeGame && SaveCheck::HasLevelInPlay(state) &&
            DecideGameOver(*state.Level, state.Level->DaysFromStart)) {
            engine::Log::Info("The saved game has ended; it is not resumed");
            // Only the flag is cleared; the finished level stays in the state.
            state.ResumeGame = false;
        }
    } else {
        _gameState = std::make_shared<core::GameState>();
        BringFractionsUpToDate();
    }
}

// Two stages: the text must be readable as a document, and its state must then pass the check
// against the content. On refusal the result is null and why holds the reason; a second call
// overwrites the first reason.
std::shared_ptr<core::GameState> GameManager::ReadChecked(const std::string& text, std::string& why) const {
    auto state = SaveDocument::Read(text, &why);
    if (!state) return nullptr;
    why = SaveCheck::Check(*state, *_content);
    return why.empty() ? state : nullptr;
}

void GameManager::AdoptGameState(std::shared_ptr<core::GameState> state) {
    _gameState = state ? std::move(state) : std::make_shared<core::GameState>();
    // Entries for EU are dropped here and from the level's countries below, before the factions
    // are completed from the content. A state need not have a level, hence the test.
    std::erase_if(_gameState->Fractions, [](const FractionState& s) { return s.FractionId == FractionId::EU; });
    if (_gameState->Level)
        std::erase_if(_gameState->Level->Countries, [](const CountryState& c) { return c.CountryId == CountryId::EU; });
    BringFractionsUpToDate();
}

// Only adds, so saved progress is kept. If the save knows two industries of a faction and the
// content lists three, the third is appended with fresh values.
void GameManager::BringFractionsUpToDate() {
    auto& states = _gameState->Fractions;
    for (const FractionData& data : _content->Fractions) {
        // Searched anew for every faction, because push_back may move the vector and leave older
        // iterators dangling.
        auto it = std::find_if(states.begin(), states.end(),
                               [&](const FractionState& s) { return s.FractionId == data.Id(); });
        if (it == states.end()) {
            FractionState s;
            s.FractionId = data.Id();
            for (IndustryId ind : data.Industries()) s.Industries.push_back({ind});
            states.push_back(std::move(s));
        } else {
            for (IndustryId ind : data.Industries()) {
                bool has = std::any_of(it->Industries.begin(), it->Industries.end(),
                                       [&](const IndustryState& i) { return i.IndustryId == ind; });
                if (!has) it->Industries.push_back({ind});
            }
        }
    }
    // Available factions come first and both groups keep their order. A saved faction that the
    // content does not know counts as unavailable and goes to the back instead of being removed.
    std::stable_partition(states.begin(), states.end(), [&](const FractionState& s) {
        const FractionData* d = _content->GetFraction(s.FractionId);
        return d && d->Available();
    });
}

void GameManager::KeepDamagedDocumentAside(const std::string& text, const std::string& why) {
    // The player's progress is not thrown away: it goes to a file beside the settings (or,
    // without a data folder, to another key of the store), and the game starts afresh.
    char stamp[32] = "unknown-time";
    std::time_t now = std::time(nullptr);
    if (std::tm* tm = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", tm);
    auto& settings = engine::SettingsStore::Main();
    const std::string& dir = engine::Paths::DataDir();
    bool written = false;
    if (!dir.empty()) {
        std::filesystem::path file = std::filesystem::path(dir) / (std::string("GameState.damaged-") + stamp + ".json");
        std::string failure;
        if (engine::WriteFileAtomically(file.string(), text, &failure)) {
            _damagedCopy = file.string();
            written = true;
        } else {
            engine::Log::Error("Could not keep the refused saved game as a file ({})", failure);
        }
    }
    // Reached without a data folder and also when writing the file failed, so either case still
    // leaves a copy in the store.
    if (!written) {
        std::string key = std::string(GAME_STATE_KEY) + ".damaged-" + stamp;
        settings.SetString(key, text);
        _damagedCopy = "stored setting " + key;
    }
    // Deleted only after the text has been put elsewhere. Init relies on the key being free when
    // it goes on to the backup or a new state.
    settings.DeleteKey(GAME_STATE_KEY);
    engine::Log::Error("The saved game was refused ({}); it was kept as {}", why, _damagedCopy);
}

// Works on local objects and touches _gameState only at the end, so an early return leaves the
// previous level and flags as they were.
void GameManager::NewGame(FractionId fractionId, IndustryId industryId, int enemiesAmount) {
    engine::Clock::Main().SetTimeScale(1.0f);
    const FractionData* fraction = GetFraction(fractionId);
    const IndustryData* industry = GetIndustry(industryId);
    // The faction needs at least one country because its first one becomes the player's home
    // further down.
    if (!fraction || !industry || fraction->Countries().empty()) {
        engine::Log::Error("A new game needs a faction and an industry from the content ({} / {})",
                           EnumName(fractionId), EnumName(industryId));
        return;
    }
    // A copy, so shuffling does not reorder the content's own list.
    std::vector<CountryId> candidates = industry->GetEnemies();
    const int n = static_cast<int>(candidates.size());

    engine::Random random = engine::Random::NewUnpredictable();
    {
        // Shuffles by sorting on random keys. Keys may repeat, and equal ones keep the listed
        // order: keys 2, 0, 2 put the second country first, then the first, then the third.
        std::vector<std::pair<int, CountryId>> keyed;
        for (CountryId c : candidates) keyed.emplace_back(random.Range(0, n - 1), c);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (int i = 0; i < n; ++i) candidates[static_cast<size_t>(i)] = keyed[static_cast<size_t>(i)].second;
    }
    std::vector<EnemyProfileData*> profiles;
    {
        std::vector<std::pair<int, EnemyProfileData*>> keyed;
        for (auto& p : _content->EnemyProfiles) keyed.emplace_back(random.NonNegative(), &p);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& k : keyed) profiles.push_back(k.second);
        // CalmLeader, Cow and OldCow go behind all other types, so they are dealt only when the
        // others run out: with five profiles, two of them of these types, three rivals get none.
        // Being stable, the partition keeps the random order inside both groups.
        std::stable_partition(profiles.begin(), profiles.end(), [](EnemyProfileData* p) {
            return p->Type() != EnemyType::CalmLeader && p->Type() != EnemyType::Cow && p->Type() != EnemyType::OldCow;
        });
    }
    // Each rival needs a country and a profile of its own. Five asked for with four countries and
    // six profiles gives four; the shortage is logged and the game starts anyway.
    const int rivals = std::min({enemiesAmount, n, static_cast<int>(profiles.size())});
    if (rivals < enemiesAmount)
        engine::Log::Error("Industry {} offers only {} rivals of the {} asked for", EnumName(industryId), rivals,
                           enemiesAmount);

    // Called once for each competitor, so that each has its own perk states and one's purchase
    // does not show up at another.
    auto perksFor = [&]() {
        std::vector<PerkState> perks;
        for (const PerkData& p : _content->Perks)
            if (p.HasIndustry(industryId)) perks.emplace_back(p.Id(), static_cast<float>(p.Price()));
        return perks;
    };

    std::vector<std::shared_ptr<EnemyState>> enemies;
    for (int i = 0; i < rivals; ++i) {
        CountryId countryId = candidates[static_cast<size_t>(i)];
        EnemyProfileData* profile = profiles[static_cast<size_t>(i)];
        const CountryData* country = GetCountry(countryId);
        auto e = std::make_shared<EnemyState>();
        e->CountryId = countryId;
        e->Type = profile->Type();
        // A country without a content record does not stop the game: the colour keeps its default
        // and unemployment starts at 0.
        if (country) e->CountryColor = country->Color();
        e->QC = profile->QC();
        e->K = 1.0f;
        e->Price = industry->Price() * profile->PriceMultiplier();
        e->InflationCalculated = profile->RandomInflation() ? profile->GetRandomInflation() : profile->Inflation();
        e->Unemployment = country ? country->Unemployment() : 0.0f;
        // One figure of the profile sets both tax rates and the key rate.
        e->CorporateTaxRate = profile->Texes();
        e->IndividualTaxRate = profile->Texes();
        e->KeyRate = profile->Texes();
        e->ProductionFactor = static_cast<float>(profile->ProductionFactor());
        e->Perks = perksFor();
        enemies.push_back(std::move(e));
    }

    // The player starts with the agreements of all member countries of the faction, not just the
    // home country's. A partner shared by two members is listed twice.
    std::vector<CountryId> agreements;
    for (CountryId member : fraction->Countries())
        if (const CountryData* c = GetCountry(member))
            for (CountryId a : c->GetTradeAgreements()) agreements.push_back(a);

    const CountryId home = fraction->Countries().front();
    // The ids of everyone who competes, rivals first and the player's home last. They are handed
    // to every country of the level below and must be read before the enemies are moved into it.
    std::vector<CountryId> ids;
    for (auto& e : enemies) ids.push_back(e->CountryId);
    ids.push_back(home);

    auto level = std::make_shared<LevelState>();
    level->FractionId = fraction->Id();
    level->IndustryId = industryId;
    // The level gets a date of its own, so the running calendar does not change the start date in
    // the content.
    level->CurrentDate = std::make_shared<DateEntry>(industry->StartDate().Clone());

    auto player = std::make_shared<PlayerState>();
    const CountryData* homeData = GetCountry(home);
    player->CountryId = home;
    player->CountryColor = _content->PlayerColor;
    player->K = 1.0f;
    player->QC = industry->QC();
    player->Price = industry->Price();
    player->ProductionFactor = industry->ProductionFactor();
    player->InflationCalculated = industry->Inflation();
    player->Unemployment = homeData ? homeData->Unemployment() : 0.0f;
    player->CorporateTaxRate = industry->TP();
    player->IndividualTaxRate = industry->TB();
    player->Budjet = static_cast<float>(industry->Budget());
    player->KeyRate = industry->KeyRate();
    player->Perks = perksFor();
    player->TradeAgreements = std::move(agreements);

    level->Player = player;
    level->Enemies = std::move(enemies);
    // Every country in the content becomes a market, also those where no competitor is at home.
    for (const CountryData& c : _content->Countries) level->Countries.emplace_back(c.Id(), c.Wealth(), ids);

    // The old level is replaced, and the resume flag cleared, before the scene is asked for, so
    // the level scene cannot start on the previous game.
    _gameState->ResumeGame = false;
    _gameState->Level = level;
    LoadScene(LEVEL_SCENE_NAME);
}

// Leaves the state and its flags as they are; the level to continue must already be in _gameState.
void GameManager::ResumeGame() { LoadScene(LEVEL_SCENE_NAME); }

void GameManager::SaveAndQuit() {
    // Without this the time scale of a paused or sped-up game would carry over into the menu.
    engine::Clock::Main().SetTimeScale(1.0f);
    SaveData();
    LoadScene(MENU_SCENE_NAME);
}

void GameManager::Restart() {
    engine::Clock::Main().SetTimeScale(1.0f);
    _gameState->ResumeGame = false;
    // Set before saving, so the stored document carries the request too. No new level is built
    // here; the way leads through the menu scene.
    _gameState->RestartGame = true;
    SaveData();
    LoadScene(MENU_SCENE_NAME);
}

// Writes the whole state as one document under a single key, replacing the earlier one. It
// dereferences _gameState, so Init must have run.
void GameManager::SaveData() {
    auto& settings = engine::SettingsStore::Main();
    settings.SetString(GAME_STATE_KEY, SaveDocument::Write(*_gameState));
    settings.Save();
}

void GameManager::LoadScene(const char* name) {
    // Without a scene loader nothing is loaded, but the changes the callers made to the state
    // stand.
    if (_sceneLoader) _sceneLoader->LoadSceneAsync(name, true, false, engine::LoadSceneMode::Single, nullptr, false);
}

// These lookups pass straight to the content. Callers should be ready for null, as NewGame is for
// factions, industries and countries.
const IndustryData* GameManager::GetIndustry(IndustryId id) const { return _content->GetIndustry(id); }
const CountryData* GameManager::GetCountry(CountryId id) const { return _content->GetCountry(id); }
const FractionData* GameManager::GetFraction(FractionId id) const { return _content->GetFraction(id); }
const NewsData* GameManager::GetNews(int newsId) const { return _content->GetNews(newsId); }
const PerkData* GameManager::GetPerk(int perkId) const { return _content->GetPerk(perkId); }
const CurrencyData* GameManager::GetCurrency(CurrencyType type) const { return _content->GetCurrency(type); }

}  // namespace core
