/*
 * Assembles the main screen of a level and keeps it in step with the navigation. Build makes the
 * lasting parts once; a button or tab then changes _nav and calls ApplyNavigation, which shows and
 * hides the parts to match. Picking a market sets a target that Update eases towards, until the
 * ranking has folded away and the trade button takes its place. Pauses and the ad reward go
 * through _ops, saving and leaving through _manager. Perk trees, the news list, popups and common
 * windows are screens of their own on the stack and open over this one.
 */
#include "ui/game/UIGameScreen.h"

#include "core/TimeManager.h"
#include "ui/policy/UICentralBankScreen.h"
#include "ui/policy/UIGovernmentScreen.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Toggle.h"
#include "ui/Icons.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/UICountryInfoPanel.h"
#include "ui/game/UIMenuButton.h"
#include "ui/game/UIPlayerStatsPanel.h"
#include "ui/game/UIWindows.h"
#include "ui/menus/MenuAudio.h"
#include "ui/news/UINewsPanel.h"
#include "ui/news/UINewsPopup.h"
#include "ui/news/UINewsScreen.h"
#include "ui/perks/PerksScreenBehaviour.h"
#include "ui/trading/TradingFlow.h"

#include <algorithm>

namespace gameui::game {

using namespace engine::ui;

namespace {
// The time of a full run of the ranking's scale between 1 and 0, in the unit of Update's dt: a dt
// of 0.03 moves the scale by 0.1, so ten such frames fold the panel.
constexpr float RIGHT_PANEL_TWEEN = 0.3f;
// The width of the right-hand column: the country panel, the ranking and the trade button.
constexpr float RIGHT_COLUMN_WIDTH = 600;

// The ranking, the diagram switch and the diagram under the country panel. As tall as its content
// where there is room; where the column is short (a wide phone, a picked market's panel above it,
// the ticker under it) the diagram gives way, down to its minimum, and the ranking keeps every line.
class RankingPanel : public Panel {
public:
    RankingPanel() : Panel(PanelKind::Panel, "RightPanel") {
        raycastTarget = false;
        fitHeight = true;
    }
    // Must be called before the first layout, since the measuring methods use _diagram without a
    // test. The wanted height is kept apart because size.y of the diagram is overwritten whenever
    // the panel is arranged.
    void SetDiagram(UICountryDiagram* diagram, float height) {
        _diagram = diagram;
        _diagramHeight = height;
        _diagram->size.y = height;
    }
    // Puts the wanted height back before measuring. Otherwise a diagram shrunk by an earlier
    // layout would count as the content's natural height, and the panel would not grow again when
    // room returns.
    glm::vec2 Measure(glm::vec2 room) override {
        _diagram->size.y = _diagramHeight;
        return Panel::Measure(room);
    }
    // The natural height less what the diagram can give up: content of 520 with a diagram that
    // wants 200 and needs 140 has a minimum of 460.
    glm::vec2 MinimumSize(glm::vec2 room) override {
        glm::vec2 m = Measure(room);
        m.y -= _diagramHeight - _diagram->MinimumSize(room).y;
        return m;
    }
    // With content of 520 and a wanted diagram of 200, a panel 480 high is 40 short and the
    // diagram gets 160. At 400 it is 120 short, but a diagram that needs 140 stops there and not
    // at 80. Measure resets the diagram's height, so the new one is set after it and before the
    // base class places the children.
    void ArrangeChildren() override {
        // What the content needs over the height given comes off the diagram.
        const float over = Measure({_rect.w, _rect.h}).y - _rect.h;
        const float least = _diagram->MinimumSize({_rect.w, _rect.h}).y;
        _diagram->size.y = std::max(least, _diagramHeight - std::max(0.0f, over));
        Panel::ArrangeChildren();
    }

private:
    UICountryDiagram* _diagram = nullptr;
    float _diagramHeight = 0;
};

Button* MakeButton(Node* parent, const char* name, const std::string& term, const std::string& icon,
                   Button::Style style = Button::Style::Secondary) {
    // An empty icon name passes codepoint 0 and is not looked up. The button is returned so that
    // the caller can add its Clicked handler in the same statement.
    auto* b = parent->Add<Button>("", style, icon.empty() ? 0 : Icons::Codepoint(icon));
    b->name = name;
    if (!term.empty()) b->GetLabel()->SetTerm(term);
    return b;
}
// A button that shows only its icon: its tooltip says what it does.
Button* MakeIconButton(Node* parent, const char* name, const std::string& icon, const std::string& tooltip) {
    auto* b = MakeButton(parent, name, "", icon, Button::Style::Ghost);
    b->SetTooltip(tooltip);
    return b;
}
}  // namespace

UIGameScreen::UIGameScreen(core::LevelController& level, core::GameManager& manager, GameScreenServices services)
    : Screen("Game", Kind::Full), _level(level), _manager(manager), _services(std::move(services)) {
    closeOnBack = false;
    destroyOnClose = false;
    // Made before Build, whose buttons and panels get handlers that call it.
    _ops = std::make_unique<core::PlayerOperations>(level, manager);
    Build();
    // News popups open over the game screen as news are released.
    UINewsPopup::Init(*this, level, nullptr, &NewsPopups);
    Listen(level.OnGameOver, [this](core::GameResultType r) { OnGameOver(r); });
    // The perks line is refreshed only while it is up; ApplyNavigation refreshes it when it comes
    // up, so no change is lost in between.
    Listen(level.OnStatsChanged, [this] {
        if (_nav.Chrome().PerksStat) UpdatePerksStats();
    });
    Listen(level.OnMarketRateChanged, [this] {
        if (_isGlobalDiagram) return;
        // The diagram of the player's home market follows the eased shares only on a new day.
    });
    // The navigation is put on the main screen before ApplyNavigation reads it, and both need the
    // nodes that Build has made.
    _nav.ShowMainScreen();
    ApplyNavigation();
    ShowGlobalMarketPanel();
    UpdateGlobalMarketRating();
    // Set to true so that the click below flips it to false: the level starts with the player's
    // home market, and the caption of the switch is set on the same path as for a real click.
    _isGlobalDiagram = true;
    ClickChangeDiagram();
}

UIGameScreen::~UIGameScreen() = default;

// Runs once, from the constructor. The order of the Add calls is the order of the rows on the
// screen, and some steps depend on earlier ones: Placeholder needs _mainScreen, and the handlers
// of the trading flow use the country panel and the trade button.
void UIGameScreen::Build() {
    auto* background = Body()->Add<Image>("Background");
    background->Stretch();
    background->SetColorRole(ColorRole::Background);
    _background = background;
    _safe = Body()->Add<SafeAreaNode>();
    auto* layout = _safe->Add<Column>(Space::S2, "Layout");
    layout->Stretch();
    layout->padding = Space::S3;
    layout->stretchAcross = true;

    // Along the top: the stats and the time controls.
    auto* top = layout->Add<Row>(Space::S2, "Top");
    top->stretchAcross = true;
    _statsPanel = top->Add<UIPlayerStatsPanel>("Stats");
    _statsPanel->flex = 1;
    _statsPanel->size = {100, 128};
    _statsPanelExtended = top->Add<UIPlayerStatsPanel>("StatsExtended");
    _statsPanelExtended->flex = 1;
    _statsPanelExtended->size = {100, 128};
    _statsPanelExtended->SetPanel(PanelKind::Raised);
    _timePanel = top->Add<UITimeControlPanel>();
    _timePanel->size = {376, 128};
    // Both stats panels are wired alike because ApplyNavigation swaps one for the other; only one
    // of them is active at a time.
    for (UIPlayerStatsPanel* p : {_statsPanel, _statsPanelExtended}) {
        p->Init(_level);
        p->OnDetails = [this] { OpenStatsPopup(); };
    }
    _timePanel->Init(
        _level, [this](core::GameSpeedState s) { _level.SetGameSpeed(s); },
        [this](core::GameSpeedState s) { _ops->SelectGameSpeed(s); });

    // The middle: the back button, the screen shown, the right-hand column.
    auto* middle = layout->Add<Row>(Space::S2, "Middle");
    // The middle row takes the height that the bars above and below leave over.
    middle->flex = 1;
    middle->stretchAcross = false;
    middle->alignAcross = 0.0f;
    auto* left = middle->Add<Column>(Space::S2, "Left");
    left->fitWidth = true;
    _backButton = MakeButton(left, "Back", "GameScreen/Back", "Back", Button::Style::Ghost);
    _backButton->Clicked.Add([this] {
        _nav.Back();
        ApplyNavigation();
    });
    auto* content = middle->Add<Node>("Content");
    content->flex = 1;
    content->size = {100, 700};
    // A bare node that stands for the globe view, so that ApplyNavigation can treat it like the
    // other screens. Placeholder also finds the content area through its parent.
    _mainScreen = content->Add<Node>("MainScreen");
    _mainScreen->Stretch();
    _screens[GameScreenId::Main] = _mainScreen;

    // Without a calendar the two policy screens cannot be made, so placeholders go under the same
    // ids and the navigation works either way.
    if (core::TimeManager* calendar = _level.Calendar()) {
        // The government screen and the central bank in the content area; the navigation pauses
        // the game for the bank and gives the speed back on the way out.
        gameui::UIGovernmentScreen::Options options;
        // Passed as a function and not as a value, so the government screen gets the state of the
        // diagram switch at the time it asks.
        options.isGlobalDiagram = [this] { return _isGlobalDiagram; };
        options.keyRateTutorial = &KeyRateTutorial;
        options.onCentralBankClick = [this] {
            _nav.CentralBankButton();
            ApplyNavigation();
        };
        auto* gov = content->Add<gameui::UIGovernmentScreen>(_level, _manager, *calendar, std::move(options));
        gov->Stretch();
        gov->Hide();
        _screens[GameScreenId::Government] = gov;
        // The game screen's back button leaves the bank.
        auto* bank = content->Add<gameui::UICentralBankScreen>(_level, _manager, *calendar);
        bank->Stretch();
        bank->Hide();
        _screens[GameScreenId::CentralBank] = bank;
    } else {
        _screens[GameScreenId::Government] = Placeholder("GovernmentScreen", "GameScreen/Placeholder/Government");
        _screens[GameScreenId::CentralBank] = Placeholder("CentralBankScreen", "GameScreen/Placeholder/CentralBank");
    }
    auto* perks = Placeholder("PerksScreen", "GameScreen/Placeholder/Perks");
    // The casts here and below rely on Placeholder making "Title" a Label and "Buttons" a Column;
    // a change of type or name there must be followed here.
    _perksTitle = static_cast<Label*>(perks->FindPath("Title"));
    // A bar at the top of the content area; the trees fill the rest.
    perks->anchorMin = {0, 0};
    perks->anchorMax = {1, 0};
    perks->pivot = {0.5f, 0};
    perks->size = {0, 0};
    perks->position = {0, 0};
    perks->FindPath("Desc")->Hide();
    static_cast<Column*>(perks->FindPath("Buttons"))->alignAcross = 0.0f;
    _screens[GameScreenId::Perks] = perks;
    // The perks statistic line with its information button.
    auto* stat = perks->FindPath("Buttons")->Add<Row>(Space::S1, "PerksStat");
    _perksStat = stat;
    _perksStatIcon = stat->Add<Label>(TextRole::None, "", "Icon");
    _perksStatIcon->font = "icons";
    _perksStatIcon->markup = false;
    _perksStatIcon->fontSize = 40;
    _perksStatIcon->size = {48, 48};
    _perksStatCaption = stat->Add<Label>(TextRole::Label, "", "Caption");
    _perksStatCaption->wrap = false;
    _perksStatCaption->autoSize = true;
    _perksStatValue = stat->Add<Label>(TextRole::Number, "", "Value");
    _perksStatValue->wrap = false;
    MakeIconButton(stat, "Info", "Info", "CommonUI/Info")->Clicked.Add([this] { OpenPerksInfo(); });
    auto* news = Placeholder("NewsScreen", "GameScreen/Placeholder/News");
    MakeButton(news->FindPath("Buttons"), "Settings", "GameScreen/SettingsButton", "Settings")->Clicked.Add([this] {
        _nav.SettingsFromNews();
        ApplyNavigation();
    });
    _screens[GameScreenId::News] = news;

    // The in-game settings: the music and sound switches (stored with the game), new game and
    // save and quit through the game manager.
    auto* settings = content->Add<Panel>(PanelKind::Window, "SettingsScreen");
    settings->Anchor(0.5f, 0.5f, 900, 0);
    settings->fitHeight = true;
    auto* scol = settings->Add<Column>(Space::S2, "Content");
    scol->Stretch();
    scol->padding = Space::Padding;
    scol->stretchAcross = true;
    auto* shead = scol->Add<Row>(Space::S2, "Head");
    auto* stitle = shead->Add<Label>(TextRole::Title, "", "Title");
    stitle->SetTerm("GameScreen/Settings/Title");
    stitle->flex = 1;
    MakeIconButton(shead, "Close", "Close", "GameScreen/Settings/Close")->Clicked.Add([this] {
        _nav.SettingsClosed();
        ApplyNavigation();
    });
    _musicToggle = scol->Add<Toggle>("");
    _musicToggle->name = "Music";
    _musicToggle->GetLabel()->SetTerm("GameScreen/Settings/Music");
    // Set before the handler is added, so showing the stored choice does not switch the music or
    // write a save. The sound toggle below follows the same order.
    _musicToggle->SetOn(_manager.GameState().MusicIsOn, false);
    // The flag is stored before SaveData runs, so the save holds the new choice.
    _musicToggle->ValueChanged.Add([this](bool on) {
        SwitchMusic(on);
        _manager.GameState().MusicIsOn = on;
        _manager.SaveData();
    });
    _soundToggle = scol->Add<Toggle>("");
    _soundToggle->name = "Sound";
    _soundToggle->GetLabel()->SetTerm("GameScreen/Settings/Sound");
    _soundToggle->SetOn(_manager.GameState().SoundIsOn, false);
    _soundToggle->ValueChanged.Add([this](bool on) {
        SwitchSound(on);
        _manager.GameState().SoundIsOn = on;
        _manager.SaveData();
    });
    auto* sbuttons = scol->Add<Row>(Space::S2, "Buttons");
    sbuttons->justify = 1.0f;
    MakeButton(sbuttons, "SaveQuit", "GameScreen/Settings/SaveQuit", "Save")->Clicked.Add([this] {
        // Running tweens are stopped first, so that none goes on working on the level that is
        // about to be left.
        engine::TweenManager::Main().KillAll();
        _manager.SaveAndQuit();
    });
    MakeButton(sbuttons, "NewGame", "GameScreen/Settings/NewGame", "NewGame", Button::Style::Primary)
        ->Clicked.Add([this] {
            engine::TweenManager::Main().KillAll();
            // The speed is given back before the restart, while the level that _ops works on is
            // still the current one.
            _ops->RestoreGameSpeed();
            _manager.Restart();
        });
    _screens[GameScreenId::Settings] = settings;

    // The right-hand column of the globe view.
    auto* right = middle->Add<Column>(Space::S2, "Right");
    _rightColumn = right;
    right->size = {RIGHT_COLUMN_WIDTH, 0};
    right->stretchAcross = true;
    _countryPanel = right->Add<UICountryInfoPanel>();
    _countryPanel->size = {RIGHT_COLUMN_WIDTH, 0};
    _countryPanel->fitHeight = true;
    _countryPanel->Init(_level);
    _countryPanel->Clicked.Add([this] { OpenCountryWindow(); });
    // Kept under its own type for SetDiagram, which must be called once the diagram exists;
    // _rightPanel is the pointer the rest of the screen uses.
    auto* rankingPanel = right->Add<RankingPanel>();
    _rightPanel = rankingPanel;
    _rightPanel->size = {RIGHT_COLUMN_WIDTH, 0};
    auto* rcol = _rightPanel->Add<Column>(Space::S1, "Content");
    rcol->Stretch();
    rcol->padding = Space::S2;
    rcol->stretchAcross = true;
    auto* rtitle = rcol->Add<Label>(TextRole::Label, "", "RankingTitle");
    rtitle->SetTerm("GameScreen/Ranking/Title");
    rtitle->colorRole = ColorRole::TextSecondary;
    rtitle->wrap = false;
    rtitle->autoSize = true;
    _ranking = rcol->Add<Label>(TextRole::Body, "", "Ranking");
    _ranking->fitHeight = true;
    _diagramSwitch = MakeButton(rcol, "DiagramSwitch", "", "DiagramSwitch", Button::Style::Ghost);
    _diagramSwitch->Clicked.Add([this] { ClickChangeDiagram(); });
    _diagram = rcol->Add<UICountryDiagram>();
    // The height of 0 is replaced by SetDiagram on the next line, which hands the full pie size to
    // the panel as the wanted height.
    _diagram->size = {RIGHT_COLUMN_WIDTH, 0};
    rankingPanel->SetDiagram(_diagram, UIRadialDiagram::PIE_SIZE);
    _diagram->Init(_level);
    _tradeButton = MakeButton(right, "Trade", "CommonUI/CountryPopup/TradeButton", "Trade", Button::Style::Primary);
    // Starts hidden: Update shows it after a market that allows trading was picked and the ranking
    // has folded.
    _tradeButton->Hide();
    _tradeButton->Clicked.Add([this] { OpenTrading(); });
    // The trading, country and sanctions windows open over this screen and go with it.
    _trading = Add<TradingFlow>(_level, _manager);
    // OpenTrading and OpenCountryWindow switch the country selector off, and these two handlers
    // switch it on again. A new way of closing the windows must end in one of them, or markets
    // could no longer be picked on the globe.
    _trading->OnCountryWindowClosed = [this] { EnableCountrySelector(true); };
    _trading->OnTradeWindowClosed = [this](bool offered, core::CountryId id) {
        EnableCountrySelector(true);
        // Over the country window, the picked market's panel keeps what the window shows.
        ShowHideRightPanel(_manager.GetCountry(id), offered);
    };

    // The news ticker above the footer tabs.
    if (core::TimeManager* calendar = _level.Calendar()) {
        // Exists only with a calendar, so other code has to test _ticker before using it.
        _ticker = layout->Add<UINewsPanel>();
        _ticker->size = {0, 80};
        _ticker->Init(_level, *calendar, _manager);
    }
    // The footer: the tab bar when it is up, then the row of buttons.
    _footerTabs = layout->Add<Row>(Space::S2, "Footer");
    static_cast<Row*>(_footerTabs)->justify = 0.5f;
    _governmentTab = _footerTabs->Add<UITabButton>("Government", "GameScreen/Tabs/Government", "Tab/Government");
    _productionTab = _footerTabs->Add<UITabButton>("Production", "GameScreen/Tabs/Production", "Tab/Production");
    _scienceTab = _footerTabs->Add<UITabButton>("Science", "GameScreen/Tabs/Science", "Tab/Science");
    // The pattern of each tab and footer button: tell _nav first, then let ApplyNavigation bring
    // the nodes in line with it.
    _governmentTab->OnClick = [this] {
        _nav.GovernmentTab();
        ApplyNavigation();
    };
    _productionTab->OnClick = [this] {
        _nav.ProductionTab();
        ApplyNavigation();
    };
    _scienceTab->OnClick = [this] {
        _nav.ScienceTab();
        ApplyNavigation();
    };
    auto* bottom = layout->Add<Row>(Space::S2, "Bottom");
    _footerBG = bottom;
    MakeButton(bottom, "GovernmentMain", "GameScreen/Tabs/Government", "Tab/Government")->Clicked.Add([this] {
        _nav.GovernmentMainButton();
        ApplyNavigation();
    });
    MakeButton(bottom, "Upgrade", "GameScreen/Upgrade", "Upgrade")->Clicked.Add([this] {
        _nav.UpgradeButton();
        ApplyNavigation();
    });
    // Takes up the free width, which pushes the ad, news and settings buttons to the right end.
    bottom->Add<Spacer>();
    _adButton = MakeButton(bottom, "RewardedAd", "GameScreen/RewardedAd/Button", "RewardedAd", Button::Style::Primary);
    _adButton->Hide();
    _adButton->Clicked.Add([this] { OpenRewardOffer(); });
    MakeButton(bottom, "News", "GameScreen/NewsButton", "News")->Clicked.Add([this] {
        _nav.NewsButton();
        ApplyNavigation();
    });
    MakeButton(bottom, "Settings", "GameScreen/SettingsButton", "Settings")->Clicked.Add([this] {
        _nav.SettingsButton();
        ApplyNavigation();
    });
}

// Makes a hidden window in the content area with the children "Title", "Desc" and "Buttons".
// Callers find them by these names and add their own controls to "Buttons". The caller must also
// enter the result in _screens, or the navigation would not show it.
Node* UIGameScreen::Placeholder(const char* name, const char* titleTerm) {
    Node* content = _mainScreen->Parent();
    auto* p = content->Add<Panel>(PanelKind::Window, name);
    p->Anchor(0.5f, 0.5f, 1000, 0);
    p->fitHeight = true;
    auto* col = p->Add<Column>(Space::S3, "Content");
    col->Stretch();
    col->padding = Space::Padding;
    col->stretchAcross = true;
    auto* title = col->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm(titleTerm);
    title->autoSize = true;
    title->wrap = false;
    auto* desc = col->Add<Label>(TextRole::Body, "", "Desc");
    desc->SetTerm("GameScreen/Placeholder/Desc");
    desc->colorRole = ColorRole::TextSecondary;
    auto* buttons = col->Add<Column>(Space::S2, "Buttons");
    buttons->stretchAcross = false;
    buttons->alignAcross = 0.0f;
    p->Hide();
    return p;
}

// Sets the visibility of the parts from _nav alone, so it can be called again at any time with the
// same result. The stack is tested because the constructor calls this too, when the screen may not
// be on a stack yet. Leaving the perks screen also closes the trees, which lie on the stack and
// would otherwise stay over the next screen.
void UIGameScreen::ApplyNavigation() {
    for (auto& [id, node] : _screens) node->SetActive(id == _nav.Current());
    // The trees go with the perks screen.
    if (_nav.Current() != GameScreenId::Perks && Stack())
        if (auto* trees = Stack()->FindScreen("PerkTrees"); trees && trees->IsOpen()) trees->Close();
    // The ticker runs on the globe view.
    if (_ticker) _ticker->SetActive(_nav.Current() == GameScreenId::Main);
    const ScreenChrome& c = _nav.Chrome();
    _backButton->SetActive(c.Extended);
    // The country panel, the ranking and the trade button belong to the globe view.
    _rightColumn->SetActive(_nav.Current() == GameScreenId::Main);
    // Opposite conditions, so the wide and the plain form of the stats share one place in the top
    // row.
    _statsPanelExtended->SetActive(c.Extended);
    _statsPanel->SetActive(!c.Extended);
    _background->SetActive(c.Background);
    _perksStat->SetActive(c.PerksStat);
    _footerTabs->SetActive(_nav.FooterTabsShown());
    const FooterTab sel = _nav.Selected();
    // A selection that is none of the three tabs unselects them all.
    for (auto [tab, button] :
         {std::pair{FooterTab::Government, _governmentTab}, std::pair{FooterTab::Production, _productionTab},
          std::pair{FooterTab::Science, _scienceTab}})
        sel == tab ? button->Select() : button->Unselect();
    if (c.PerksStat) UpdatePerksStats();
    MarkDirty();
}

void UIGameScreen::UpdatePerksStats() {
    // Needs a player in the level. Production and science share this line, and the navigation
    // tells which of the two is counted.
    const PerksStatView v = MakePerksStatView(*_level.Level().Player, _nav.IsScienceScreen());
    _perksStatCaption->SetTerm(v.CaptionTerm);
    _perksStatIcon->SetText(Icons::Glyph(v.IconName));
    _perksStatValue->SetText(v.Value);
    _perksTitle->SetTerm(_nav.IsScienceScreen() ? "GameScreen/Tabs/Science" : "GameScreen/Tabs/Production");
}

void UIGameScreen::ShowCountryPanel(const core::CountryData& data, const core::CountryState& state,
                                    bool enableTradeButton) {
    // Picking the market whose panel already shows opens its country window.
    const bool again = _countryPanel->Country() == data.Id();
    // The comparison above has to come before this call, which makes data the shown country. With
    // the world form up Country() is empty and equals no id, so the first pick of a market just
    // fills the panel and the second opens its window.
    _countryPanel->ShowCountry(_level, data, state);
    if (again) OpenCountryWindow();
    ShowHideRightPanel(&data, enableTradeButton);
}

// Folds out the ranking, drops the market to trade with and puts the country panel back into its
// world form.
void UIGameScreen::ShowGlobalMarketPanel() {
    ShowHideRightPanel(nullptr, false);
    _countryPanel->ShowGlobal();
}

void UIGameScreen::ShowHideRightPanel(const core::CountryData* country, bool enableTradeButton) {
    // A new call replaces the running tween from where it is.
    if (enableTradeButton && country) {
        // The caption depends on the player's QC against the least the country asks for, as they
        // are at the moment of the pick; it is not refreshed later.
        const TermText caption = TradeButtonCaption(_level.Level().Player->QC, country->QCMin());
        _tradeButton->GetLabel()->SetTerm(caption.Term, caption.Args);
        _tradeCountry = country->Id();
        _rightPanelTarget = 0.0f;
        // Asks Update to show the button once the scale reaches 0. If the ranking is folded
        // already, that happens on the next update.
        _tradePending = true;
    } else {
        // The button goes at once and the pending flag with it, so a fold that was under way
        // cannot bring the button back. The cleared country makes OpenTrading return early.
        _tradeButton->Hide();
        _tradeCountry.reset();
        _tradePending = false;
        // Shown before it grows, since Update hides the panel at the end of a fold and a hidden
        // panel would not show its scale rising.
        _rightPanel->Show();
        _rightPanelTarget = 1.0f;
    }
}

// Still false while the ranking is folding, because the button appears only at the end of the
// fold.
bool UIGameScreen::TradeButtonShown() const { return _tradeButton->ActiveSelf(); }

void UIGameScreen::UpdateGlobalMarketRating() {
    // The text ends in a break of four characters, which is cut below: "A<br>B<br>" becomes
    // "A<br>B". The length is tested first, so an empty ranking passes through unchanged.
    std::string text = RankingText(GlobalMarketRanking(_level.Level()), engine::Localization::Main());
    // The last line's break would only add an empty line under the ranking.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, "<br>") == 0) text.resize(text.size() - 4);
    _ranking->SetText(text);
}

void UIGameScreen::ClickChangeDiagram() {
    // Flipped first, so that the caption and the diagram below both follow the new state.
    _isGlobalDiagram = !_isGlobalDiagram;
    _diagramSwitch->GetLabel()->SetTerm(DiagramSwitchTerm(_isGlobalDiagram));
    if (_isGlobalDiagram) {
        _diagram->ShowGlobalMarketDiagram();
    } else if (const core::CountryState* home = _level.Level().FindCountry(_level.Level().Player->CountryId)) {
        // Reached only if the level has the player's home country; otherwise the caption changes
        // and the diagram stays as it was.
        _diagram->ShowCountryDiagram(*home, 3);
    }
}

void UIGameScreen::OpenPerksInfo() {
    // Taken from the same source as the perks line, so the explanation fits the figure that the
    // line shows.
    const PerksStatView v = MakePerksStatView(*_level.Level().Player, _nav.IsScienceScreen());
    Window("InfoWindow")->Show(v.InfoTitleTerm, v.InfoDescTerm, nullptr, [] {});
}

// Accepting the offer starts the advertisement, and the reward is given only when its callback
// reports success. The button is hidden after that until Update finds another advertisement ready.
void UIGameScreen::OpenRewardOffer() {
    UICommonWindow* window = Window("RewardedAdWindow");
    window->Show(
        "GameScreen/RewardedAd/Button", "GameScreen/RewardedAd/Offer",
        [this, window] {
            if (!_services.ShowRewardedAd) return;
            _services.ShowRewardedAd([this, window](bool success) {
                if (success) {
                    _ops->GrantAdReward();
                    _adButton->Hide();
                    // The grant changes the player's state outside the normal cycle, so the
                    // listeners are told at once.
                    _level.ForceUpdateStats();
                }
                // The callback may come after the window has gone. The stored pointer is therefore
                // only compared with what the stack finds under that name, and it is used when the
                // two are the same.
                if (Stack()->FindScreen("RewardedAdWindow") == window) window->Close();
            });
        },
        [] {});
}

void UIGameScreen::OpenStatsPopup() {
    // A second tap on the stats must not open a second popup over the first.
    if (Stack()->FindScreen("StatsPopup")) return;
    // The game is paused before the popup opens; the callback handed to the popup sets the speed
    // to Played.
    _ops->PauseForScreen();
    Stack()->Open<UIStatsPopup>(_level, [this] { _ops->SetGameSpeed(core::GameSpeedState::Played); });
}

void UIGameScreen::OpenTrading() {
    // No market is set after the ranking has come back, and then there is nothing to trade with.
    if (!_tradeCountry) return;
    EnableCountrySelector(false);
    // The button comes back through OnTradeWindowClosed, which calls ShowHideRightPanel with the
    // offered flag.
    _tradeButton->Hide();
    _trading->OpenTrading(*_tradeCountry);
}

void UIGameScreen::OpenCountryWindow() {
    const std::optional<core::CountryId> id = _countryPanel->Country();
    // The world form has no window to open. The test stands before the selector is switched off,
    // because without a window nothing would switch it on again.
    if (!id || !Stack()) return;
    EnableCountrySelector(false);
    _trading->OpenCountry(*id);
}

void UIGameScreen::OnGameOver(core::GameResultType result) {
    // The navigation is told first, so the result popup opens over a screen that already knows the
    // game has ended.
    _nav.GameOver();
    if (Stack()) Stack()->Open<UIResultPopup>(_level, _manager)->ShowResult(result);
}

bool UIGameScreen::Update(float dt) {
    bool moving = false;
    // The scale moves in a straight line and is clamped to the target, so it ends exactly on it
    // and this test turns false. From 1 towards 0 with a dt of 0.15 it goes to 0.5 and then to 0.
    // A target changed halfway turns the movement round from the current scale.
    if (_rightPanelScale != _rightPanelTarget) {
        const float step = dt / RIGHT_PANEL_TWEEN;
        _rightPanelScale = _rightPanelTarget < _rightPanelScale ? std::max(_rightPanelTarget, _rightPanelScale - step)
                                                                : std::min(_rightPanelTarget, _rightPanelScale + step);
        _rightPanel->SetScale({1.0f, _rightPanelScale});
        moving = true;
    }
    // Tested after the step, so the button takes the place of the panel in the same update in
    // which the fold ends.
    if (_tradePending && _rightPanelScale <= 0.0f) {
        _tradePending = false;
        _rightPanel->Hide();
        _tradeButton->Show();
    }
    // The reward offer appears once an advertisement is ready.
    if (!_adButton->ActiveSelf() && _services.RewardedAdReady && _services.RewardedAdReady()) _adButton->Show();
    return moving;
}

bool UIGameScreen::OnBack() {
    // The main screen has nothing to go back to, so the player is asked whether to save and quit.
    // Both paths return true: the key is handled here in either case.
    if (_nav.Current() == GameScreenId::Main) {
        Window("LeaveWindow")
            ->Show(
                "GameScreen/Settings/SaveQuit", "GameScreen/LeaveGame/Desc", [this] { _manager.SaveAndQuit(); }, [] {});
        return true;
    }
    // Settings have their own way out, as they can be reached from the news as well as from the
    // footer. News goes straight to the main screen, and the rest takes one step back.
    switch (_nav.Current()) {
        case GameScreenId::Settings:
            _nav.SettingsClosed();
            break;
        case GameScreenId::News:
            _nav.ShowMainScreen();
            break;
        default:
            _nav.Back();
            break;
    }
    ApplyNavigation();
    return true;
}

// Opens a window on each call and needs a stack, which it does not test.
UICommonWindow* UIGameScreen::Window(const char* name) { return Stack()->Open<UICommonWindow>(name); }

void UIGameScreen::PauseForScreen() { _ops->PauseForScreen(); }
void UIGameScreen::RestoreGameSpeed() { _ops->RestoreGameSpeed(); }
void UIGameScreen::EnableCountrySelector(bool enabled) {
    // The service functions are optional; an empty one makes the call do nothing.
    if (_services.EnableCountrySelector) _services.EnableCountrySelector(enabled);
}
void UIGameScreen::ShowPlanetActors(bool show) {
    if (_services.ShowPlanetActors) _services.ShowPlanetActors(show);
}
void UIGameScreen::SaveGame() { _manager.SaveData(); }
// The perk trees open over the game screen; their back leaves them as the game screen's would.
void UIGameScreen::ShowPerkScreen(bool isScience) {
    UpdatePerksStats();
    if (!Stack()) return;
    // Switching between the two trees reuses the open screen, so only one "PerkTrees" is on the
    // stack. The cast gives null for a missing screen too, which leads on to opening a new one.
    if (auto* open = dynamic_cast<PerksScreenBehaviour*>(Stack()->FindScreen("PerkTrees")); open && open->IsOpen()) {
        open->Show(isScience);
        return;
    }
    // The trees fill the content area below the perks bar; the footer tabs switch them.
    auto* trees = Stack()->Open<PerksScreenBehaviour>(_level, _manager, isScience, [this] {
        _nav.Back();
        ApplyNavigation();
    });
    Node* bar = _screens[GameScreenId::Perks];
    Node* content = bar->Parent();
    // A function and not a fixed rectangle, so the area can be worked out anew from where the bar
    // and the tabs are. With the bar ending at 300, a gap of 16, the content ending at 850 and the
    // tabs starting at 900, the trees reach from 316 to 884, a height of 568.
    trees->EmbedIn([this, bar, content] {
        engine::Rect c = content->CanvasRect();
        float top = bar->CanvasRect().Bottom() + Theme::Current().space2;
        // Down to the footer tabs, which stay up under a tree (the content area may end higher).
        float bottom = c.Bottom();
        if (_footerTabs && _footerTabs->ActiveInHierarchy())
            bottom = std::max(bottom, _footerTabs->CanvasRect().y - Theme::Current().space2);
        // A bar that reaches below the bottom edge gives a height of 0 and not a negative one.
        return engine::Rect{c.x, top, c.w, std::max(bottom - top, 0.0f)};
    });
}

// The news list lives as long as the game screen (it keeps its rows from the level's start) and
// opens over it.
void UIGameScreen::ShowNewsList() {
    if (!EnsureNewsList()) return;
    // The body is hidden while the list is up, and the leave function in EnsureNewsList shows it
    // again. A new way out of the list has to do the same, or the game screen would stay empty.
    Body()->Hide();
    if (!_newsList->IsOpen()) _newsList->Open();
    _newsList->Show();
}

// The news list is made at its first opening (a screen cannot join the stack while the canvas
// updates it) and kept, closed, for the rest of the level, so it keeps the news released since.
bool UIGameScreen::EnsureNewsList() {
    if (_newsList) return true;
    core::TimeManager* calendar = _level.Calendar();
    if (!Stack() || !calendar) return false;
    // Both ways out of the list use this before they touch the navigation. The pointer is tested
    // because it is still null until Open has returned.
    auto leave = [this] {
        if (_newsList) _newsList->Close();
        Body()->Show();
    };
    _newsList = Stack()->Open<UINewsScreen>(
        _level, *calendar, _manager,
        [this, leave] {
            leave();
            _nav.ShowMainScreen();
            ApplyNavigation();
        },
        [this, leave] {
            leave();
            _nav.SettingsFromNews();
            ApplyNavigation();
        });
    if (!_newsList) return false;
    // Must be set before the Close below, which would otherwise destroy the screen that _newsList
    // points to. ShowNewsList then opens the kept screen when it is wanted.
    _newsList->destroyOnClose = false;
    _newsList->Close(false);
    return true;
}

}  // namespace gameui::game
