#pragma once

#include "content/ContentSet.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "state/GameState.h"

#include <functional>
#include <memory>
#include <string>

namespace core {

// Moves between the menu and the level; the application's scene loader (fade, loading screen)
// implements it.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadSceneAsync(const std::string& sceneName, bool fadeOnStart, bool showLoadingScreen,
                                engine::LoadSceneMode loadSceneMode, std::function<void()> onComplete,
                                bool showProgress) = 0;
};

// The application-wide manager: holds the content and the player's saved progress, builds new
// games and changes between the menu and the level. Lives for the whole run.
class GameManager : public engine::Component {
public:
    static constexpr const char* MENU_SCENE_NAME = "Menu";
    static constexpr const char* LEVEL_SCENE_NAME = "Level";
    static constexpr const char* GAME_STATE_KEY = "GameState";

    GameManager();
    ~GameManager() override;

    // The remembered manager, else the one found in the loaded scenes (then remembered).
    static GameManager* Instance();

    // The authored content; set before Init.
    void SetContent(std::shared_ptr<ContentSet> content);
    const std::shared_ptr<ContentSet>& Content() const { return _content; }

    // Reads the saved progress from the stored settings (or makes a fresh one) and brings its
    // faction list up to date with the content. Without a scene loader (tests, tools) the scene
    // changes are left out and only the state changes.
    void Init(SceneLoader* sceneLoader);
    void NewGame(FractionId fractionId, IndustryId industryId, int enemiesAmount);
    void ResumeGame();
    void SaveAndQuit();
    void Restart();
    // Writes the whole GameState under "GameState" in the stored settings and saves them.
    void SaveData();

    const IndustryData* GetIndustry(IndustryId id) const;
    const CountryData* GetCountry(CountryId id) const;
    const FractionData* GetFraction(FractionId id) const;
    const NewsData* GetNews(int newsId) const;
    const PerkData* GetPerk(int perkId) const;
    const CurrencyData* GetCurrency(CurrencyType type) const;

    const std::deque<CountryData>& Countries() const { return _content->Countries; }
    const std::deque<PerkData>& Perks() const { return _content->Perks; }
    const std::deque<NewsData>& News() const { return _content->News; }
    std::deque<EnemyProfileData>& EnemyProfiles() { return _content->EnemyProfiles; }
    core::GameState& GameState() { return *_gameState; }
    const core::GameState& GameState() const { return *_gameState; }
    // Replaces the progress in memory (a loaded save document given on the command line).
    // Init's clean-up (no EU entries, factions up to date with the content) is applied to it.
    void AdoptGameState(std::shared_ptr<core::GameState> state);

    // Where the last damaged saved document was kept, empty when none was found.
    const std::string& DamagedCopy() const { return _damagedCopy; }

    // Makes this the remembered manager (a manager used without a scene).
    void BecomeInstance() { _instance = this; }
    // Forgets the remembered manager (tests).
    static void ResetInstance() { _instance = nullptr; }

protected:
    void Awake() override;

private:
    void BringFractionsUpToDate();
    void KeepDamagedDocumentAside(const std::string& text, const std::string& why);
    // A document from the stored settings, read and checked against the content; nothing, with
    // the reason, when it is refused.
    std::shared_ptr<core::GameState> ReadChecked(const std::string& text, std::string& why) const;
    void LoadScene(const char* name);

    std::shared_ptr<ContentSet> _content = std::make_shared<ContentSet>();
    std::shared_ptr<core::GameState> _gameState = std::make_shared<core::GameState>();
    SceneLoader* _sceneLoader = nullptr;
    std::string _damagedCopy;

    static GameManager* _instance;
};

}  // namespace core
