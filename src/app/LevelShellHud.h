#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/l10n/Localization.h"

#include <memory>
#include <string>

namespace engine::ui {
class Label;
class Node;
}  // namespace engine::ui

namespace core {
class LevelController;
}

namespace app {

// A thin strip over the level until the game screen exists: the player's country, the date, the
// budget and the world market share, and the game speed. It reads the level and changes nothing.
class LevelShellHud : public engine::Component {
public:
    engine::ui::Node* Root() const { return _root; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    core::LevelController* _level = nullptr;
    engine::ui::Node* _root = nullptr;
    engine::ui::Label* _country = nullptr;
    engine::ui::Label* _date = nullptr;
    engine::ui::Label* _budget = nullptr;
    engine::ui::Label* _share = nullptr;
    engine::ui::Label* _hint = nullptr;
    std::unique_ptr<engine::TextBinding> _hintBinding;
    engine::Subscription _stats;
    std::string _shownDate;
};

}  // namespace app
