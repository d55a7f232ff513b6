#include "app/LevelShellHud.h"

#include "app/Helpers.h"
#include "app/ui/UiRoot.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberCulture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"

#include <fmt/format.h>

namespace app {

using namespace engine::ui;
using engine::HAlign;

namespace {
Label* AddText(Node* parent, const char* name, float x, float w, float size, const char* preset,
               HAlign align = HAlign::Left) {
    auto* l = parent->Add<Label>("", name);
    l->Place(x, 0, w, 96);
    l->fontSize = size;
    l->preset = preset;
    l->hAlign = align;
    l->wrap = false;
    return l;
}
}  // namespace

void LevelShellHud::Awake() {
    const Theme& theme = Theme::Default();
    _root = UiRoot::Main().Screens()->Add<Node>("LevelShellHud");
    _root->Stretch();
    auto* bar = _root->Add<Image>("TopBar");
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->size = {-2 * theme.space3, 96};
    bar->position = {0, theme.space3};
    bar->color = theme.panel;
    bar->radius = theme.panelRadius;
    bar->borderWidth = theme.borderWidth;
    bar->borderColor = theme.border;
    bar->shadow = true;
    _country = AddText(bar, "Country", 32, 520, theme.heading, "text");
    _country->font = "bold";
    _date = AddText(bar, "Date", 560, 360, theme.heading, "secondary");
    _budget = AddText(bar, "Budget", 920, 420, theme.heading, "money");
    _share = AddText(bar, "Share", 1340, 480, theme.heading, "good");
    _hint = _root->Add<Label>("", "Hint");
    _hint->anchorMin = _hint->anchorMax = _hint->pivot = {0.5f, 1};
    _hint->size = {1600, 48};
    _hint->position = {0, -theme.space4};
    _hint->fontSize = theme.caption;
    _hint->preset = "secondary";
    _hint->hAlign = HAlign::Center;
    _hintBinding = std::make_unique<engine::TextBinding>("CommonUI/LevelShell/Hint",
                                                         [this](const std::string& t) { _hint->SetText(t); });
}

void LevelShellHud::Start() {
    _level = GetScene() ? GetScene()->FindComponent<core::LevelController>() : nullptr;
    if (_level) _stats = engine::Subscription(_level->OnStatsChanged, [this] { Refresh(); });
    Refresh();
}

void LevelShellHud::Update() {
    // The date changes between day cycles; the rest follows the stats event.
    auto* calendar = core::TimeManager::Instance();
    if (!calendar || !calendar->CurrentDate()) return;
    const auto& d = *calendar->CurrentDate();
    std::string date = engine::Localization::Main().Format(
        "{0} {1} {2}", {std::to_string(d.Day), calendar->GetMonthNameByNumber(d.Month), std::to_string(d.Year)});
    if (date != _shownDate) {
        _shownDate = date;
        _date->SetText(date);
    }
}

void LevelShellHud::Refresh() {
    if (!_level || !_level->IsCreated()) return;
    auto* manager = core::GameManager::Instance();
    if (!manager || !manager->GameState().Level || !manager->GameState().Level->Player) return;
    const auto& player = *manager->GameState().Level->Player;
    auto& l10n = engine::Localization::Main();
    _country->SetText(l10n.Translate(fmt::format("Countries/{}/Title", core::EnumName(player.CountryId))));
    _budget->SetText(l10n.Translate("CommonUI/LevelShell/Budget",
                                    std::vector<std::string>{Helpers::FormatNumber(static_cast<long long>(player.Budjet), Helpers::NUMBER_FORMAT_N0)}));
    _share->SetText(l10n.Translate(
        "CommonUI/LevelShell/Share",
        std::vector<std::string>{FormatWith(player.GlobalMarketShare, Helpers::NUMBER_FORMAT_P1, Helpers::NumProviderInvariant())}));
}

void LevelShellHud::OnDestroy() {
    _stats = engine::Subscription();
    _hintBinding.reset();
    if (_root && _root->Parent()) _root->Parent()->RemoveChild(_root);
    _root = nullptr;
}

}  // namespace app
