#pragma once

#include "tutorial/TutorialBehaviourBase.h"

#include "state/LevelTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Node;
}

namespace tutorial {

// What the first-launch tutorial needs of the globe, handed in by the program (and by tests).
struct TutorialGlobe {
    std::function<float()> PivotYawDegrees;   // the camera pivot's turn about the up axis
    std::function<bool()> IsPanned;           // a finger is turning the globe
    std::function<bool()> IsZooming;          // two fingers are zooming
    std::function<float()> OrthographicSize;  // the globe camera's zoom
    std::function<void(float)> SetOrthographicSize;
    std::function<void(bool)> LockPanning;
    std::function<void(bool)> LockZooming;
    std::function<void()> ResetSelectedColor;  // the selector's pick colour back to normal
};

// Finds an element of the interface by the first of its paths that names one (the screens
// may be the final ones or their placeholders).
engine::ui::Node* FindFirst(engine::ui::Node* root, const std::vector<std::string>& paths);
// The same among the elements that are shown (a screen may keep a hidden copy of what another
// shows in its place).
engine::ui::Node* FindShown(engine::ui::Node* root, const std::vector<std::string>& paths);

// The first game of the United States: turn the globe, zoom in, look at Central America, its
// panel, the trade button and the trading window.
class FirstEnterTutorialBehaviour : public TutorialBehaviourBase {
public:
    FirstEnterTutorialBehaviour(core::GameManager& m, core::LevelController* l, TutorialBaseView* v,
                                engine::ui::Node* gameScreen, TutorialGlobe globe, std::function<void()> showAmPanel);
    int TutorialId() const override;
    bool IsApplicable(const core::GameState& state) const override;
    static constexpr const char* WINDOW_01_DESC_TERM = "Tutorial/FirstEnter/Window01/Desc";
    static constexpr const char* WINDOW_02_DESC_TERM = "Tutorial/FirstEnter/Window02/Desc";
    static constexpr const char* WINDOW_03_DESC_TERM = "Tutorial/FirstEnter/Window03/Desc";
    static constexpr const char* WINDOW_04_DESC_TERM = "Tutorial/FirstEnter/Window04/Desc";
    static constexpr const char* WINDOW_05_DESC_TERM = "Tutorial/FirstEnter/Window05/Desc";
    static constexpr const char* WINDOW_06_DESC_TERM = "Tutorial/FirstEnter/Window06/Desc";
    static constexpr const char* WINDOW_07_DESC_TERM = "Tutorial/FirstEnter/Window07/Desc";
    // The zoom the player must reach, and the turn of the globe that counts as turned.
    static constexpr float ZOOM_TARGET = 0.7f;
    static constexpr float TURN_DEGREES = 5.0f;
    // The step the script is at (for tests and the overlay's check).
    int Step() const { return _step; }

protected:
    engine::Routine Tutorial_Coroutine() override;

private:
    engine::ui::Node* TradeButton() const;
    engine::ui::Node* TradingWindow() const;
    engine::ui::Node* _gameScreen;
    TutorialGlobe _globe;
    std::function<void()> _showAmPanel;
    int _step = 0;
};

// One window over a perk tree, pointing at its title.
class PerkTreeTutorialBehaviour : public TutorialBehaviourBase {
public:
    PerkTreeTutorialBehaviour(core::GameManager& m, core::LevelController* l, TutorialBaseView* v, bool science,
                              engine::ui::Node* screenRoot);
    int TutorialId() const override;
    static constexpr const char* SCIENCE_WINDOW_01_DESC_TERM = "Tutorial/Science/Window01/Desc";
    static constexpr const char* PRODUCTION_WINDOW_01_DESC_TERM = "Tutorial/Production/Window01/Desc";
    // The tree's title shown on the screen under `root`, the element the window points at.
    static engine::ui::Node* PerkTreeTitle(engine::ui::Node* root);

protected:
    engine::Routine Tutorial_Coroutine() override;

private:
    bool _science;
    engine::ui::Node* _root;
};

// A tour of the government screen: taxes, the key rate, the national standard, the central bank.
class GovernmentTutorialBehaviour : public TutorialBehaviourBase {
public:
    GovernmentTutorialBehaviour(core::GameManager& m, core::LevelController* l, TutorialBaseView* v,
                                engine::ui::Node* screenRoot);
    int TutorialId() const override;
    static constexpr const char* WINDOW_01_DESC_TERM = "Tutorial/Government/Window01/Desc";
    static constexpr const char* WINDOW_02_DESC_TERM = "Tutorial/Government/Window02/Desc";
    static constexpr const char* WINDOW_03_DESC_TERM = "Tutorial/Government/Window03/Desc";
    static constexpr const char* WINDOW_04_DESC_TERM = "Tutorial/Government/Window04/Desc";
    static constexpr const char* WINDOW_05_DESC_TERM = "Tutorial/Government/Window05/Desc";

    // A rectangular spotlight on an element of the government screen in `root` (or on the two tax
    // controls together: every path that names one counts).
    static void MaskOn(TutorialBaseView& view, engine::ui::Node* root, const std::vector<std::string>& paths,
                       glm::vec2 offset = {0, 0});

protected:
    engine::Routine Tutorial_Coroutine() override;

private:
    engine::ui::Node* _root;
};

// The closing word, once the science, production and government tutorials are done.
class EndTutorialBehaviour : public TutorialBehaviourBase {
public:
    using TutorialBehaviourBase::TutorialBehaviourBase;
    int TutorialId() const override;
    bool IsApplicable(const core::GameState& state) const override;
    static constexpr const char* WINDOW_01_DESC_TERM = "Tutorial/EndTutorial/Window01/Desc";

protected:
    engine::Routine Tutorial_Coroutine() override;
};

// A hint the first time the player moves the key rate; the game's speed comes back as it was.
class KeyRateTutorialBehaviour : public TutorialBehaviourBase {
public:
    KeyRateTutorialBehaviour(core::GameManager& m, core::LevelController* l, TutorialBaseView* v,
                             engine::ui::Node* screenRoot);
    int TutorialId() const override;
    static constexpr const char* WINDOW_01_DESC_TERM = "Tutorial/FirstChangeKeyrate";
    // Set by the government screen when the key rate moves while this hint is pending.
    bool KeyRateChanged = false;

protected:
    engine::Routine Tutorial_Coroutine() override;

private:
    engine::ui::Node* _root;
    core::GameSpeedState _lastGameSpeedState = core::GameSpeedState::Played;
};

}  // namespace tutorial
