#pragma once

#include <string>
#include <vector>

namespace core {
class NewsData;
class NewsState;
class TimeManager;
class DateEntry;
}  // namespace core

namespace engine::ui {
class Label;
}

namespace gameui {

// How one news item reads in the ticker, the popup and a list row. A joke is shown through a
// live binding of its term, so it follows later language switches by itself; any other item is
// its translated text with the item's saved terms translated into its {0}, {1}... (a plain text
// that the screens write again when the language changes).
struct NewsTextView {
    bool live = false;  // a joke: bind the label to `term`
    std::string term;   // "News/{id}/Description"
    std::string text;   // the filled text in the current language
    bool hasCategory = false;
    bool opensPopup = false;  // not for jokes, nor for items without a category
    std::string titleTerm;    // "News/{id}/Name"
    std::string iconName;     // the category's icon name, empty without a category
};
NewsTextView ViewNewsText(const core::NewsData& data, const core::NewsState& state);

// Writes a news text into a label by the rule above.
void ApplyNewsText(engine::ui::Label& label, const NewsTextView& view);

// The date in the current language (DateText); a label that should follow a change of language
// binds it with BindDate.
std::string NewsDate(const core::TimeManager& calendar, const core::DateEntry& date);

}  // namespace gameui
