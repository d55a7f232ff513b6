#include "tutorial/LevelTutorials.h"

#include "tutorial/TutorialBaseView.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "ui/game/UIGameScreen.h"

namespace tutorial {

using gameui::game::GameScreenId;

LevelTutorials::LevelTutorials(core::GameManager& manager, core::LevelController& level,
                               gameui::game::UIGameScreen& gameScreen, TutorialBaseView& view, TutorialGlobe globe)
    : _gameScreen(gameScreen), _view(view) {
    auto* screen = &gameScreen;
    auto* m = &manager;
    auto* l = &level;
    auto showAm = [screen, m, l] {
        const core::CountryData* data = m->GetCountry(core::CountryId::AM);
        const core::CountryState* state = l->Level().FindCountry(core::CountryId::AM);
        if (data && state) screen->ShowCountryPanel(*data, *state, true);
    };
    _firstEnter =
        std::make_unique<FirstEnterTutorialBehaviour>(manager, &level, &view, &gameScreen, std::move(globe), showAm);
    _science = std::make_unique<PerkTreeTutorialBehaviour>(manager, &level, &view, true, &gameScreen);
    _production = std::make_unique<PerkTreeTutorialBehaviour>(manager, &level, &view, false, &gameScreen);
    _government = std::make_unique<GovernmentTutorialBehaviour>(manager, &level, &view, &gameScreen);
    _end = std::make_unique<EndTutorialBehaviour>(manager, &level, &view);
    _keyRate = std::make_unique<KeyRateTutorialBehaviour>(manager, &level, &view, &gameScreen);
    _all = {_firstEnter.get(), _science.get(), _production.get(), _government.get(), _end.get(), _keyRate.get()};
}

LevelTutorials::~LevelTutorials() { DisableAll(); }

bool LevelTutorials::Wanted(const TutorialBehaviourBase* t) const {
    const auto& nav = _gameScreen.Navigator();
    const GameScreenId current = nav.Current();
    if (!nav.CanUseUI()) return false;
    if (t == _firstEnter.get()) return current == GameScreenId::Main;
    if (t == _end.get()) return current == GameScreenId::Main;
    if (t == _science.get()) return current == GameScreenId::Perks && nav.IsScienceScreen();
    if (t == _production.get()) return current == GameScreenId::Perks && !nav.IsScienceScreen();
    if (t == _government.get() || t == _keyRate.get()) return current == GameScreenId::Government;
    return false;
}

void LevelTutorials::Update() {
    // The government screen tells of the first key-rate change through the game screen.
    if (_gameScreen.KeyRateTutorial.KeyRateChanged) {
        _gameScreen.KeyRateTutorial.KeyRateChanged = false;
        _keyRate->KeyRateChanged = true;
    }
    const TutorialBehaviourBase* holder = nullptr;
    for (auto* t : _all) {
        if (t->HoldsView()) holder = t;
    }
    for (auto* t : _all) {
        const bool wanted = Wanted(t);
        // The first-launch walk moves between screens itself: it is not stopped by them.
        if (t == _firstEnter.get() && t->IsRunning()) continue;
        if (!wanted && t->Enabled()) t->OnDisable();
        // Another script has the screen: this one waits for its turn.
        if (wanted && !t->Enabled() && (!holder || holder == t)) t->OnEnable();
    }
    // A news popup would sit under the overlay (or cover what a step points at): the news wait
    // for the tutorial to let the screen go.
    _gameScreen.NewsPopups.SetHeld(holder != nullptr);
}

void LevelTutorials::DisableAll() {
    for (auto* t : _all) {
        if (t->Enabled()) t->OnDisable();
    }
}

}  // namespace tutorial
