/*
 * Gives the authored content a fixed vocabulary: numbered enumerations, a table of member names
 * for each, and small template functions that turn names or numbers into members and back. The
 * tables are specialisations of one template, produced by a macro that is undefined again after
 * the last of them. Each lookup walks the table of its enumeration from the front, so these
 * functions know a member only when its table lists it. ContentLoader uses them to read
 * enumeration fields and to word its messages. Adding a member therefore takes two edits, one in
 * the enumeration and one in its table.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// Identifier and classification enumerations of the authored content. The numeric values are
// the ones saved games store, so members must never be renumbered.

enum class CountryId {
    US = 0,
    CA = 1,
    ME = 2,
    AM = 3,
    CB = 4,
    BR = 5,
    AR = 6,
    PE = 7,
    CO = 8,
    SC = 9,
    KZ = 10,
    UA = 11,
    UK = 12,
    FR = 13,
    GR = 14,
    IT = 15,
    BL = 16,
    BX = 17,
    CE = 18,
    PL = 19,
    SW = 20,
    PB = 21,
    SP = 22,
    RU = 23,
    TU = 24,
    IR = 25,
    NE = 26,
    AS = 27,
    IN = 28,
    CH = 29,
    KR = 30,
    JP = 31,
    ESA = 32,
    NZ = 33,
    AU = 34,
    SR = 35,
    NA = 36,
    EA = 37,
    WA = 38,
    NI = 39,
    PA = 40,
    AF = 41,
    CU = 42,
    BE = 43,
    SA = 44,
    // The numbers run without a gap up to 45, so a new country takes 46. Slotting one in earlier
    // and shifting the rest would change what the numbers in existing saves mean.
    EU = 45
};
// The numbers are labels, not a scale: Transitional is 2, after both Developed and Developing, so
// compare for equality and not with less or greater. The same goes for Climate, where Temperate
// comes after Cold.
enum class DevelopmentState { Developed = 0, Developing = 1, Transitional = 2 };
enum class Climate { Warm = 0, Cold = 1, Temperate = 2 };
enum class Worth { Innovation = 0, Traditions = 1, Mixed = 2 };
enum class Continent { Europe = 0, Asia = 1, Australia = 2, Africa = 3, NorthAmerica = 4, SouthAmerica = 5 };
// The loader resolves a country's currency by this value against the records of currencies.json,
// so a member used by a country needs a record there as well as an entry in the names table.
enum class CurrencyType {
    Wons = 0,
    DollarsUS = 1,
    Yuans = 2,
    Euros = 3,
    Rupees = 4,
    Pounds = 5,
    Yens = 6,
    Reals = 7,
    Pesos = 8,
    Tenges = 9,
    RoublesBL = 10,
    Hryvnias = 11,
    DollarsCA = 12,
    Dinars = 13,
    Zlotys = 14,
    Francs = 15,
    Krones = 16,
    Riyals = 17,
    Roubles = 18,
    Liras = 19,
    RialsIR = 20,
    Sums = 21,
    DollarsNZ = 22,
    DollarsAU = 23,
    Rands = 24,
    Birrs = 25,
    FrancsCFA = 26,
    Nairas = 27,
    PupiyahPK = 28,
    PesosCB = 29,
    PesosAR = 30,
    Sols = 31,
    Laris = 32
};
enum class EnemyType {
    CalmLeader = 0,
    Innovator = 1,
    Cow = 2,
    Boy = 3,
    OldCow = 4,
    Randomizer = 5,
    Producer = 6,
    Shark = 7
};
// Shares many member names with CountryId but not their numbers: CH is 1 here and 29 there, UK is
// 7 here and 12 there. Convert between the two by name or by an explicit mapping, not by casting
// the number.
enum class FractionId {
    US = 0,
    CH = 1,
    IN = 2,
    EU = 3,
    BR = 4,
    JP = 5,
    RU = 6,
    UK = 7,
    KR = 8,
    KZ = 9,
    SA = 10,
    SW = 11,
    NI = 12,
    GR = 13
};
enum class IndustryId {
    Electrocars = 0,
    Restauration = 1,
    Computers = 2,
    Smartphones = 3,
    Clothes = 4,
    Telecom = 5,
    Cars = 6,
    Consoles = 7,
    Pharma = 8
};
// ContentLoader uses the value as an index into its list of perk categories, which it fills with
// Science and then Production. The values must stay 0 and 1 in that order, and a new category must
// also be added to that list.
enum class PerkCategory { Science = 0, Production = 1 };
enum class PerkStateType { Blocked = 0, Accessible = 1, Purchased = 2 };
enum class NewsCategory {
    StateOfEmergency = 0,
    Energy = 1,
    Laws = 2,
    Growth = 3,
    Inflation = 4,
    Deflation = 5,
    Stagnation = 6,
    TheFall = 7,
    Joke = 8
};
// The spellings are part of the file format: the names table repeats them letter for letter and
// lookups need an exact match, so content must write REQUARIED_PERKS just as it stands here.
enum class RuleName {
    REQUARIED_PERKS = 0,
    REQUARIED_PERKS_ANY = 1,
    REQUARIED_NEWS = 2,
    NOT_REQUARIED_PERKS = 3,
    NOT_REQUAREID_NEWS = 4,
    INFLATION = 5,
    PERIOD_DECREASE_INFLATION = 6,
    MARKET_SHARE = 7,
    UNEMPLOYMENT = 8,
    AMMOUNT_OF_PURCHASED_PERKS = 9,
    WEALTH = 10,
    WEALTH_DECREASED_FROM_INITIAL = 11,
    PRODUCTION_DECREASED_FROM_INITIAL = 12,
    CHECK_DATE = 13,
    PROBABILITY = 14,
    PERIOD_AFTER_NEWS = 15,
    PERIOD_AFTER_START = 16,
    EVERY_MONTHS = 17,
    PERIOD_AFTER_PERKS = 18,
    PERIOD_AFTER_LAST_PURCHASED = 19,
    PRODUCTION_FACTOR = 20,
    TRADE_CONCLUDED_EXEPT_VALUE = 21,
    ALL_PERKS_ARE_PURCHASED = 22
};
// The authored names of QC and CancelEmbargo begin with the Cyrillic capital letter U+0421 ("QС",
// "Сancel..."), and the content and saved games keep them so; the identifiers are plain ASCII.
enum class EffectFields {
    Price = 0,
    QC = 1,
    K = 2,
    NeutralizationOfNewsProbability = 3,
    CancelEmbargo = 4,
    Inflation = 5
};
enum class ValueType { Percent = 0, Number = 1 };
enum class CountryFilterName {
    POOR_COUNTRIES = 0,
    RICH_COUNTRIES = 1,
    RURAL_COUNTRIES = 2,
    URBANIZED_COUNTRIES = 3,
    COLD_COUNTRIES = 4,
    INNOVATIONVALUES_COUNTRIES = 5,
    MIXEDVALUES_COUNTRIES = 6,
    MODERATE_COUNTRIES = 7,
    TRANSITION_COUNTRIES = 8,
    TRADITION_COUNTRIES = 9,
    WARM_COUNTRIES = 10,
    CONTINENT_COUNTRIES = 11,
    SELECTED_COUNTRIES = 12,
    RANDOM_ALIVE_ENEMY = 13,
    RANDOM_CONTINENT_COUNTRIES = 14,
    PLAYER_COUNTRIES = 15,
    NOT_TRADING_COUNTRIES = 16,
    ALL_ALIVE_ENEMIES = 17,
    RANDOM_COUNTRIES = 18
};
// None (0) is "no period": an effect with it never repeats. The content files may name it.
enum class period { None = 0, Day = 1, Month = 2, Year = 3, Week = 4 };
// The value 1 belongs to no member, so IsEnumValue refuses it. OneMonth and OneYear have the same
// numbers as Month and Year in period, but 4 is Endless here and Week there, so the two are not
// interchangeable.
enum class repeatability { Empty = 0, OneMonth = 2, OneYear = 3, Endless = 4, While = 5 };
// The only member is 0, so a zero-initialised field already reads as Inflation; this enumeration
// has no value for "no condition".
enum class whileParam { Inflation = 0 };
enum class WhileValueType {
    Empty = 0,
    MoreThan = 1,
    LessThan = 2,
    Equals = 3,
    MoreThanOrEquals = 4,
    LessThanOrEquals = 5
};

// Member names of each enumeration, for the content files, the command line and messages.
template <typename E>
struct EnumNames;

// The table is passed as variadic arguments because the preprocessor splits it at the commas
// inside the braces, and __VA_ARGS__ puts it back together unchanged. #E turns the enumeration's
// name into the text shown in error messages. The general template is only declared, so calling a
// lookup for an enumeration without a table fails to compile.
#define MG_ENUM_NAMES(E, ...)                                                        \
    template <>                                                                      \
    struct EnumNames<E> {                                                            \
        static constexpr std::pair<std::string_view, int> Members[] = {__VA_ARGS__}; \
        static constexpr std::string_view TypeName = #E;                             \
    };

// The compiler does not compare these numbers with the enumerators. A member left out here still
// works in code, but EnumName prints it as a number and neither its name nor its value is accepted
// from content.
MG_ENUM_NAMES(CountryId, {"US", 0}, {"CA", 1}, {"ME", 2}, {"AM", 3}, {"CB", 4}, {"BR", 5}, {"AR", 6}, {"PE", 7},
              {"CO", 8}, {"SC", 9}, {"KZ", 10}, {"UA", 11}, {"UK", 12}, {"FR", 13}, {"GR", 14}, {"IT", 15}, {"BL", 16},
              {"BX", 17}, {"CE", 18}, {"PL", 19}, {"SW", 20}, {"PB", 21}, {"SP", 22}, {"RU", 23}, {"TU", 24},
              {"IR", 25}, {"NE", 26}, {"AS", 27}, {"IN", 28}, {"CH", 29}, {"KR", 30}, {"JP", 31}, {"ESA", 32},
              {"NZ", 33}, {"AU", 34}, {"SR", 35}, {"NA", 36}, {"EA", 37}, {"WA", 38}, {"NI", 39}, {"PA", 40},
              {"AF", 41}, {"CU", 42}, {"BE", 43}, {"SA", 44}, {"EU", 45})
MG_ENUM_NAMES(DevelopmentState, {"Developed", 0}, {"Developing", 1}, {"Transitional", 2})
MG_ENUM_NAMES(Climate, {"Warm", 0}, {"Cold", 1}, {"Temperate", 2})
MG_ENUM_NAMES(Worth, {"Innovation", 0}, {"Traditions", 1}, {"Mixed", 2})
MG_ENUM_NAMES(Continent, {"Europe", 0}, {"Asia", 1}, {"Australia", 2}, {"Africa", 3}, {"NorthAmerica", 4},
              {"SouthAmerica", 5})
MG_ENUM_NAMES(CurrencyType, {"Wons", 0}, {"DollarsUS", 1}, {"Yuans", 2}, {"Euros", 3}, {"Rupees", 4}, {"Pounds", 5},
              {"Yens", 6}, {"Reals", 7}, {"Pesos", 8}, {"Tenges", 9}, {"RoublesBL", 10}, {"Hryvnias", 11},
              {"DollarsCA", 12}, {"Dinars", 13}, {"Zlotys", 14}, {"Francs", 15}, {"Krones", 16}, {"Riyals", 17},
              {"Roubles", 18}, {"Liras", 19}, {"RialsIR", 20}, {"Sums", 21}, {"DollarsNZ", 22}, {"DollarsAU", 23},
              {"Rands", 24}, {"Birrs", 25}, {"FrancsCFA", 26}, {"Nairas", 27}, {"PupiyahPK", 28}, {"PesosCB", 29},
              {"PesosAR", 30}, {"Sols", 31}, {"Laris", 32})
MG_ENUM_NAMES(EnemyType, {"CalmLeader", 0}, {"Innovator", 1}, {"Cow", 2}, {"Boy", 3}, {"OldCow", 4}, {"Randomizer", 5},
              {"Producer", 6}, {"Shark", 7})
MG_ENUM_NAMES(FractionId, {"US", 0}, {"CH", 1}, {"IN", 2}, {"EU", 3}, {"BR", 4}, {"JP", 5}, {"RU", 6}, {"UK", 7},
              {"KR", 8}, {"KZ", 9}, {"SA", 10}, {"SW", 11}, {"NI", 12}, {"GR", 13})
MG_ENUM_NAMES(IndustryId, {"Electrocars", 0}, {"Restauration", 1}, {"Computers", 2}, {"Smartphones", 3}, {"Clothes", 4},
              {"Telecom", 5}, {"Cars", 6}, {"Consoles", 7}, {"Pharma", 8})
MG_ENUM_NAMES(PerkCategory, {"Science", 0}, {"Production", 1})
MG_ENUM_NAMES(PerkStateType, {"Blocked", 0}, {"Accessible", 1}, {"Purchased", 2})
MG_ENUM_NAMES(NewsCategory, {"StateOfEmergency", 0}, {"Energy", 1}, {"Laws", 2}, {"Growth", 3}, {"Inflation", 4},
              {"Deflation", 5}, {"Stagnation", 6}, {"TheFall", 7}, {"Joke", 8})
MG_ENUM_NAMES(RuleName, {"REQUARIED_PERKS", 0}, {"REQUARIED_PERKS_ANY", 1}, {"REQUARIED_NEWS", 2},
              {"NOT_REQUARIED_PERKS", 3}, {"NOT_REQUAREID_NEWS", 4}, {"INFLATION", 5}, {"PERIOD_DECREASE_INFLATION", 6},
              {"MARKET_SHARE", 7}, {"UNEMPLOYMENT", 8}, {"AMMOUNT_OF_PURCHASED_PERKS", 9}, {"WEALTH", 10},
              {"WEALTH_DECREASED_FROM_INITIAL", 11}, {"PRODUCTION_DECREASED_FROM_INITIAL", 12}, {"CHECK_DATE", 13},
              {"PROBABILITY", 14}, {"PERIOD_AFTER_NEWS", 15}, {"PERIOD_AFTER_START", 16}, {"EVERY_MONTHS", 17},
              {"PERIOD_AFTER_PERKS", 18}, {"PERIOD_AFTER_LAST_PURCHASED", 19}, {"PRODUCTION_FACTOR", 20},
              {"TRADE_CONCLUDED_EXEPT_VALUE", 21}, {"ALL_PERKS_ARE_PURCHASED", 22})
MG_ENUM_NAMES(EffectFields, {"Price", 0}, {"QС", 1}, {"K", 2}, {"NeutralizationOfNewsProbability", 3},
              {"СancelEmbargo", 4}, {"Inflation", 5})
MG_ENUM_NAMES(ValueType, {"Percent", 0}, {"Number", 1})
MG_ENUM_NAMES(CountryFilterName, {"POOR_COUNTRIES", 0}, {"RICH_COUNTRIES", 1}, {"RURAL_COUNTRIES", 2},
              {"URBANIZED_COUNTRIES", 3}, {"COLD_COUNTRIES", 4}, {"INNOVATIONVALUES_COUNTRIES", 5},
              {"MIXEDVALUES_COUNTRIES", 6}, {"MODERATE_COUNTRIES", 7}, {"TRANSITION_COUNTRIES", 8},
              {"TRADITION_COUNTRIES", 9}, {"WARM_COUNTRIES", 10}, {"CONTINENT_COUNTRIES", 11},
              {"SELECTED_COUNTRIES", 12}, {"RANDOM_ALIVE_ENEMY", 13}, {"RANDOM_CONTINENT_COUNTRIES", 14},
              {"PLAYER_COUNTRIES", 15}, {"NOT_TRADING_COUNTRIES", 16}, {"ALL_ALIVE_ENEMIES", 17},
              {"RANDOM_COUNTRIES", 18})
MG_ENUM_NAMES(period, {"None", 0}, {"Day", 1}, {"Month", 2}, {"Year", 3}, {"Week", 4})
MG_ENUM_NAMES(repeatability, {"Empty", 0}, {"OneMonth", 2}, {"OneYear", 3}, {"Endless", 4}, {"While", 5})
MG_ENUM_NAMES(whileParam, {"Inflation", 0})
MG_ENUM_NAMES(WhileValueType, {"Empty", 0}, {"MoreThan", 1}, {"LessThan", 2}, {"Equals", 3}, {"MoreThanOrEquals", 4},
              {"LessThanOrEquals", 5})

#undef MG_ENUM_NAMES

// The member's name, or its number when the value names no member.
template <typename E>
std::string EnumName(E value) {
    // The first entry with the value wins. The name is copied into a string, so the result does
    // not depend on the table.
    for (auto& [name, v] : EnumNames<E>::Members)
        if (v == static_cast<int>(value)) return std::string(name);
    // For example, the unused value 1 of repeatability comes out as "1", so a message can still
    // show a bad value.
    return std::to_string(static_cast<int>(value));
}

// True when the number is the value of a member.
template <typename E>
bool IsEnumValue(long long value) {
    // The parameter stays a long long and the table's int is widened for the comparison. Narrowing
    // the input instead could turn 4294967296 into 0 and match a real member.
    for (auto& m : EnumNames<E>::Members)
        if (m.second == value) return true;
    return false;
}

// The member with this exact (case-sensitive) name; nothing when no member has it.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    // The comparison is byte by byte, so "us" does not find US, and a QC typed wholly in Latin
    // letters does not find the EffectFields entry spelled with the Cyrillic letter.
    for (auto& [n, v] : EnumNames<E>::Members)
        if (n == name) return static_cast<E>(v);
    return std::nullopt;
}

// A member by name, or by its value written as a number, as authored id lists allow.
template <typename E>
std::optional<E> EnumFromNameOrNumber(std::string_view text) {
    // Names go first; only text that names no member is parsed as a number. For CountryId, "UK" is
    // found here, while "12" goes through the digits below and gives the same member.
    if (auto e = EnumFromName<E>(text)) return e;
    if (text.empty()) return std::nullopt;
    long long v = 0;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    // A lone minus sign has no digits and would otherwise pass as 0, which is a valid member in
    // these enumerations.
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        // Digits only: spaces, a plus sign or a decimal point make the whole text invalid, while
        // leading zeros are accepted, so "007" means 7.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Stops long digit strings before they can overflow: v is at most 1000000 when the next
        // digit is added, so it never exceeds 10000009. The limit is far above the largest member
        // value.
        if (v > 1000000) return std::nullopt;
    }
    if (negative) v = -v;
    if (!IsEnumValue<E>(v)) return std::nullopt;
    return static_cast<E>(v);
}

// Counts the table entries, which is not always the highest value plus one: repeatability has 5
// entries but its values reach 5, so a loop from 0 to 4 would miss While.
template <typename E>
constexpr size_t EnumCount() {
    return std::size(EnumNames<E>::Members);
}

}  // namespace core
