#pragma once

#include "tutorial/TutorialScripts.h"

#include <memory>
#include <vector>

namespace gameui::game {
class UIGameScreen;
}

namespace tutorial {

// The tutorials of a running level on its game screen: each is enabled while the part of the
// game it teaches is shown (the globe view, a perk tree, the government screen) and disabled
// when the player leaves it; one at a time holds the screen.
class LevelTutorials {
public:
    LevelTutorials(core::GameManager& manager, core::LevelController& level, gameui::game::UIGameScreen& gameScreen,
                   TutorialBaseView& view, TutorialGlobe globe);
    ~LevelTutorials();
    // Once a frame: follows what the game screen shows.
    void Update();
    // Stops every script (the level goes).
    void DisableAll();

    FirstEnterTutorialBehaviour& FirstEnter() { return *_firstEnter; }
    KeyRateTutorialBehaviour& KeyRate() { return *_keyRate; }
    const std::vector<TutorialBehaviourBase*>& All() const { return _all; }

private:
    bool Wanted(const TutorialBehaviourBase* t) const;

    gameui::game::UIGameScreen& _gameScreen;
    TutorialBaseView& _view;
    std::unique_ptr<FirstEnterTutorialBehaviour> _firstEnter;
    std::unique_ptr<PerkTreeTutorialBehaviour> _science;
    std::unique_ptr<PerkTreeTutorialBehaviour> _production;
    std::unique_ptr<GovernmentTutorialBehaviour> _government;
    std::unique_ptr<EndTutorialBehaviour> _end;
    std::unique_ptr<KeyRateTutorialBehaviour> _keyRate;
    std::vector<TutorialBehaviourBase*> _all;
};

}  // namespace tutorial
