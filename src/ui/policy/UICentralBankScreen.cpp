#include "ui/policy/UICentralBankScreen.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Table.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toast.h"
#include "ui/DateText.h"
#include "ui/NumberCulture.h"
#include "ui/policy/PolicyBackdrop.h"
#include "ui/policy/PolicyCharts.h"
#include "ui/policy/UIGovernmentScreen.h"

namespace gameui {

using namespace engine::ui;

UICentralBankScreen::UICentralBankScreen(core::LevelController& level, core::GameManager& manager,
                                         core::TimeManager& calendar, std::function<void()> onClose,
                                         std::vector<core::CurrencyType> defaults)
    : Panel(PanelKind::Window, "CentralBankScreen"),
      _level(level),
      _manager(manager),
      _calendar(calendar),
      _onClose(std::move(onClose)) {
    _operations = std::make_unique<core::PlayerOperations>(level, manager);
    _slots = ReserveSlotCurrencies(level.Level(), manager, defaults);
    const Theme& theme = Theme::Current();
    Panel* panel = this;
    // Under everything else the screen's moving picture, then the rows.
    auto* col = AddPolicyBody(panel, PolicyBackdrop::Motif::Coins, level, _subscriptions);

    Node* head = nullptr;
    _date =
        AddPolicyHeader(col, "GameScreen/Goverment/CentralBankButton", "CommonUI/InfoWindow/CentralBank/Desc", &head);
    auto* close = head->Add<Button>("", Button::Style::Ghost, theme.Icon("back"));
    close->name = "Close";
    close->SetTooltip("GameScreen/Back");
    close->Clicked.Add([this] {
        if (_onClose) _onClose();
    });
    if (!_onClose) close->Hide();

    auto* body = col->Add<Row>(Space::S6, "Body");
    body->alignAcross = 0;
    auto* left = body->Add<Column>(Space::S3, "Reserves");
    left->flex = 1.3f;
    auto* totalRow = left->Add<Row>(Space::S2, "TotalRow");
    auto* totalLabel = totalRow->Add<Label>(TextRole::Heading, "", "TotalLabel");
    totalLabel->SetTerm("GameScreen/CentralBank/TotalReserves");
    totalLabel->wrap = false;
    totalLabel->autoSize = true;
    _reserves = totalRow->Add<Label>(TextRole::Number, "", "Total");
    _reserves->colorRole = ColorRole::Money;
    _reserves->wrap = false;
    _reserves->fitWidth = true;
    // The total beside its label; the date and the information button (inside the game screen)
    // at the far end.
    totalRow->Add<Spacer>();

    if (!_onClose) {
        // Inside the game screen: the date and the information button join the total's row.
        head->FindPath("Title")->Hide();
        totalRow->AddChild(col->RemoveChild(head));
    }

    const std::string step = FormatWith(static_cast<long long>(RATE), "N0", NumberCulture::Current());
    // The step once for all the slots: the buttons stay short enough for three slots a row.
    auto* stepLine = left->Add<Label>(TextRole::Caption, "", "Step");
    stepLine->SetTerm("GameScreen/CentralBank/Step", {"$ " + step});
    stepLine->colorRole = ColorRole::TextSecondary;
    auto* grid = left->Add<Table>(3, Space::S2, Space::S2);
    grid->name = "Slots";
    grid->columnFlex = {1, 1, 1};
    for (size_t i = 0; i < _slots.size(); ++i) {
        auto* card = grid->Add<Panel>(PanelKind::Raised, "Slot" + std::to_string(i));
        card->fitHeight = true;
        auto* c = card->Add<Column>(Space::S1);
        c->padding = Space::S2;
        c->Stretch();
        auto* name = c->Add<Label>(TextRole::Label, "", "Currency");
        name->SetTerm("Currencies/" + core::EnumName(_slots[i]));
        name->wrap = false;
        name->autoSize = true;
        Slot slot;
        slot.value = c->Add<Label>(TextRole::Number, "", "Value");
        slot.value->colorRole = ColorRole::Money;
        slot.value->wrap = false;
        slot.value->autoSize = true;
        auto* buttons = c->Add<Row>(Space::S2, "Buttons");
        slot.sell = buttons->Add<Button>("", Button::Style::Secondary);
        slot.sell->name = "Sell";
        slot.sell->GetLabel()->SetTerm("GameScreen/CentralBank/Sell");
        slot.sell->flex = 1;
        slot.sell->Clicked.Add([this, i] { Step(i, false); });
        slot.sell->Refused.Add([this](const std::string& why) { SayRefusal(why); });
        slot.buy = buttons->Add<Button>("", Button::Style::Primary);
        slot.buy->name = "Buy";
        slot.buy->GetLabel()->SetTerm("GameScreen/CentralBank/Buy");
        slot.buy->flex = 1;
        slot.buy->Clicked.Add([this, i] { Step(i, true); });
        slot.buy->Refused.Add([this](const std::string& why) { SayRefusal(why); });
        _slotViews.push_back(slot);
    }

    auto* right = body->Add<Column>(Space::S2, "InflationColumn");
    right->flex = 1;
    auto* inflationTitle = right->Add<Label>(TextRole::Heading, "", "InflationTitle");
    inflationTitle->SetTerm("GameScreen/Goverment/Inflation");
    inflationTitle->wrap = false;
    inflationTitle->autoSize = true;
    _inflation = right->Add<Table>(2, Space::S3, Space::S1);
    _inflation->name = "Inflation";
    _inflation->columnFlex = {1, 0};
    // Room inside the band that marks the player's row.
    _inflation->padding = Space::S1;
    _trend = right->Add<Label>(TextRole::Caption, "", "InflationTrend");
    _trend->colorRole = ColorRole::TextSecondary;
    auto* pieRow = right->Add<Row>(Space::S3, "Diagram");
    pieRow->alignAcross = 0.5f;
    _pie = pieRow->Add<PieChart>("Pie");
    _pie->size = {180, 180};
    _legend = pieRow->Add<Column>(Space::S1, "Legend");
    _legend->flex = 1;

    _subscriptions.emplace_back(level.OnStatsChanged, [this] { UpdateView(); });
    UpdateView();
}

UICentralBankScreen::~UICentralBankScreen() = default;

CentralBankScreenWindow::CentralBankScreenWindow(core::LevelController& level, core::GameManager& manager,
                                                 core::TimeManager& calendar)
    : Screen("CentralBank", Kind::Modal), _level(level) {
    // It covers the government screen and leaves only by its own back button or the back key.
    closeOnBackdrop = false;
    // The government screen stays beneath; the bank hides it rather than dimming it, so the
    // two screens' figures never show through each other.
    if (Backdrop()) Backdrop()->SetColorRole(ColorRole::Background, 0.97f);
    // The player's full attention: the game waits while the bank is open.
    level.SetGameSpeed(core::GameSpeedState::Paused);
    const Theme& theme = Theme::Current();
    _content = Safe()->Add<UICentralBankScreen>(level, manager, calendar, [this] { Close(); });
    _content->anchorMin = {0, 0.5f};
    _content->anchorMax = {1, 0.5f};
    _content->pivot = {0.5f, 0.5f};
    _content->size = {-2 * theme.space3, 0};
    _content->fitHeight = true;
}

CentralBankScreenWindow::~CentralBankScreenWindow() { RestoreSpeed(); }

void CentralBankScreenWindow::RestoreSpeed() {
    if (_restored) return;
    _restored = true;
    _level.RestoreGameSpeed();
}

void CentralBankScreenWindow::OnClosed() { RestoreSpeed(); }

void UICentralBankScreen::Step(size_t slot, bool purchase) {
    if (slot >= _slots.size()) return;
    const core::CurrencyType currency = _slots[slot];
    const bool done = purchase ? _operations->BuyReserve(currency) : _operations->SellReserve(currency);
    if (!done) return;
    _manager.SaveData();
    OnReservesChanged.Raise();
    OnTransactionDone.Raise(purchase, currency);
    // The budget moved while the game is paused: the stats panels and this screen show it now,
    // not at the next day's end.
    _level.ForceUpdateStats();
}

// A greyed step changes nothing; the tap on it only says why (the budget or the reserve is short).
void UICentralBankScreen::SayRefusal(const std::string& why) {
    if (auto* stack = StackOf(this)) Toast::Show(*stack, why);
}

void UICentralBankScreen::UpdateView() {
    CentralBankView v = ViewCentralBank(_level.Level(), _manager, *_operations, _slots);
    _reserves->SetText(v.Reserves);
    for (size_t i = 0; i < v.Slots.size() && i < _slotViews.size(); ++i) {
        _slotViews[i].value->SetText(v.Slots[i].Value);
        // Greyed by the checks the steps make; a refused tap changes nothing and says nothing.
        _slotViews[i].buy->SetRefusal(core::RefusalTerm(v.Slots[i].BuyRefusal));
        _slotViews[i].sell->SetRefusal(core::RefusalTerm(v.Slots[i].SellRefusal));
    }
    _inflation->DestroyChildren();
    _inflation->rowPanels = {PanelKind::Selected};
    auto addRow = [this](const InflationRowView& row, const std::string& name) {
        auto* l = _inflation->Add<Label>(TextRole::Body, "", name);
        l->SetTerm(row.CountryTerm);
        l->wrap = false;
        l->autoSize = true;
        auto* value = _inflation->Add<Label>(TextRole::Number, row.Inflation, name + "Value");
        value->hAlign = engine::HAlign::Right;
        value->wrap = false;
        value->fitWidth = true;
    };
    addRow(v.Player, "Player");
    for (size_t i = 0; i < v.Rivals.size(); ++i) addRow(v.Rivals[i], "Rival" + std::to_string(i));
    _trend->SetTerm(v.InflationTrend.Term, v.InflationTrend.Args);
    std::vector<PieSlice> slices;
    float held = 0;
    for (const auto& e : v.Chart) {
        slices.push_back(e.Slice);
        held += e.Slice.Share;
    }
    _pie->SetSlices(std::move(slices));
    FillLegend(_legend, v.Chart);
    // Nothing bought yet: a line that says so in place of an empty ring.
    _pie->SetActive(held > 0);
    if (!(held > 0)) {
        _legend->DestroyChildren();
        auto* none = _legend->Add<Label>(TextRole::Caption, "", "NoReserves");
        none->SetTerm("GameScreen/CentralBank/NoReserves");
        none->colorRole = ColorRole::TextSecondary;
    }
}

bool UICentralBankScreen::Update(float) {
    // The budget moves in the middle of a day's cycle (the income step), before the figures
    // refresh at its end: the buttons follow what a tap would do now.
    for (size_t i = 0; i < _slots.size() && i < _slotViews.size(); ++i) {
        _slotViews[i].buy->SetRefusal(core::RefusalTerm(_operations->CanBuyReserve(_slots[i])));
        _slotViews[i].sell->SetRefusal(core::RefusalTerm(_operations->CanSellReserve(_slots[i])));
    }
    if (_calendar.CurrentDate()) {
        const auto& d = *_calendar.CurrentDate();
        std::string date = DateText(d);
        if (date != _shownDate) {
            _shownDate = date;
            BindDate(*_date, d);
        }
    }
    return false;
}

}  // namespace gameui
