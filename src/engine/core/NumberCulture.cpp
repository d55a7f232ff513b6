#include "engine/core/NumberCulture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {
const std::string NBSP = "\u00A0";

std::optional<NumberCulture>& CurrentOverride() {
    static std::optional<NumberCulture> current;
    return current;
}

const NumberCulture& FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (s.rfind("sv", 0) == 0) return NumberCulture::SvSE();
        if (s.rfind("ru", 0) == 0) return NumberCulture::RuRU();
        if (s == "C" || s == "POSIX") return NumberCulture::EnUS();
        return NumberCulture::EnUS();
    }
    return NumberCulture::EnUS();
}

// Digits with groups of three from the right.
std::string Group(const std::string& digits, const std::string& separator) {
    if (separator.empty() || digits.size() <= 3) return digits;
    std::string out;
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += separator;
        out.append(digits, i, 3);
    }
    return out;
}

// A number as its shortest decimal digits: value = 0.DIGITS x 10^point. Cultures format the
// shortest text that reads back to the value and then round that decimal, halves to even, so
// 0.25 with one decimal is 0.2 and 0.35 is 0.4 even though neither is exact in binary.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;
};

template <typename T>
Decimal ToDecimal(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc()) return d;
    std::string text(buf, end);  // d.ddde+XX
    auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    for (char ch : mantissa) {
        if (ch != '.') d.digits += ch;
    }
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
    return d;
}

// Rounds to `decimals` places (halves to even) and gives the integer and fraction digits.
void RoundDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& frac) {
    // All digits up to the rounding position, as one string of integer + fraction digits.
    const int keep = d.point + decimals;  // number of digits before the cut
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        kept.clear();
        // Only a first dropped digit right at the cut can round up to 1 unit.
        if (keep == 0 && !d.digits.empty()) {
            char first = d.digits[0];
            bool rest = d.digits.size() > 1;
            roundUp = first > '5' || (first == '5' && rest);  // exactly half rounds to the even 0
        }
    } else {
        kept = d.digits.substr(0, std::min<size_t>(keep, d.digits.size()));
        if (static_cast<int>(kept.size()) < keep) kept.append(keep - kept.size(), '0');
        if (static_cast<size_t>(keep) < d.digits.size()) {
            char first = d.digits[keep];
            bool rest = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
            bool lastOdd = ((kept.back() - '0') % 2) == 1;
            roundUp = first > '5' || (first == '5' && (rest || lastOdd));
        }
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    if (static_cast<int>(kept.size()) < decimals) kept.insert(0, decimals - kept.size(), '0');
    intPart = kept.substr(0, kept.size() - decimals);
    frac = kept.substr(kept.size() - decimals);
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

template <typename T>
std::string FixedPoint(T value, int decimals, int scale10, bool grouped, const NumberCulture& c) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? c.NegativeSign + "\u221E" : "\u221E";
    Decimal d = ToDecimal(value);
    if (!d.digits.empty()) d.point += scale10;
    std::string intPart, frac;
    RoundDecimal(d, decimals, intPart, frac);
    std::string out = d.negative && value != 0 ? c.NegativeSign : "";
    out += grouped ? Group(intPart, c.GroupSeparator) : intPart;
    if (!frac.empty()) out += c.DecimalSeparator + frac;
    return out;
}

// A custom pattern of the form "0", "0.00", "0.##", "0.0#": the digits after the point that
// are written always ('0') and those written only when they are not trailing zeros ('#'); no
// group separators.
template <typename T>
std::string CustomPattern(T value, std::string_view format, const NumberCulture& culture) {
    int required = 0, optional = 0;
    size_t point = format.find('.');
    if (point != std::string_view::npos) {
        for (char ch : format.substr(point + 1)) {
            if (ch == '0' && optional == 0)
                ++required;
            else if (ch == '#' || ch == '0')
                ++optional;
        }
    }
    std::string out = FixedPoint(value, required + optional, 0, false, culture);
    if (optional == 0 || !std::isfinite(static_cast<double>(value))) return out;
    size_t sep = out.rfind(culture.DecimalSeparator);
    if (sep == std::string::npos) return out;
    size_t keepUpTo = sep + culture.DecimalSeparator.size() + required;
    while (out.size() > keepUpTo && out.back() == '0') out.pop_back();
    if (out.size() == sep + culture.DecimalSeparator.size()) out.resize(sep);
    // "-0" after trimming is zero. (Returned as a new string: assigning the literal to `out`
    // makes GCC 12 warn of an overlapping copy that cannot happen, -Wrestrict, in Release.)
    if (out == culture.NegativeSign + "0") return std::string("0");
    return out;
}

// "D<k>": a whole number written with at least k digits, padded with zeros, no groups.
template <typename T>
std::string Digits(T value, int width, const NumberCulture& culture) {
    std::string out = FixedPoint(value, 0, 0, false, culture);
    bool negative = out.rfind(culture.NegativeSign, 0) == 0 && std::isfinite(static_cast<double>(value));
    std::string digits = negative ? out.substr(culture.NegativeSign.size()) : out;
    if (!std::isfinite(static_cast<double>(value))) return out;
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return (negative ? culture.NegativeSign : "") + digits;
}

template <typename T>
std::string FormatAny(T value, std::string_view format, const NumberCulture& culture) {
    if (!format.empty() && format[0] == '0') return CustomPattern(value, format, culture);
    char kind = format.empty() ? 'N' : static_cast<char>(format[0] & ~0x20);
    int decimals = 2;
    if (format.size() > 1) {
        decimals = std::atoi(std::string(format.substr(1)).c_str());
        if (decimals < 0 || decimals > 15) decimals = 0;
    }
    switch (kind) {
        case 'P': {
            std::string out = culture.PercentPattern;
            out.replace(out.find("{n}"), 3, FixedPoint(value, decimals, 2, true, culture));
            return out;
        }
        case 'F':
            return FixedPoint(value, decimals, 0, false, culture);
        case 'D':
            return Digits(value, format.size() > 1 ? decimals : 1, culture);
        case 'N':
            return FixedPoint(value, decimals, 0, true, culture);
        default:
            return FixedPoint(value, 0, 0, true, culture);
    }
}
}  // namespace

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture c{"", ",", ".", "-", "{n} %"};
    return c;
}

const NumberCulture& NumberCulture::SvSE() {
    static const NumberCulture c{"sv-SE", NBSP, ",", "\u2212", "{n}" + NBSP + "%"};
    return c;
}

const NumberCulture& NumberCulture::EnUS() {
    static const NumberCulture c{"en-US", ",", ".", "-", "{n}%"};
    return c;
}

const NumberCulture& NumberCulture::RuRU() {
    static const NumberCulture c{"ru-RU", NBSP, ",", "-", "{n}" + NBSP + "%"};
    return c;
}

const NumberCulture& NumberCulture::Current() {
    if (CurrentOverride()) return *CurrentOverride();
    static const NumberCulture& fromEnv = FromEnvironment();
    return fromEnv;
}

void NumberCulture::SetCurrent(const NumberCulture& culture) { CurrentOverride() = culture; }

const NumberCulture* NumberCulture::Find(std::string_view name) {
    for (const NumberCulture* c : {&Invariant(), &SvSE(), &EnUS(), &RuRU()}) {
        if (c->Name == name) return c;
    }
    return nullptr;
}

std::string FormatWith(double value, std::string_view format, const NumberCulture& culture) {
    return FormatAny(value, format, culture);
}

std::string FormatWith(float value, std::string_view format, const NumberCulture& culture) {
    return FormatAny(value, format, culture);
}

std::string FormatWith(long long value, std::string_view format, const NumberCulture& culture) {
    return FormatAny(static_cast<double>(value), format, culture);
}

}  // namespace engine
