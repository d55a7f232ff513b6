/*
 * Turns short authored texts into numbers, lists, periods and comparisons, and holds the rounding
 * and date tests that go with them. The composite readers are built from the small ones:
 * ParseIdList and ParsePeriod cut with Split and hand each piece to ParseInt, which trims it.
 * There is no shared state. Pieces and thresholds are views into the caller's text, which must
 * outlive them.
 */
#include "content/ParamText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core::param_text {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A text with n separators gives n + 1 pieces, so an empty text gives one empty piece rather than
// none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps the long long itself from overflowing on long input. One
        // above the int maximum is let through here because "-2147483648" needs it; the range test
        // after the sign refuses the positive 2147483648.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // from_chars reads "inf" and "nan" as well; authored values are plain numbers.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used: "1.5e" stops after "1.5" and is refused. A number too large for
    // a float, such as "1e99", comes back as an error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// One bad piece refuses the whole list. An empty text is refused too, since its single empty piece
// is no integer.
std::optional<std::vector<int>> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    for (auto piece : Split(text, ',')) {
        auto id = ParseInt(piece);
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// The parts are not checked against a calendar, because a period may hold zeros: "0.6.0" is six
// months.
std::optional<DateEntry> ParsePeriod(std::string_view text) {
    auto pieces = Split(text, '.');
    if (pieces.size() != 3) return std::nullopt;
    auto d = ParseInt(pieces[0]);
    auto m = ParseInt(pieces[1]);
    auto y = ParseInt(pieces[2]);
    if (!d || !m || !y) return std::nullopt;
    // Periods far beyond a game's length only make the calendar arithmetic overflow.
    const int limit = 100000;
    if (std::abs(*d) > limit || std::abs(*m) > limit || std::abs(*y) > limit) return std::nullopt;
    return DateEntry(*d, *m, *y);
}

// Only the first character is looked at and nothing is trimmed: "<0.5" gives Less with "0.5",
// while " <5" gives Equal with the whole text.
Compared SplitComparison(std::string_view text) {
    Compared c;
    c.Threshold = text;
    if (text.empty()) return c;
    switch (text.front()) {
        case '<':
            c.Op = Comparison::Less;
            break;
        case '>':
            c.Op = Comparison::Greater;
            break;
        case '=':
            c.Op = Comparison::Equal;
            break;
        default:
            return c;
    }
    c.Threshold = text.substr(1);
    return c;
}

float RoundToOneDecimal(float threshold) {
    // nearbyint follows the default rounding mode, round-half-to-even.
    return std::nearbyint(threshold * 10.0f) * 0.1f;
}

int TruncatedPercent(float value) {
    float p = value * 100.0f;
    if (std::isnan(p)) return 0;
    // 2147483520 is the largest float below 2^31. Casting a float outside the int range is
    // undefined, so both ends are cut off before the cast, which drops the fraction towards zero:
    // -1.9 becomes -1.
    if (p >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (p <= -2147483520.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(p);
}

bool DateReached(const DateEntry& current, const DateEntry& target) {
    if (current.Year != target.Year) return current.Year > target.Year;
    if (current.Month != target.Month) return current.Month > target.Month;
    return current.Day >= target.Day;
}

}  // namespace core::param_text
