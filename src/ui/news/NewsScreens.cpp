/*
 * Builds the news bar and registers named factories that open news and perk screens in a chosen
 * state. Each factory gets a ScreenContext when it runs, opens its screen on one of the context's
 * stacks and returns the screen to show. For popups, helpers first search the level's own data for
 * a fitting sample and fall back to something close, so a view can differ from its description
 * when the level has no match.
 */
#include "ui/news/NewsScreens.h"

#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/ScreenStack.h"
#include "state/GameState.h"
#include "ui/news/UINewsPanel.h"
#include "ui/news/UINewsPopup.h"
#include "ui/news/UINewsScreen.h"
#include "ui/perks/PerkSlot.h"
#include "ui/perks/PerksScreenBehaviour.h"
#include "ui/perks/UIPerkPopup.h"

namespace gameui {

using namespace engine::ui;

// The row is anchored along the parent's bottom edge. Its width is an offset from the parent's, so
// minus twice space3 leaves a margin of space3 on both sides, and the negative y lifts it by the
// same amount. The ticker flexes to take the width that the button leaves.
NewsBarScreen::NewsBarScreen(ScreenContext& c) : Screen("NewsBar") {
    const Theme& theme = Theme::Current();
    auto* row = Safe()->Add<Row>(Space::S2);
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    row->size = {-2 * theme.space3, 0};
    row->position = {0, -theme.space3};
    auto* panel = _ticker = row->Add<UINewsPanel>();
    panel->flex = 1;
    panel->size = {0, 96};
    panel->Init(c.level, c.calendar, c.manager);
    auto* list = row->Add<Button>("", Button::Style::Secondary, theme.Icon("menu"));
    list->name = "News";
    list->GetLabel()->SetTerm("GameScreen/News/Title");
    // The click handler runs long after the constructor, so it copies pointers to the long-lived
    // objects instead of capturing the context. Those objects must outlive the button.
    ScreenStack* stack = &c.screens;
    core::LevelController* level = &c.level;
    core::TimeManager* calendar = &c.calendar;
    core::GameManager* manager = &c.manager;
    list->Clicked.Add([=] { stack->Open<UINewsScreen>(*level, *calendar, *manager)->Show(); });
    // Popups go on the overlay stack, apart from the stack that the news list opens on. The
    // listener belongs to this bar and no gate is passed, so nothing holds popups back.
    UINewsPopup::Init(*this, c.level, &c.overlays);
}

namespace {
// The first released item of the level that opens a popup, or a sample one.
void ShowSamplePopup(ScreenContext& c, UINewsPopup* popup) {
    // Real items come first, taken from the front of the level's list. Jokes and items without a
    // category are passed over, by the same rule that ViewNewsText uses for opensPopup.
    for (const auto& s : c.level.Level().News)
        if (const auto* d = c.manager.GetNews(s.Id);
            d && d->NewsCategory() && d->NewsCategory()->Category() != core::NewsCategory::Joke) {
            popup->Show(*d, s);
            return;
        }
    // With no fitting item released yet, a state is made up for the first fitting content item. It
    // can be a local because Show copies it. If this finds nothing either, the popup stays without
    // text.
    for (const auto& d : c.manager.News())
        if (d.NewsCategory() && d.NewsCategory()->Category() != core::NewsCategory::Joke) {
            core::NewsState s;
            s.Id = d.Id();
            if (c.level.Level().CurrentDate) s.Date = *c.level.Level().CurrentDate;
            popup->Show(d, s);
            return;
        }
}

// What a sample perk popup shows: the buy button as it can be tapped, greyed (open but refused,
// for want of budget), no button for a perk bought, or what opens a locked perk.
enum class PopupLook { Buy, Greyed, Bought, Locked };

// A slot of the shown tree whose popup has that look; else the first open one, else the first.
PerkSlot* SampleSlot(ScreenContext& c, PerksScreenBehaviour* screen, PopupLook look) {
    // Searches in three passes: a slot with the wanted look, then the first accessible one, then
    // the first of all. For Bought on a tree where nothing is bought, the first accessible perk is
    // shown instead. Null comes back only when the tree has no slots.
    core::PlayerOperations ops(c.level, c.manager);
    const auto& slots = screen->Slots(screen->IsScience());
    auto matches = [&](PerkSlot* s) {
        switch (look) {
            case PopupLook::Buy:
                return s->State() == core::PerkStateType::Accessible &&
                       ops.CanBuyPerk(s->Perk().Id()) == core::Refusal::None;
            case PopupLook::Greyed:
                // Any refusal counts as greyed here, whatever its reason.
                return s->State() == core::PerkStateType::Accessible &&
                       ops.CanBuyPerk(s->Perk().Id()) != core::Refusal::None;
            case PopupLook::Bought:
                return s->State() == core::PerkStateType::Purchased;
            case PopupLook::Locked:
                // Locked is judged by how the slot is drawn, unlike the other cases, which ask for
                // the perk's state.
                return s->CurrentLook() == PerkSlot::Look::Outline;
        }
        // No case falls through to here; it covers a value outside the enum.
        return false;
    };
    for (auto* s : slots)
        if (matches(s)) return s;
    for (auto* s : slots)
        if (s->State() == core::PerkStateType::Accessible) return s;
    return slots.empty() ? nullptr : slots.front();
}

// Opens the science tree first, since the popup is made by that screen from one of its slots.
// Without a slot or a popup the tree itself is returned. For the greyed look, a click is sent only
// if Buy is not enabled, so a fallback slot with an enabled Buy is not bought by accident.
Screen* OpenPerkPopup(ScreenContext& c, PopupLook look) {
    auto* screen = c.screens.Open<PerksScreenBehaviour>(c.level, c.manager, true);
    PerkSlot* slot = SampleSlot(c, screen, look);
    if (!slot) return screen;
    Screen* popup = screen->OpenPopup(*slot);
    if (!popup) return screen;
    // The greyed look as the player sees it after tapping Buy: with the reason.
    if (look == PopupLook::Greyed)
        if (auto* buy = dynamic_cast<Button*>(popup->FindPath("Buy")); buy && !buy->IsEnabled()) buy->OnClick({});
    return popup;
}
}  // namespace

void RegisterNewsPerkScreens(GameScreenRegistry& r) {
    // The ticker a few seconds into the run of the last saved item, its line well in view.
    auto openBar = [](ScreenContext& c) {
        auto* bar = c.screens.Open<NewsBarScreen>(c);
        // Five seconds of the default fifteen put the run a third of the way along. Skip does
        // nothing when no item is running.
        if (bar && bar->Ticker()) bar->Ticker()->Skip(5.0f);
        return bar;
    };
    // The factories outlive this function, so they capture openBar by value.
    r.Register("news-ticker", "The news ticker with today's date and the button to the news list",
               [openBar](ScreenContext& c) -> Screen* { return openBar(c); });
    r.Register("news-popup", "A released news item's popup over the ticker", [openBar](ScreenContext& c) -> Screen* {
        openBar(c);
        // The popup is opened directly, not through the bar's listener, which reacts only to items
        // released later. No news sound is played this way.
        auto* popup = c.overlays.Open<UINewsPopup>();
        ShowSamplePopup(c, popup);
        return popup;
    });
    r.Register("news-list", "The list of the level's news, newest on top", [](ScreenContext& c) -> Screen* {
        return c.screens.Open<UINewsScreen>(c.level, c.calendar, c.manager);
    });
    r.Register("perks-science", "The science perk tree of the level's industry", [](ScreenContext& c) -> Screen* {
        return c.screens.Open<PerksScreenBehaviour>(c.level, c.manager, true);
    });
    r.Register("perks-production", "The production perk tree of the level's industry", [](ScreenContext& c) -> Screen* {
        return c.screens.Open<PerksScreenBehaviour>(c.level, c.manager, false);
    });
    r.Register("perk-popup", "The perk popup over the science tree, for a perk the player can buy now",
               [](ScreenContext& c) { return OpenPerkPopup(c, PopupLook::Buy); });
    r.Register("perk-popup-greyed", "The perk popup for an open perk the budget does not cover (greyed Buy)",
               [](ScreenContext& c) { return OpenPerkPopup(c, PopupLook::Greyed); });
    r.Register("perk-popup-bought", "The perk popup for a perk already bought (no Buy)",
               [](ScreenContext& c) { return OpenPerkPopup(c, PopupLook::Bought); });
    r.Register("perk-popup-locked", "The perk popup for a locked perk, with what opens it",
               [](ScreenContext& c) { return OpenPerkPopup(c, PopupLook::Locked); });
}

}  // namespace gameui
