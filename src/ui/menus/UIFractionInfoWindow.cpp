/*
 * Builds a modal window with one faction's facts and an accept button. The constructor does all
 * the work: it has the facts prepared as texts and terms, lays them out as labels, and ties the
 * button to the caller's callback if the faction is available. The window keeps a reference to the
 * faction, which must therefore outlive it.
 */
#include "ui/menus/UIFractionInfoWindow.h"

#include "content/ContentRecords.h"
#include "engine/l10n/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "ui/UIFractionEmblem.h"
#include "ui/WindowPanel.h"

namespace gameui {

using namespace engine::ui;

namespace {
// Adds one line of text whose term takes the figures as its arguments; the name lets the label be
// found in the tree.
Label* AddFact(Column* col, const char* name, const std::string& term, std::vector<std::string> args) {
    auto* l = col->Add<Label>(TextRole::Body, "", name);
    l->SetTerm(term, std::move(args));
    return l;
}
}  // namespace

UIFractionInfoWindow::UIFractionInfoWindow(const core::FractionData& fraction, const core::ContentSet& content,
                                           const std::function<std::string(double, const char*)>& formatNumber,
                                           std::function<void()> onAccept)
    : Screen("FractionInfo", Kind::Modal), _fraction(fraction) {
    // Comes first, because the labels below take their arguments from _facts.
    _facts = MakeFractionFacts(fraction, content, formatNumber);

    auto* col = AddWindowPanel(*this, 1040).column;

    auto* head = col->Add<Row>(Space::S2);
    auto* emblem = head->Add<UIFractionEmblem>(Theme::Current().iconSize * 1.5f);
    emblem->SetColors(fraction.Emblem());
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm(fraction.NameTerm());
    title->flex = 1;
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] { Close(); });

    AddFact(col, "Population", "CommonUI/FractionInfo/Population", {_facts.PopulationMillions});
    AddFact(col, "GDP", "CommonUI/FractionInfo/GDP", {_facts.GdpTrillions});
    // The empty argument only holds the place until refreshCurrency fills it a few lines below.
    auto* currency = AddFact(col, "Currency", "CommonUI/FractionInfo/Currency", {""});
    // The currency's name is a term of its own, translated into the format's argument.
    auto currencyTerm = _facts.CurrencyTerm;
    // Captures the label's pointer and a copy of the term, so it does not depend on the
    // constructor's locals once they are gone.
    auto refreshCurrency = [currency, currencyTerm] {
        currency->SetTerm("CommonUI/FractionInfo/Currency", {engine::Localization::Main().Translate(currencyTerm)});
    };
    refreshCurrency();
    // The argument is text already translated, so a change of language has to translate it again;
    // otherwise the old language's currency name would stay inside the new sentence.
    Listen(engine::Localization::Main().OnLanguageChanged, [refreshCurrency] { refreshCurrency(); });
    AddFact(col, "TradeBlocks", "CommonUI/FractionInfo/TradeBlocks", {_facts.TradeBlocks});
    auto* difficulty = col->Add<Row>(Space::S1, "Difficulty");
    difficulty->Add<Label>(TextRole::Body, "", "Label")->SetTerm("CommonUI/FractionInfo/Difficulty");
    auto* grade = difficulty->Add<Label>(TextRole::Body, "", "Grade");
    grade->colorRole = ColorRole::Money;
    // Without a difficulty term the grade stays blank beside its caption.
    if (!_facts.DifficultyTerm.empty()) grade->SetTerm(_facts.DifficultyTerm);

    const bool available = fraction.Available();
    _accept = col->Add<Button>("", available ? Button::Style::Primary : Button::Style::Secondary);
    _accept->name = "Accept";
    _accept->GetLabel()->SetTerm(available ? "CommonUI/FractionInfo/AcceptButton/Play"
                                           : "CommonUI/FractionInfo/AcceptButton/AddedSoon");
    // An unavailable faction gets a button that is both disabled and without a handler, so
    // onAccept cannot be reached from it.
    _accept->SetInteractable(available);
    if (available) {
        _accept->Clicked.Add([onAccept = std::move(onAccept)] {
            if (onAccept) onAccept();
        });
    }
}

}  // namespace gameui
