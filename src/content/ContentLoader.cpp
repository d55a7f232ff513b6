/*
 * Turns the JSON texts of the content files into one linked ContentSet and a list of readable
 * errors. LoadDirectory reads the files into a map from name to text, and LoadTexts does the rest,
 * so content can also be loaded from memory. Each array file goes through ForEachRecord, which
 * hands every object to a callback with a RecordReader that copies fields and reports problems.
 * Loading carries on after an error, so one run shows many mistakes, and the set is returned
 * filled as far as possible. The files are read in dependency order, because later records are
 * linked to earlier ones by lookup.
 */
#include "content/ContentLoader.h"

#include "engine/core/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

namespace core {

using nlohmann::json;

namespace {

// Reads the fields of one record, collecting errors that name the file, the record and the field.
// A calendar date the game can start on: month 1 to 12, a day of that month (February has 28
// days in the game's calendar), year 1 to 9999.
bool IsRealDate(const DateEntry& d) {
    // Indexed from 0, so April (month 4) is DAYS[3]. February has 28 in every year, which makes 29
    // February invalid even in a leap year.
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first because it indexes the table: with month 0 the index would fall
    // outside the array. For 31 April the month and year pass, then 31 <= 30 fails.
    return d.Month >= 1 && d.Month <= 12 && d.Year >= 1 && d.Year <= 9999 && d.Day >= 1 &&
           d.Day <= DAYS[static_cast<size_t>(d.Month - 1)];
}

// The shared contract of the field methods: a key that is absent or null leaves the output at the
// default the caller gave it, without an error, and a value of the wrong type adds an error.
// Required fields are checked separately. The reader keeps references to the JSON object and the
// error list, so both must outlive it.
class RecordReader {
public:
    RecordReader(const json& obj, std::string where, std::vector<std::string>& errors)
        : _obj(obj), _where(std::move(where)), _errors(errors) {}

    // Gives messages such as: countries.json: record 3 (US): field "wealth": missing. Nested
    // readers put the outer field into their own prefix, so the full path appears.
    void Error(const std::string& field, const std::string& what) {
        _errors.push_back(fmt::format("{}: field \"{}\": {}", _where, field, what));
    }
    const std::string& Where() const { return _where; }

    // An explicit null counts as absent. The pointer leads into the parsed document and is valid
    // only as long as that document.
    const json* Find(const char* key) const {
        auto it = _obj.find(key);
        if (it == _obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // Fields without which the game comes out wrong (a start in year 0, no production at all).
    void Require(std::initializer_list<const char*> keys) {
        // Tests presence only. A field that is there with the wrong type is reported by its typed
        // method, and that method is silent on an absent one, so neither problem is listed twice.
        for (const char* key : keys)
            if (!Find(key)) Error(key, "missing");
    }

    void Float(const char* key, float& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Error(key, "expected a number");
        double d = v->get<double>();
        // The number is checked as a double before narrowing: 1e300 is a fine double but does not
        // fit a float, and converting it would be undefined behaviour.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            return Error(key, "number out of range");
        out = static_cast<float>(d);
    }
    void Int(const char* key, int& out) {
        const json* v = Find(key);
        if (!v) return;
        // A value written as 3.0 is refused too, since the JSON library stores it as floating
        // point.
        if (!v->is_number_integer()) return Error(key, "expected a whole number");
        // Read wide first so the range test sees the real number: 3000000000 is above the int
        // maximum of 2147483647 and is reported instead of being cut down.
        long long n = v->get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return Error(key, "number out of range");
        out = static_cast<int>(n);
    }
    void Bool(const char* key, bool& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return Error(key, "expected true or false");
        out = v->get<bool>();
    }
    void String(const char* key, std::string& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Error(key, "expected a string");
        out = v->get<std::string>();
    }
    // Accepts a member name or its whole number and returns whether out was set. For Continent
    // both "Asia" and 1 work, but the string "1" does not, because strings are matched against
    // names only. On failure out keeps its value and the error is already recorded.
    template <typename E>
    bool EnumValue(const json& v, const std::string& field, E& out) {
        if (v.is_string()) {
            if (auto e = EnumFromName<E>(v.get<std::string>())) {
                out = *e;
                return true;
            }
            Error(field, fmt::format("\"{}\" is not a {} member", v.get<std::string>(), EnumNames<E>::TypeName));
            return false;
        }
        if (v.is_number_integer() && IsEnumValue<E>(v.get<long long>())) {
            out = static_cast<E>(v.get<long long>());
            return true;
        }
        Error(field, fmt::format("expected a {} member name", EnumNames<E>::TypeName));
        return false;
    }
    template <typename E>
    void Enum(const char* key, E& out) {
        // The result can be ignored here: a bad value has been reported and the field keeps its
        // default.
        if (const json* v = Find(key)) EnumValue(*v, key, out);
    }
    template <typename E>
    void EnumList(const char* key, std::vector<E>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Error(key, "expected a list");
        // Cleared only once the value is known to be a list, so a wrong type leaves the defaults
        // in place. After that, bad entries are reported by index, such as countries[2], and
        // skipped while the good ones are kept.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            E e{};
            if (EnumValue((*v)[i], fmt::format("{}[{}]", key, i), e)) out.push_back(e);
        }
    }
    void Color(const char* key, ColorData& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || (v->size() != 4 && v->size() != 3)) return Error(key, "expected [r, g, b, a]");
        // Alpha starts at 1, so three channels give an opaque colour. The channels are collected
        // here and out is written only after all of them pass.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) return Error(key, "expected [r, g, b, a] of numbers");
            c[i] = (*v)[i].get<float>();
            // Written as a negated range so that a NaN fails as well. Channels on a 0 to 255 scale
            // are caught here, since 255 is above 1.
            if (!(c[i] >= 0.0f && c[i] <= 1.0f)) return Error(key, "colour channels go from 0 to 1");
        }
        out = ColorData(c[0], c[1], c[2], c[3]);
    }
    // A list of "#RRGGBB" colours, kept as 0xRRGGBB.
    void HexColors(const char* key, std::vector<std::uint32_t>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Error(key, "expected a list of \"#RRGGBB\" colours");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            const std::string field = fmt::format("{}[{}]", key, i);
            // An entry that is not a string becomes empty text and fails the length test below, so
            // one message covers both mistakes.
            const std::string text = e.is_string() ? e.get<std::string>() : std::string();
            const bool hex =
                text.size() == 7 && text[0] == '#' &&
                std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
            if (!hex) {
                Error(field, "expected a \"#RRGGBB\" colour");
                continue;
            }
            // The check above guarantees six hex digits, so stoul cannot throw. "#FF8000" loses
            // its first character and becomes 0xFF8000, or 16744448.
            out.push_back(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
        }
    }
    void Date(const char* key, DateEntry& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Error(key, "expected {\"Day\": d, \"Month\": m, \"Year\": y}");
        // The nested reader writes into the same error list. Parts missing from the object keep
        // the values out already had; whether the date exists is for the caller to test with
        // IsRealDate.
        RecordReader sub(*v, fmt::format("{}: field \"{}\"", _where, key), _errors);
        sub.Int("Day", out.Day);
        sub.Int("Month", out.Month);
        sub.Int("Year", out.Year);
    }
    void Rules(const char* key, std::vector<RuleParam>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Error(key, "expected a list of rules");
        // Rules are appended to out, not replaced. An entry that is no object is dropped, but a
        // rule object with a bad field is reported and still added with defaults.
        for (size_t i = 0; i < v->size(); ++i) {
            const json& r = (*v)[i];
            if (!r.is_object()) {
                Error(fmt::format("{}[{}]", key, i), "expected a rule object");
                continue;
            }
            RecordReader sub(r, fmt::format("{}: field \"{}[{}]\"", _where, key, i), _errors);
            RuleParam rule;
            if (!sub.Find("RuleName")) sub.Error("RuleName", "missing");
            sub.Enum("RuleName", rule.RuleName);
            sub.Enum("ParamType", rule.ParamType);
            sub.String("Params", rule.Params);
            out.push_back(std::move(rule));
        }
    }
    // Reads the nested effect structure: parameters, each with its own rules, filters and
    // periodicity. An absent effect or an absent EffectParams is allowed and leaves out without
    // new parameters.
    void EffectValue(const char* key, Effect& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Error(key, "expected {\"EffectParams\": [...]}");
        const json* params = nullptr;
        if (auto it = v->find("EffectParams"); it != v->end() && !it->is_null()) params = &*it;
        if (!params) return;
        if (!params->is_array()) return Error(std::string(key) + ".EffectParams", "expected a list");
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            // The whole path is kept in one string so that errors deep inside still point to their
            // place, as in effect.EffectParams[0].Filters[1].
            std::string field = fmt::format("{}.EffectParams[{}]", key, i);
            if (!p.is_object()) {
                Error(field, "expected an effect object");
                continue;
            }
            RecordReader sub(p, fmt::format("{}: field \"{}\"", _where, field), _errors);
            EffectParam e;
            sub.Enum("ParamType", e.ParamType);
            // A number is turned back into its JSON text, so 5 and "5" give the same value here.
            if (const json* val = sub.Find("Value")) {
                // Authors may write a plain number; the effect reads it as text.
                if (val->is_string())
                    e.Value = val->get<std::string>();
                else if (val->is_number())
                    e.Value = val->dump();
                else
                    sub.Error("Value", "expected a string");
            }
            sub.Enum("ValueType", e.ValueType);
            sub.Rules("Rules", e.Rules);
            if (const json* filters = sub.Find("Filters")) {
                if (!filters->is_array()) {
                    sub.Error("Filters", "expected a list");
                } else {
                    for (size_t f = 0; f < filters->size(); ++f) {
                        const json& fj = (*filters)[f];
                        if (!fj.is_object()) {
                            sub.Error(fmt::format("Filters[{}]", f), "expected a filter object");
                            continue;
                        }
                        // Built from the outer reader's prefix and the full path, not from sub, so
                        // the message holds one field path instead of a chain of them.
                        RecordReader fr(fj, fmt::format("{}: field \"{}.Filters[{}]\"", _where, field, f), _errors);
                        EffectFilter filter;
                        fr.Enum("CountriesFilter", filter.CountriesFilter);
                        fr.String("FilterParam", filter.FilterParam);
                        fr.Enum("FilterParamType", filter.FilterParamType);
                        e.Filters.push_back(std::move(filter));
                    }
                }
            }
            if (const json* per = sub.Find("Periodicity")) {
                if (!per->is_object()) {
                    sub.Error("Periodicity", "expected an object");
                } else {
                    RecordReader pr(*per, fmt::format("{}: field \"{}.Periodicity\"", _where, field), _errors);
                    pr.Enum("Period", e.Periodicity.Period);
                    pr.Enum("Repeatability", e.Periodicity.Repeatability);
                    pr.Enum("While", e.Periodicity.While);
                    pr.String("WhileValue", e.Periodicity.WhileValue);
                    pr.Enum("WhileValueType", e.Periodicity.WhileValueType);
                }
            }
            // Added even when some of its fields were reported, since the error list and not the
            // missing parameter tells the caller that the content is bad.
            out.EffectParams.push_back(std::move(e));
        }
    }

private:
    const json& _obj;
    std::string _where;
    std::vector<std::string>& _errors;
};

// The records of one file: an array of objects, each handed to read with a reader.
template <typename F>
void ForEachRecord(const std::map<std::string, std::string>& files, const std::string& name, bool required,
                   std::vector<std::string>& errors, F read) {
    auto it = files.find(name);
    if (it == files.end()) {
        // The required flag matters only for an absent file. An optional file that is present but
        // malformed is an error like any other.
        if (required) errors.push_back(fmt::format("{}: the file is missing", name));
        return;
    }
    std::string why;
    auto doc = engine::ParseJson(it->second, &why);
    if (!doc) {
        errors.push_back(fmt::format("{}: not valid JSON ({})", name, why));
        return;
    }
    if (!doc->is_array()) {
        errors.push_back(fmt::format("{}: expected a JSON array of records", name));
        return;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        const json& rec = (*doc)[i];
        // Records are counted from 0, so the first one in the file is record 0.
        std::string label = fmt::format("{}: record {}", name, i);
        if (!rec.is_object()) {
            errors.push_back(label + ": expected an object");
            continue;
        }
        // Name the record by its id when it has one, so authors find it.
        for (const char* idKey : {"id", "type", "category"}) {
            // The first usable key wins: a perk with both an id and a category is labelled by its
            // id. Numbers are dumped as text, giving a label such as perks.json: record 4 (12).
            auto idIt = rec.find(idKey);
            if (idIt != rec.end() && (idIt->is_string() || idIt->is_number_integer())) {
                label += fmt::format(" ({})", idIt->is_string() ? idIt->get<std::string>() : idIt->dump());
                break;
            }
        }
        // The reader and the parsed document end with this function, so the callback must copy
        // whatever it wants to keep.
        RecordReader reader(rec, label, errors);
        read(reader, rec);
    }
}

}  // namespace

// The order of the blocks matters: currencies come before countries, industries before perks and
// news, and news categories before news, because each link is looked up while its record is read.
// The result holds a set even when there are errors, so callers must look at Errors before they
// rely on it.
ContentLoadResult ContentLoader::LoadTexts(const std::map<std::string, std::string>& files) {
    ContentLoadResult result;
    result.Content = std::make_shared<ContentSet>();
    ContentSet& c = *result.Content;
    auto& errors = result.Errors;

    // Perks store pointers to these entries, so the list must be complete before perks.json is
    // read and must not grow afterwards. Its order has to follow the enumeration's values, which
    // serve as the index.
    for (PerkCategory cat : {PerkCategory::Science, PerkCategory::Production}) {
        PerkCategoryData d;
        d._category = cat;
        c.PerkCategories.push_back(d);
    }

    ForEachRecord(files, "currencies.json", true, errors, [&](RecordReader& r, const json&) {
        CurrencyData d;
        if (!r.Find("type")) r.Error("type", "missing");
        r.Enum("type", d._type);
        r.Color("color", d._color);
        c.Currencies.push_back(d);
    });

    ForEachRecord(files, "countries.json", true, errors, [&](RecordReader& r, const json&) {
        CountryData d;
        if (!r.Find("id")) r.Error("id", "missing");
        r.Enum("id", d._id);
        r.Enum("developmentState", d._developmentState);
        r.Enum("climate", d._climate);
        r.Enum("continent", d._continent);
        r.Bool("isUrbanized", d._isUrbanized);
        r.Enum("worth", d._worth);
        r.Float("qcMin", d._qcMin);
        r.Int("population", d._population);
        r.Float("gdp", d._gdp);
        r.Float("unemployment", d._unemployment);
        r.Float("wealth", d._wealth);
        r.String("tradeAgreements", d._tradeAgreements);
        r.Color("color", d._color);
        r.String("tradeBlocks", d._tradeBlocks);
        r.Int("globalMarketShare", d._globalMarketShare);
        r.Int("difficulty", d._difficulty);
        r.Require({"wealth", "unemployment"});
        CurrencyType currency{};
        if (!r.Find("currency")) {
            r.Error("currency", "missing");
        } else if (r.EnumValue(*r.Find("currency"), "currency", currency)) {
            d._currency = c.GetCurrency(currency);
            if (!d._currency) r.Error("currency", fmt::format("no currency {} in currencies.json", EnumName(currency)));
        }
        std::vector<std::string> listErrors;
        // Parsed only to collect errors; the record keeps the list as the text the author wrote.
        ParseCountryIdList(d._tradeAgreements, &listErrors);
        for (auto& e : listErrors) r.Error("tradeAgreements", e);
        c.Countries.push_back(std::move(d));
    });

    ForEachRecord(files, "industries.json", true, errors, [&](RecordReader& r, const json&) {
        IndustryData d;
        if (!r.Find("id")) r.Error("id", "missing");
        r.Enum("id", d._id);
        r.String("icon", d._icon);
        r.Float("n", d._n);
        r.Float("price", d._price);
        r.Float("qc", d._qc);
        r.Float("productionFactor", d._productionFactor);
        r.Int("budget", d._budget);
        r.Int("inflation", d._inflation);
        r.Int("TP", d._TP);
        r.Int("TB", d._TB);
        r.Int("keyRate", d._keyRate);
        r.String("enemies", d._enemies);
        r.Date("startDate", d._startDate);
        r.Require(
            {"startDate", "productionFactor", "price", "qc", "budget", "enemies", "TP", "TB", "keyRate", "inflation"});
        // An absent date has already been reported by Require, so it is not tested again here.
        if (r.Find("startDate") && !IsRealDate(d._startDate)) r.Error("startDate", "not a real date");
        std::vector<std::string> listErrors;
        ParseCountryIdList(d._enemies, &listErrors);
        for (auto& e : listErrors) r.Error("enemies", e);
        c.Industries.push_back(std::move(d));
    });

    // Countries, industries and the currency stay enumeration values instead of links to records,
    // so this block does not depend on what was loaded before it.
    ForEachRecord(files, "fractions.json", true, errors, [&](RecordReader& r, const json&) {
        FractionData d;
        if (!r.Find("id")) r.Error("id", "missing");
        r.Enum("id", d._id);
        r.EnumList("countries", d._countries);
        r.EnumList("industries", d._industries);
        r.Bool("available", d._available);
        r.Enum("currency", d._currency);
        r.String("icon", d._icon);
        r.HexColors("emblem", d._emblem);
        r.Float("b", d._b);
        r.Float("a", d._a);
        r.Float("neutralKeyRate", d._neutralKeyRate);
        r.Require({"countries", "industries"});
        c.Fractions.push_back(std::move(d));
    });

    ForEachRecord(files, "enemy_profiles.json", true, errors, [&](RecordReader& r, const json&) {
        EnemyProfileData d;
        if (!r.Find("type")) r.Error("type", "missing");
        r.Enum("type", d._type);
        r.Float("qc", d._qc);
        r.Float("priceMultiplier", d._priceMultiplier);
        r.Float("inflation", d._inflation);
        r.Bool("randomInflation", d._randomInflation);
        r.Float("inflationMin", d._inflationMin);
        r.Float("inflationMax", d._inflationMax);
        r.Int("productionFactor", d._productionFactor);
        r.Float("taxes", d._taxes);
        r.Rules("rules", d._rules);
        r.Require({"qc", "priceMultiplier", "productionFactor", "taxes"});
        c.EnemyProfiles.push_back(std::move(d));
    });

    // The file is optional, but a news record whose category has no entry here is reported when
    // news.json is read.
    ForEachRecord(files, "news_categories.json", false, errors, [&](RecordReader& r, const json&) {
        NewsCategoryData d;
        if (!r.Find("category")) r.Error("category", "missing");
        r.Enum("category", d._category);
        r.String("icon", d._icon);
        c.NewsCategories.push_back(std::move(d));
    });

    // Shared by perks and news: reads the ids, then replaces each with a pointer to the loaded
    // industry. An id without a record is reported and left out. It has to run after
    // industries.json is loaded.
    auto industriesOf = [&](RecordReader& r, std::vector<const IndustryData*>& out) {
        std::vector<IndustryId> ids;
        r.EnumList("industries", ids);
        for (IndustryId id : ids) {
            if (const IndustryData* ind = c.GetIndustry(id))
                out.push_back(ind);
            else
                r.Error("industries", fmt::format("no industry {} in industries.json", EnumName(id)));
        }
    };

    // Exclusions name other perks by id; they are linked once every perk is read.
    std::vector<std::vector<int>> exclusionIds;
    // Keeps the label of each perk, because the readers are gone by the time the exclusions are
    // resolved.
    std::vector<std::string> perkLabels;
    ForEachRecord(files, "perks.json", false, errors, [&](RecordReader& r, const json&) {
        PerkData d;
        if (!r.Find("id")) r.Error("id", "missing");
        r.Int("id", d._id);
        PerkCategory cat = PerkCategory::Science;
        r.Enum("category", cat);
        // The index is always in range: cat starts as Science and EnumValue changes it only to a
        // listed member, so it is 0 or 1.
        d._category = &c.PerkCategories[static_cast<size_t>(cat)];
        r.Int("price", d._price);
        r.String("icon", d._icon);
        industriesOf(r, d._industries);
        r.Rules("rules", d._rules);
        std::vector<int> excl;
        if (const json* e = r.Find("exclusion")) {
            if (!e->is_array()) {
                r.Error("exclusion", "expected a list of perk ids");
            } else {
                for (auto& x : *e) {
                    if (x.is_number_integer())
                        excl.push_back(x.get<int>());
                    else
                        r.Error("exclusion", "expected a list of perk ids");
                }
            }
        }
        r.EffectValue("effect", d._effect);
        // Each record adds exactly one entry to all three lists, even with an empty exclusion
        // list. An early return between these lines would shift the later perks against their
        // exclusions and labels.
        exclusionIds.push_back(std::move(excl));
        perkLabels.push_back(r.Where());
        c.Perks.push_back(std::move(d));
    });
    // A second pass lets a perk exclude one that stands later in the file. The index i means the
    // same perk in all three lists.
    for (size_t i = 0; i < c.Perks.size(); ++i) {
        for (int id : exclusionIds[i]) {
            if (const PerkData* p = c.GetPerk(id))
                c.Perks[i]._exclusion.push_back(p);
            else
                errors.push_back(fmt::format("{}: field \"exclusion\": no perk with id {}", perkLabels[i], id));
        }
    }

    ForEachRecord(files, "news.json", false, errors, [&](RecordReader& r, const json&) {
        NewsData d;
        if (!r.Find("id")) r.Error("id", "missing");
        r.Int("id", d._id);
        NewsCategory cat = NewsCategory::StateOfEmergency;
        if (!r.Find("category")) {
            r.Error("category", "missing");
        } else if (r.EnumValue(*r.Find("category"), "category", cat)) {
            // The loop variable must be a reference: the record keeps the address of the element
            // in the set, and the address of a copy would dangle after the loop.
            for (auto& nc : c.NewsCategories)
                if (nc.Category() == cat) {
                    d._category = &nc;
                    break;
                }
            if (!d._category)
                r.Error("category", fmt::format("no news category {} in news_categories.json", EnumName(cat)));
        }
        industriesOf(r, d._industries);
        r.Rules("rules", d._rules);
        r.EffectValue("effect", d._effect);
        c.News.push_back(std::move(d));
    });

    // Handled apart from the other files because it holds a single object and not an array of
    // records. Its messages therefore carry the file name without a record number.
    if (auto it = files.find("game.json"); it != files.end()) {
        std::string why;
        auto doc = engine::ParseJson(it->second, &why);
        if (!doc) {
            errors.push_back(fmt::format("game.json: not valid JSON ({})", why));
        } else if (!doc->is_object()) {
            errors.push_back("game.json: expected a JSON object");
        } else {
            RecordReader r(*doc, "game.json", errors);
            if (!r.Find("playerColor")) r.Error("playerColor", "missing");
            r.Color("playerColor", c.PlayerColor);
        }
    } else {
        errors.push_back("game.json: the file is missing");
    }
    return result;
}

ContentLoadResult ContentLoader::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::vector<std::string> readErrors;
    // With an error code the filesystem calls report failure through their result instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        ContentLoadResult r;
        // A wrong folder gives an empty set and an error, not a null pointer, so callers can treat
        // this result like the others.
        r.Content = std::make_shared<ContentSet>();
        r.Errors.push_back(fmt::format("{}: no content folder there", dir));
        return r;
    }
    auto readFile = [&](const char* name) {
        fs::path p = fs::path(dir) / name;
        // An absent file is just left out of the map; LoadTexts knows which files are required and
        // reports those. A file that exists but cannot be read gets its own message here.
        if (!fs::exists(p, ec)) return;
        if (auto text = engine::ReadTextFile(p.string()))
            files[name] = std::move(*text);
        else
            readErrors.push_back(fmt::format("{}: the file cannot be read", name));
    };
    for (const char* f : REQUIRED_FILES) readFile(f);
    for (const char* f : OPTIONAL_FILES) readFile(f);
    ContentLoadResult r = LoadTexts(files);
    // Read failures are placed first, since they can be the cause of the missing file and missing
    // link errors that follow.
    r.Errors.insert(r.Errors.begin(), readErrors.begin(), readErrors.end());
    return r;
}

}  // namespace core
