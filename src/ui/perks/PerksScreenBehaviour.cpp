/*
 * Runs the perk screen: two trees of slots share one pan and zoom view, and one tree is shown at a
 * time. The constructor builds both from their layouts; the tabs switch through Show, which saves
 * the camera of the tree being left and restores that of the tree being entered. Update follows an
 * embedding frame, fits the view again when its size changes, watches the frame rate and calls
 * Refresh, which brings the player's perk states into the slots. Tapping a slot opens its popup on
 * the screen stack.
 */
#include "ui/perks/PerksScreenBehaviour.h"

#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiTweens.h"
#include "state/GameState.h"
#include "ui/perks/CameraPanAndZoom.h"
#include "ui/perks/PerkSlot.h"
#include "ui/perks/PerkTreeLayout.h"
#include "ui/perks/UIPerkPopup.h"

#include <algorithm>
#include <cmath>

namespace gameui {

using namespace engine::ui;

// Adds up the time of consecutive slow frames and returns true once, on the frame where low mode
// begins. One fast frame clears the sum, but does not end a mode already entered.
bool LowFpsWatch::Frame(float dt) {
    // A zero frame time gives infinity, which fails the finite test below and adds nothing to the
    // timer, so such a frame neither clears nor lengthens a slow spell.
    float fps = dt > 0 ? 1.0f / dt : INFINITY;
    // The cast cuts off the fraction, so 23.9 counts as 23 and is slow; 24 is the lowest rate that
    // passes.
    if (std::isfinite(fps) && static_cast<int>(fps) > 23) {
        _lowFpsTimer = 0;
        return false;
    }
    _lowFpsTimer += dt;
    if (!_lowFpsMode && _lowFpsTimer > LIMIT_SECONDS) {
        _lowFpsMode = true;
        return true;
    }
    return false;
}

PerksScreenBehaviour::PerksScreenBehaviour(core::LevelController& level, core::GameManager& manager, bool isScience,
                                           std::function<void()> onBack)
    : Screen("PerkTrees"), _level(level), _manager(manager), _onBack(std::move(onBack)) {
    const Theme& theme = Theme::Current();
    // The backdrop under both trees; it fades in when a tree is shown. It is the costly part of
    // the screen's frame (a full-screen fill), so a device that cannot keep 24 frames a second
    // drops it and the tree stands over the globe.
    _background = Body()->Add<Image>("Background");
    _background->Stretch();
    _background->colorRole = ColorRole::Background;
    _background->gradientTo = ColorRole::Panel;

    // Embedded over the globe, the tree's view is shaded so that its slots, the faint outlines
    // of locked ones and its lines read over a bright market.
    _viewShade = Safe()->Add<Image>("ViewShade");
    _viewShade->colorRole = ColorRole::Background;
    _viewShade->roleOpacity = 0.7f;
    _viewShade->radius = theme.panelRadius;
    _viewShade->Hide();

    _camera = Safe()->Add<CameraPanAndZoom>();
    _camera->Stretch(0, 112 + 2 * theme.space3, 0, 0);
    // The list is static, so the layout pointers taken from it stay valid. Either may be null, in
    // which case BuildTree makes an empty node.
    const auto& trees = ShippedPerkTrees();
    _scienceLayout = FindPerkTree(trees, level.Level().IndustryId, core::PerkCategory::Science);
    _productionLayout = FindPerkTree(trees, level.Level().IndustryId, core::PerkCategory::Production);
    _scienceTree = BuildTree(_scienceLayout, _scienceSlots, "ScienceTree");
    _productionTree = BuildTree(_productionLayout, _productionSlots, "ProductionTree");

    auto* head = _head = Safe()->Add<Row>(Space::S3);
    head->anchorMin = {0, 0};
    head->anchorMax = {1, 0};
    head->pivot = {0.5f, 0};
    head->size = {-2 * theme.space3, 0};
    head->position = {0, theme.space3};
    auto* back = head->Add<Button>("", Button::Style::Ghost, theme.Icon("back"));
    back->name = "Back";
    back->GetLabel()->SetTerm("CommonUI/Menu/Back");
    back->Clicked.Add([this] { OnBack(); });
    _title = head->Add<Label>(TextRole::Title, "", "Title");
    _title->wrap = false;
    _title->autoSize = true;
    _title->flex = 1;
    _scienceTab = head->Add<Button>("", Button::Style::Secondary);
    _scienceTab->name = "ScienceTab";
    _scienceTab->GetLabel()->SetTerm("GameScreen/Perks/Science");
    _scienceTab->Clicked.Add([this] { Show(true); });
    _productionTab = head->Add<Button>("", Button::Style::Secondary);
    _productionTab->name = "ProductionTab";
    _productionTab->GetLabel()->SetTerm("GameScreen/Perks/Production");
    _productionTab->Clicked.Add([this] { Show(false); });

    _isScience = isScience;
    Show(isScience);
}

Node* PerksScreenBehaviour::BuildTree(const PerkTreeLayout* layout, std::vector<PerkSlot*>& slots, const char* name) {
    auto* tree = _camera->Content()->Add<Node>(name);
    tree->Stretch();
    if (!layout) return tree;
    // Added ahead of the slots, so the lines, which run from centre to centre, lie beneath them.
    auto* lines = tree->Add<Node>("Lines");
    lines->Stretch();
    for (const auto& s : layout->slots) {
        const core::PerkData* perk = _manager.GetPerk(s.perk);
        if (!perk) continue;  // a slot without a perk is left out
        auto* slot = tree->Add<PerkSlot>(*perk);
        slot->position = {s.x, s.y};
        slot->Tapped.Add([this](PerkSlot& tapped) { OpenPopup(tapped); });
        slots.push_back(slot);
    }
    auto find = [&](int id) -> PerkSlot* {
        for (auto* s : slots)
            if (s->Perk().Id() == id) return s;
        return nullptr;
    };
    for (const auto& link : layout->links) {
        PerkSlot* from = find(link.from);
        PerkSlot* to = find(link.to);
        // An end may be missing because its slot was left out above; the link is then dropped.
        if (!from || !to) continue;
        glm::vec2 d = to->position - from->position;
        auto* line = lines->Add<Image>("Line");
        line->colorRole = ColorRole::Accent;
        line->roleOpacity = 0.7f;
        // The line is a flat bar held at the middle of its left edge, placed on the first slot,
        // stretched to the distance and turned towards the second. For d = (300, 400) it is 500
        // long and turned by about 53.13 degrees; the factor 57.29578 converts from radians.
        line->pivot = {0, 0.5f};
        line->position = from->position;
        line->size = {std::sqrt(d.x * d.x + d.y * d.y), 6};
        line->rotationDegrees = std::atan2(d.y, d.x) * 57.29578f;
        line->Hide();
        // Kept on the prerequisite's slot, which switches the line on and off. Refresh also
        // follows these entries to find the slots to outline.
        from->perkLines.push_back({to, line});
    }
    return tree;
}

void PerksScreenBehaviour::Show(bool isScience) {
    // Has to come before _isScience changes, since StoreCamera uses that flag to choose where to
    // save. On the first show there is no earlier place to keep.
    if (_shownOnce) StoreCamera();
    _isScience = isScience;
    _scienceTree->SetActive(isScience);
    _productionTree->SetActive(!isScience);
    _title->SetTerm(isScience ? "GameScreen/Perks/ScienceTitle" : "GameScreen/Perks/ProductionTitle");
    _scienceTab->SetStyle(isScience ? Button::Style::Primary : Button::Style::Secondary);
    _productionTab->SetStyle(isScience ? Button::Style::Secondary : Button::Style::Primary);
    const PerkTreeLayout* layout = isScience ? _scienceLayout : _productionLayout;
    glm::vec2 treeSize = layout ? glm::vec2{layout->width, layout->height} : glm::vec2{1920, 1080};
    // FitTo reads the size of the view, so a pending layout is carried out first.
    if (GetCanvas()) GetCanvas()->LayoutNow();
    // The limits must be set before the camera is placed: the starting zoom below is the new
    // minimum, and SetCameraParams clamps to the range.
    _camera->FitTo(treeSize);
    TreeView& view = isScience ? _scienceView : _productionView;
    // A tree without a stored place starts at its middle and zoomed out as far as allowed; a 1920
    // by 1080 tree starts at (960, 540).
    if (!view.stored) {
        view.position = treeSize * 0.5f;
        view.zoom = _camera->minZoom;
        view.stored = true;
    }
    _camera->SetCameraParams(view.position, view.zoom);
    _shownOnce = true;
    Refresh();
    // The backdrop is the first thing a slow device gives up.
    KillTweens(_background);
    // Low mode or an embedding frame keeps the backdrop hidden. Otherwise each call, including one
    // for a new view size, restarts the fade from zero.
    if (_fps.LowFpsMode() || _frame) {
        _background->Hide();
    } else {
        _background->SetAlpha(0);
        TweenFade(_background, 1.0f, 0.5f);
    }
}

void PerksScreenBehaviour::StoreCamera() {
    TreeView& view = _isScience ? _scienceView : _productionView;
    view.position = _camera->CurrentPosition();
    view.zoom = _camera->Zoom();
    view.stored = true;
}

PerkSlot* PerksScreenBehaviour::FindSlot(int perkId) const {
    // Both trees are searched, so a perk in the hidden one is found too.
    for (const auto* list : {&_scienceSlots, &_productionSlots})
        for (auto* s : *list)
            if (s->Perk().Id() == perkId) return s;
    return nullptr;
}

// The slots of the shown tree follow the player's perk states; a blocked slot is outlined
// when a perk that leads to it is shown.
void PerksScreenBehaviour::Refresh() {
    // With no level or player there are no states to read, and the slots keep their last look.
    if (!_level.IsCreated() || !_level.Level().Player) return;
    auto& player = *_level.Level().Player;
    const auto& slots = _isScience ? _scienceSlots : _productionSlots;
    for (auto* slot : slots) {
        const core::PerkState* state = player.FindPerk(slot->Perk().Id());
        // A perk without a saved state counts as blocked. Passing false matters because Update
        // calls this every frame: a forced redraw would restart the tint each time and it would
        // not finish.
        slot->SetState(state ? state->State : core::PerkStateType::Blocked, false);
    }
    // The order of the passes matters: all states first, then the outlines, which depend on the
    // states of the slots leading here, then the lines, which read state and outline at their far
    // ends. If A is purchased and opens a blocked B, B gets its outline and only then does A draw
    // a faint line to it.
    std::vector<PerkSlot*> leadTo;
    for (auto* slot : slots)
        if (slot->State() != core::PerkStateType::Blocked)
            for (auto& line : slot->perkLines) leadTo.push_back(line.Perk);
    for (auto* slot : slots) slot->SetOutlined(std::find(leadTo.begin(), leadTo.end(), slot) != leadTo.end());
    for (auto* slot : slots) slot->UpdateLines();
}

void PerksScreenBehaviour::EmbedIn(std::function<engine::Rect()> frame) {
    // A stored frame is what marks the screen as embedded: Update then follows its rectangle and
    // Show leaves the backdrop hidden.
    _frame = std::move(frame);
    _head->Hide();
    _background->Hide();
    _viewShade->Show();
}

bool PerksScreenBehaviour::Update(float dt) {
    if (_frame) {
        engine::Rect f = _frame();
        engine::Rect safe = Safe()->CanvasRect();
        // The position is taken relative to the safe area that holds both widgets: a frame at x
        // 300 with the safe area at x 40 gives 260.
        glm::vec2 at{f.x - safe.x, f.y - safe.y};
        if (at != _camera->position || glm::vec2{f.w, f.h} != _camera->size) {
            _camera->Place(at.x, at.y, f.w, f.h);
            _viewShade->Place(at.x, at.y, f.w, f.h);
        }
    }
    // The view's zoom range follows the view's size: fit again when it changes (the first
    // layout, a new window shape), keeping the shown tree's place.
    glm::vec2 viewSize{_camera->LocalRect().w, _camera->LocalRect().h};
    // A view without width or height is passed over, so the first fit waits for a real size.
    if (viewSize != _fittedView && viewSize.x > 0 && viewSize.y > 0) {
        bool first = _fittedView.x <= 0;
        _fittedView = viewSize;
        // A camera stored before the first fit came from a view without a real size. Dropping it,
        // and clearing _shownOnce so that Show does not save it again, lets the tree start from
        // its middle.
        if (first) {
            (_isScience ? _scienceView : _productionView).stored = false;
            _shownOnce = false;
        }
        Show(_isScience);
    }
    // True comes back only on the frame that enters low mode, and Show then runs again to hide the
    // backdrop.
    if (_fps.Frame(dt)) Show(_isScience);
    // Reading the states each frame means a purchase shows up without this screen having to be
    // told of it.
    Refresh();
    return false;
}

Screen* PerksScreenBehaviour::OpenPopup(PerkSlot& slot) {
    // A screen that is not on a stack has nowhere to open the popup, so the tap does nothing and
    // the result is null.
    if (!Stack()) return nullptr;
    return Stack()->Open<UIPerkPopup>(_level, _manager, slot);
}

bool PerksScreenBehaviour::OnBack() {
    // Saved before either way out, while _isScience still names the tree on view.
    StoreCamera();
    if (_onBack) {
        _onBack();
        return true;
    }
    return Screen::OnBack();
}

}  // namespace gameui
