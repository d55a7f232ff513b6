/*
 * Turns a GameState into JSON text and back. Writing goes top down through the Write functions,
 * which share one Writer that appends to a single string and places the commas. Reading parses the
 * whole text first, then mirrors the same tree with the Read functions, each given a Reader that
 * knows its object and its path for error messages. An absent key keeps its default and an unknown
 * key is ignored, but a present value of the wrong kind ends the read through BadDocument. Only
 * form is judged here; whether the figures make sense is left to SaveCheck. Key names must agree
 * on both sides.
 */
#include "state/SaveDocument.h"

#include "engine/core/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>

namespace core {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing. Hand-written so that key order and number forms are exactly as the records say.

class Writer {
public:
    std::string Out;
    // Counts NaN and infinite values met while writing. The writer goes on regardless and Write
    // hands the count to its caller.
    int NonFinite = 0;

    // The separator belongs to the parent and must come before the brace; only then does the flag
    // start afresh for the new object's own members.
    void BeginObject() {
        Separator();
        Out.push_back('{');
        _first = true;
    }
    // No stack of flags is needed: the object just closed is itself an element of its parent, so
    // the parent is certainly not empty and its next element needs a comma.
    void EndObject() {
        Out.push_back('}');
        _first = false;
    }
    void BeginArray() {
        Separator();
        Out.push_back('[');
        _first = true;
    }
    void EndArray() {
        Out.push_back(']');
        _first = false;
    }
    // The key is copied without escaping, so it must be a plain literal with no quotes,
    // backslashes or control characters. Exactly one value has to follow.
    void Key(const char* key) {
        Separator();
        Out.push_back('"');
        Out.append(key);
        Out.append("\":");
        _afterKey = true;
    }
    void Bool(bool v) {
        Separator();
        Out.append(v ? "true" : "false");
    }
    // Takes the widest type so that AllTimeIncome and plain ints share one path. Whole digits keep
    // large values exact where a float could not.
    void Int(long long v) {
        Separator();
        fmt::format_to(std::back_inserter(Out), "{}", v);
    }
    void Float(float v) {
        // A value that is not finite is counted but still written, so the caller has to look at
        // the count before it relies on the text.
        Separator();
        // "-0" would read back as the integer 0 and lose its sign.
        if (!std::isfinite(v)) ++NonFinite;
        if (v == 0.0f && std::signbit(v))
            Out.append("-0.0");
        else
            Out.append(engine::FormatFloat(v));
    }
    void String(const std::string& s) {
        Separator();
        Out.push_back('"');
        // Unsigned matters here: with a signed char, the bytes of non-ASCII UTF-8 text would be
        // negative, fall below 0x20 and be escaped as control characters. As it is they are copied
        // unchanged.
        for (unsigned char c : s) {
            switch (c) {
                case '"':
                    Out.append("\\\"");
                    break;
                case '\\':
                    Out.append("\\\\");
                    break;
                case '\n':
                    Out.append("\\n");
                    break;
                case '\r':
                    Out.append("\\r");
                    break;
                case '\t':
                    Out.append("\\t");
                    break;
                default:
                    if (c < 0x20)
                        fmt::format_to(std::back_inserter(Out), "\\u{:04x}", c);
                    else
                        Out.push_back(static_cast<char>(c));
            }
        }
        Out.push_back('"');
    }
    // Enums are stored by number, so renumbering an enumerator changes the meaning of existing
    // documents.
    template <typename E>
    void Enum(E v) {
        Int(static_cast<int>(v));
    }

    void KBool(const char* k, bool v) {
        Key(k);
        Bool(v);
    }
    void KInt(const char* k, long long v) {
        Key(k);
        Int(v);
    }
    void KFloat(const char* k, float v) {
        Key(k);
        Float(v);
    }
    template <typename E>
    void KEnum(const char* k, E v) {
        Key(k);
        Enum(v);
    }
    void KIntList(const char* k, const std::vector<int>& v) {
        Key(k);
        BeginArray();
        for (int x : v) Int(x);
        EndArray();
    }
    template <typename E>
    void KEnumList(const char* k, const std::vector<E>& v) {
        Key(k);
        BeginArray();
        for (E x : v) Enum(x);
        EndArray();
    }

private:
    // Runs before each key and each value. For an object with Day 1 and Month 2: the key Day finds
    // _first set and writes no comma, the 1 uses up _afterKey and writes none, the key Month finds
    // both flags clear and writes the comma.
    void Separator() {
        if (_afterKey) {
            _afterKey = false;
            return;
        }
        if (!_first) Out.push_back(',');
        _first = false;
    }
    // True until the innermost open object or array, or the document itself, gets its first
    // element.
    bool _first = true;
    // Set between a key and its value, so that the value does not get a comma after the colon.
    bool _afterKey = false;
};

// The economy's figures, in the order the document keeps them, shared by a competitor's state and
// its log snapshot (both records list them alike).
template <typename Record, typename Visit>
void ForEachEconomyField(Record& x, Visit visit) {
    visit("Budjet", x.Budjet);
    visit("QC", x.QC);
    visit("Price", x.Price);
    visit("Unemployment", x.Unemployment);
    visit("InflationCalculated", x.InflationCalculated);
    visit("InflationBonus", x.InflationBonus);
    visit("CorporateTaxRate", x.CorporateTaxRate);
    visit("IndividualTaxRate", x.IndividualTaxRate);
    visit("KeyRate", x.KeyRate);
    visit("ProductionFactor", x.ProductionFactor);
    visit("TB", x.TB);
    visit("TP", x.TP);
    visit("TradeIncome", x.TradeIncome);
    visit("Export", x.Export);
    visit("Import", x.Import);
    visit("K", x.K);
    visit("GlobalMarketShare", x.GlobalMarketShare);
    visit("PI", x.PI);
}

void WriteDate(Writer& w, const DateEntry& d) {
    w.BeginObject();
    w.KInt("Day", d.Day);
    w.KInt("Month", d.Month);
    w.KInt("Year", d.Year);
    w.EndObject();
}

void WriteColor(Writer& w, const ColorData& c) {
    w.BeginObject();
    w.KFloat("R", c.R);
    w.KFloat("G", c.G);
    w.KFloat("B", c.B);
    w.KFloat("A", c.A);
    w.EndObject();
}

// Writes only the members, without braces, because the player's log adds its currency lists to the
// same object.
void WriteUserLogFields(Writer& w, const UserLog& l) {
    w.KEnum("CountryId", l.CountryId);
    ForEachEconomyField(l, [&](const char* key, const float& value) { w.KFloat(key, value); });
}

void WriteLog(Writer& w, const LogData& log) {
    w.BeginObject();
    w.Key("Date");
    WriteDate(w, log.Date);
    w.Key("Player");
    w.BeginObject();
    WriteUserLogFields(w, log.Player);
    w.KEnumList("CurrencyPurchasing", log.Player.CurrencyPurchasing);
    w.KEnumList("CurrencySales", log.Player.CurrencySales);
    w.EndObject();
    w.Key("Enemies");
    w.BeginArray();
    for (auto& e : log.Enemies) {
        w.BeginObject();
        WriteUserLogFields(w, e);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// Leaves the braces to the caller: the player and a rival each append fields of their own after
// these.
void WriteUserFields(Writer& w, const UserState& u) {
    w.KEnum("CountryId", u.CountryId);
    w.Key("CountryColor");
    WriteColor(w, u.CountryColor);
    w.KBool("IsAlive", u.IsAlive);
    ForEachEconomyField(u, [&](const char* key, const float& value) { w.KFloat(key, value); });
    w.Key("Perks");
    w.BeginArray();
    for (auto& p : u.Perks) {
        w.BeginObject();
        w.KInt("PerkId", p.PerkId);
        w.KFloat("InitialPrice", p.InitialPrice);
        w.KEnum("State", p.State);
        w.Key("PurchasedDate");
        WriteDate(w, p.PurchasedDate);
        w.EndObject();
    }
    w.EndArray();
    w.KInt("LastPurchasedPerk", u.LastPurchasedPerk);
}

void WritePlayer(Writer& w, const PlayerState& p) {
    w.BeginObject();
    WriteUserFields(w, p);
    w.KEnumList("CurrencyPurchasing", p.CurrencyPurchasing);
    w.KEnumList("CurrencySales", p.CurrencySales);
    w.KFloat("QCMin", p.QCMin);
    w.Key("Reserves");
    w.BeginArray();
    for (auto& r : p.Reserves) {
        w.BeginObject();
        w.KEnum("CurrencyType", r.CurrencyType);
        w.KInt("Value", r.Value);
        w.EndObject();
    }
    w.EndArray();
    w.KEnumList("TradeAgreements", p.TradeAgreements);
    w.KEnumList("FreezeOfAssets", p.FreezeOfAssets);
    w.KEnumList("FundingBun", p.FundingBun);
    w.KInt("AllTimeIncome", p.AllTimeIncome);
    w.EndObject();
}

// Null pointers are written as default records, so the document has the same keys in each case.
// Without a level, the result is a default player and an empty Countries list, which
// HasLevelInPlay reports as no game after reading back.
void WriteLevel(Writer& w, const LevelState& l) {
    static const PlayerState defaultPlayer;
    static const DateEntry defaultDate;
    static const LogData defaultLog;
    w.BeginObject();
    w.KEnum("FractionId", l.FractionId);
    w.KEnum("IndustryId", l.IndustryId);
    w.Key("Player");
    WritePlayer(w, l.Player ? *l.Player : defaultPlayer);
    w.Key("Enemies");
    w.BeginArray();
    for (auto& e : l.Enemies) {
        w.BeginObject();
        // The cast gives both branches the common type const UserState, so the choice binds a
        // reference to one of them; a rival and a player have no direct conversion to each other.
        WriteUserFields(w, e ? static_cast<const UserState&>(*e) : defaultPlayer);
        w.KEnum("Type", e ? e->Type : EnemyType::CalmLeader);
        w.EndObject();
    }
    w.EndArray();
    w.Key("News");
    w.BeginArray();
    for (auto& n : l.News) {
        w.BeginObject();
        w.KInt("Id", n.Id);
        w.Key("Date");
        WriteDate(w, n.Date);
        w.Key("Terms");
        w.BeginArray();
        for (auto& t : n.Terms) w.String(t);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.KIntList("ExcludedNews", l.ExcludedNews);
    w.Key("Countries");
    w.BeginArray();
    for (auto& c : l.Countries) {
        w.BeginObject();
        w.KEnum("CountryId", c.CountryId);
        w.KFloat("Wealth", c.Wealth);
        w.Key("MarketShare");
        w.BeginArray();
        for (auto& m : c.MarketShare) {
            w.BeginObject();
            w.KEnum("CountryId", m.CountryId);
            w.KFloat("Rate", m.Rate);
            w.KFloat("MaxRateAllTime", m.MaxRateAllTime);
            w.KBool("DecreaseRateMode", m.DecreaseRateMode);
            w.EndObject();
        }
        w.EndArray();
        w.Key("TradeEmbargo");
        w.BeginArray();
        // A missing list is written as an empty one and the key stays present.
        if (c.TradeEmbargo)
            for (auto& e : *c.TradeEmbargo) {
                w.BeginObject();
                w.KEnum("CountryId", e.CountryId);
                w.KFloat("Rate", e.Rate);
                w.EndObject();
            }
        w.EndArray();
        w.KBool("WasConquered", c.WasConquered);
        w.EndObject();
    }
    w.EndArray();
    w.KIntList("PereodicityEffectsNews", l.PereodicityEffectsNews);
    w.Key("CurrentDate");
    WriteDate(w, l.CurrentDate ? *l.CurrentDate : defaultDate);
    w.KInt("DaysFromStart", l.DaysFromStart);
    w.KInt("SecondsFromStart", l.SecondsFromStart);
    w.Key("StartStateLog");
    WriteLog(w, l.StartStateLog ? *l.StartStateLog : defaultLog);
    w.Key("DayLogs");
    w.BeginArray();
    for (auto& log : l.DayLogs) WriteLog(w, log);
    w.EndArray();
    w.Key("MonthLogs");
    w.BeginArray();
    for (auto& log : l.MonthLogs) WriteLog(w, log);
    w.EndArray();
    w.EndObject();
}

// ---------------------------------------------------------------------------------------------
// Reading. Numbers are parsed straight into single precision, so a float reads back exactly.

using SaveJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Thrown at any depth of the Read functions and caught in SaveDocument::Read, which passes the
// text on as the error.
struct BadDocument {
    std::string why;
};

// A view of one JSON object together with its path from the root. The typed methods leave their
// target alone when the key is absent and throw when the value has the wrong kind, so the defaults
// of a freshly made record fill the gaps.
class Reader {
public:
    // An empty key makes Fail report the object's own path, as in "GameState.Level.Player:
    // expected an object".
    Reader(const SaveJson& obj, std::string path) : _obj(obj), _path(std::move(path)) {
        if (!_obj.is_object()) Fail("", "expected an object");
    }

    // Joins path and key with a dot: path "GameState.Level.Countries[3]" and key "Wealth" give
    // "GameState.Level.Countries[3].Wealth" before the colon.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw BadDocument{fmt::format("{}{}{}: {}", _path, key.empty() ? "" : ".", key, what)};
    }
    // A key whose value is null counts as present, so the typed methods refuse it instead of
    // keeping the default.
    const SaveJson* Find(const char* key) const {
        auto it = _obj.find(key);
        return it == _obj.end() ? nullptr : &*it;
    }
    std::string Path(const char* key) const { return _path + "." + key; }

    void Bool(const char* key, bool& out) const {
        if (auto* v = Find(key)) {
            if (!v->is_boolean()) Fail(key, "expected true or false");
            out = v->get<bool>();
        }
    }
    // Accepts any JSON number that is whole and within lo to hi: 3 and 3.0 both give 3, 3.5 is
    // refused. May write to out even when it returns false, which is why callers pass a local
    // variable.
    static bool ToInt64(const SaveJson& v, long long lo, long long hi, long long& out) {
        // The library reports unsigned numbers as integers too, and it parses those without a
        // minus sign as unsigned. The second test leaves only the signed ones for this branch.
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            out = v.get<std::int64_t>();
        } else if (v.is_number_unsigned()) {
            std::uint64_t u = v.get<std::uint64_t>();
            // Checked before the cast, since a larger value would not fit a long long.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
            out = static_cast<long long>(u);
        } else if (v.is_number_float()) {
            float f = v.get<float>();
            // The bounds lie just inside the 64-bit range, about 9.22e18, because converting a
            // float beyond it to an integer is undefined. The test for a finite value comes first.
            if (!std::isfinite(f) || f != std::trunc(f) || f < -9.2e18f || f > 9.2e18f) return false;
            out = static_cast<long long>(f);
        } else {
            return false;
        }
        return out >= lo && out <= hi;
    }
    // The range test sits in ToInt64, before the narrowing cast: 3000000000 is refused rather than
    // wrapped.
    void Int(const char* key, int& out) const {
        if (auto* v = Find(key)) {
            long long n = 0;
            if (!ToInt64(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
                Fail(key, "expected a whole number in the int range");
            out = static_cast<int>(n);
        }
    }
    void Int64(const char* key, std::int64_t& out) const {
        if (auto* v = Find(key)) {
            long long n = 0;
            if (!ToInt64(*v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), n))
                Fail(key, "expected a whole number");
            out = n;
        }
    }
    // Whole numbers are accepted as well, so a figure written as 5 reads as 5.0.
    void Float(const char* key, float& out) const {
        if (auto* v = Find(key)) {
            if (!v->is_number()) Fail(key, "expected a number");
            float f = v->get<float>();
            if (!std::isfinite(f)) Fail(key, "number out of the float range");
            out = f;
        }
    }
    template <typename E>
    static bool ToEnum(const SaveJson& v, E& out) {
        long long n = 0;
        // The wide limits only keep the number small enough for the cast; IsEnumValue decides
        // whether it is accepted. The target is assigned only on success.
        if (!ToInt64(v, -1000000, 1000000, n) || !IsEnumValue<E>(n)) return false;
        out = static_cast<E>(n);
        return true;
    }
    template <typename E>
    void Enum(const char* key, E& out) const {
        if (auto* v = Find(key))
            if (!ToEnum(*v, out)) Fail(key, fmt::format("expected a {} value", EnumNames<E>::TypeName));
    }
    // Calls back with each element and its indexed path, in document order. An absent key makes no
    // calls, so the caller's list stays as it was.
    template <typename F>
    void Array(const char* key, F each) const {
        if (auto* v = Find(key)) {
            if (!v->is_array()) Fail(key, "expected a list");
            for (size_t i = 0; i < v->size(); ++i) each((*v)[i], fmt::format("{}.{}[{}]", _path, key, i));
        }
    }
    // Unlike the single-value methods, this empties the target first, so an absent key gives an
    // empty list. The same holds for IntList.
    template <typename E>
    void EnumList(const char* key, std::vector<E>& out) const {
        out.clear();
        Array(key, [&](const SaveJson& v, const std::string& path) {
            E e{};
            if (!ToEnum(v, e))
                throw BadDocument{path + ": expected a " + std::string(EnumNames<E>::TypeName) + " value"};
            out.push_back(e);
        });
    }
    void IntList(const char* key, std::vector<int>& out) const {
        out.clear();
        Array(key, [&](const SaveJson& v, const std::string& path) {
            long long n = 0;
            if (!ToInt64(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
                throw BadDocument{path + ": expected a whole number"};
            out.push_back(static_cast<int>(n));
        });
    }
    // A nested record: read when present; otherwise left as the caller's defaults.
    template <typename F>
    void Object(const char* key, F read) const {
        // The new Reader's constructor checks that the value is an object before the callback sees
        // it.
        if (auto* v = Find(key)) read(Reader(*v, Path(key)));
    }

private:
    // Held by reference, so the JSON value must outlive the Reader. The path is a copy of its own.
    const SaveJson& _obj;
    std::string _path;
};

void ReadDate(const Reader& r, DateEntry& d) {
    r.Int("Day", d.Day);
    r.Int("Month", d.Month);
    r.Int("Year", d.Year);
}

void ReadColor(const Reader& r, ColorData& c) {
    r.Float("R", c.R);
    r.Float("G", c.G);
    r.Float("B", c.B);
    r.Float("A", c.A);
}

void ReadUserLogFields(const Reader& r, UserLog& l) {
    r.Enum("CountryId", l.CountryId);
    // The same field list as in writing, here with references that can be assigned. Absent figures
    // stay at 0.
    ForEachEconomyField(l, [&](const char* key, float& value) { r.Float(key, value); });
}

// Appends to the rivals' list without clearing it, so it expects a fresh LogData. ReadUserFields
// and ReadLevel need fresh records for the same reason.
void ReadLog(const Reader& r, LogData& log) {
    r.Object("Date", [&](const Reader& d) { ReadDate(d, log.Date); });
    r.Object("Player", [&](const Reader& p) {
        ReadUserLogFields(p, log.Player);
        p.EnumList("CurrencyPurchasing", log.Player.CurrencyPurchasing);
        p.EnumList("CurrencySales", log.Player.CurrencySales);
    });
    r.Array("Enemies", [&](const SaveJson& v, const std::string& path) {
        UserLog e;
        ReadUserLogFields(Reader(v, path), e);
        log.Enemies.push_back(e);
    });
}

void ReadUserFields(const Reader& r, UserState& u) {
    r.Enum("CountryId", u.CountryId);
    r.Object("CountryColor", [&](const Reader& c) { ReadColor(c, u.CountryColor); });
    r.Bool("IsAlive", u.IsAlive);
    ForEachEconomyField(u, [&](const char* key, float& value) { r.Float(key, value); });
    r.Array("Perks", [&](const SaveJson& v, const std::string& path) {
        Reader pr(v, path);
        // A new record for each element, so that a field missing in one perk falls back to its
        // default and not to the previous perk's value.
        PerkState p;
        pr.Int("PerkId", p.PerkId);
        pr.Float("InitialPrice", p.InitialPrice);
        pr.Enum("State", p.State);
        pr.Object("PurchasedDate", [&](const Reader& d) { ReadDate(d, p.PurchasedDate); });
        u.Perks.push_back(p);
    });
    r.Int("LastPurchasedPerk", u.LastPurchasedPerk);
}

void ReadPlayer(const Reader& r, PlayerState& p) {
    ReadUserFields(r, p);
    r.EnumList("CurrencyPurchasing", p.CurrencyPurchasing);
    r.EnumList("CurrencySales", p.CurrencySales);
    r.Float("QCMin", p.QCMin);
    r.Array("Reserves", [&](const SaveJson& v, const std::string& path) {
        Reader rr(v, path);
        ReserveState res;
        rr.Enum("CurrencyType", res.CurrencyType);
        rr.Int("Value", res.Value);
        p.Reserves.push_back(res);
    });
    r.EnumList("TradeAgreements", p.TradeAgreements);
    r.EnumList("FreezeOfAssets", p.FreezeOfAssets);
    r.EnumList("FundingBun", p.FundingBun);
    r.Int64("AllTimeIncome", p.AllTimeIncome);
}

void ReadLevel(const Reader& r, LevelState& l) {
    r.Enum("FractionId", l.FractionId);
    r.Enum("IndustryId", l.IndustryId);
    // Created before the key is looked up, so a level that has been through here has a player even
    // if the document names none. SaveDocument::Read uses this to tell whether a level was read.
    l.Player = std::make_shared<PlayerState>();
    r.Object("Player", [&](const Reader& p) { ReadPlayer(p, *l.Player); });
    r.Array("Enemies", [&](const SaveJson& v, const std::string& path) {
        Reader er(v, path);
        auto e = std::make_shared<EnemyState>();
        ReadUserFields(er, *e);
        er.Enum("Type", e->Type);
        l.Enemies.push_back(std::move(e));
    });
    r.Array("News", [&](const SaveJson& v, const std::string& path) {
        Reader nr(v, path);
        NewsState n;
        nr.Int("Id", n.Id);
        nr.Object("Date", [&](const Reader& d) { ReadDate(d, n.Date); });
        nr.Array("Terms", [&](const SaveJson& t, const std::string& tpath) {
            // Array elements have no key of their own, so the message is built from the indexed
            // path instead of going through Fail.
            if (!t.is_string()) throw BadDocument{tpath + ": expected a string"};
            n.Terms.push_back(t.get<std::string>());
        });
        l.News.push_back(std::move(n));
    });
    r.IntList("ExcludedNews", l.ExcludedNews);
    r.Array("Countries", [&](const SaveJson& v, const std::string& path) {
        Reader cr(v, path);
        CountryState c;
        cr.Enum("CountryId", c.CountryId);
        cr.Float("Wealth", c.Wealth);
        cr.Array("MarketShare", [&](const SaveJson& mv, const std::string& mpath) {
            Reader mr(mv, mpath);
            MarketShare m;
            mr.Enum("CountryId", m.CountryId);
            mr.Float("Rate", m.Rate);
            mr.Float("MaxRateAllTime", m.MaxRateAllTime);
            mr.Bool("DecreaseRateMode", m.DecreaseRateMode);
            c.MarketShare.push_back(m);
        });
        cr.Array("TradeEmbargo", [&](const SaveJson& ev, const std::string& epath) {
            Reader er(ev, epath);
            EmbargoState e;
            er.Enum("CountryId", e.CountryId);
            er.Float("Rate", e.Rate);
            // The list exists already: a default CountryState makes its own, not shared with
            // another market.
            c.TradeEmbargo->push_back(e);
        });
        cr.Bool("WasConquered", c.WasConquered);
        l.Countries.push_back(std::move(c));
    });
    r.IntList("PereodicityEffectsNews", l.PereodicityEffectsNews);
    // Like the player, the date and the start log are created in any case, so a null pointer at
    // writing time comes back as a default object.
    l.CurrentDate = std::make_shared<DateEntry>();
    r.Object("CurrentDate", [&](const Reader& d) { ReadDate(d, *l.CurrentDate); });
    r.Int("DaysFromStart", l.DaysFromStart);
    r.Int("SecondsFromStart", l.SecondsFromStart);
    l.StartStateLog = std::make_shared<LogData>();
    r.Object("StartStateLog", [&](const Reader& s) { ReadLog(s, *l.StartStateLog); });
    r.Array("DayLogs", [&](const SaveJson& v, const std::string& path) {
        LogData log;
        ReadLog(Reader(v, path), log);
        l.DayLogs.push_back(std::move(log));
    });
    r.Array("MonthLogs", [&](const SaveJson& v, const std::string& path) {
        LogData log;
        ReadLog(Reader(v, path), log);
        l.MonthLogs.push_back(std::move(log));
    });
}

}  // namespace

std::string SaveDocument::Write(const GameState& s, int* nonFinite) {
    Writer w;
    // Sets aside 64 KiB at once to avoid repeated growth; longer documents still grow as needed.
    w.Out.reserve(1 << 16);
    w.BeginObject();
    w.KBool("IsFirstLaunch", s.IsFirstLaunch);
    w.KBool("FirstGameCompleted", s.FirstGameCompleted);
    w.KBool("IsFirstVictory", s.IsFirstVictory);
    w.KBool("RatedTheGame", s.RatedTheGame);
    w.KBool("ResumeGame", s.ResumeGame);
    w.KBool("RestartGame", s.RestartGame);
    w.KBool("MusicIsOn", s.MusicIsOn);
    w.KBool("SoundIsOn", s.SoundIsOn);
    w.KInt("CurrentLanguageIndex", s.CurrentLanguageIndex);
    w.KIntList("CompletedTutorials", s.CompletedTutorials);
    w.Key("Fractions");
    w.BeginArray();
    for (auto& f : s.Fractions) {
        w.BeginObject();
        w.KEnum("FractionId", f.FractionId);
        w.Key("Industries");
        w.BeginArray();
        for (auto& i : f.Industries) {
            w.BeginObject();
            w.KEnum("IndustryId", i.IndustryId);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("Level");
    static const LevelState defaultLevel;
    WriteLevel(w, s.Level ? *s.Level : defaultLevel);
    w.EndObject();
    // The caller may pass null when it does not want the count.
    if (nonFinite) *nonFinite = w.NonFinite;
    // The explicit move is needed: a member of a local object is not moved by itself on return, so
    // the whole text would be copied.
    return std::move(w.Out);
}

// Returns either a complete state or null; a failure halfway drops the partly filled state. The
// error text is set only on failure and only if the caller gave a place for it.
std::shared_ptr<GameState> SaveDocument::Read(std::string_view text, std::string* error) {
    // Tested before parsing, so an oversized text costs neither the time nor the memory of
    // building its tree.
    if (text.size() > MAX_BYTES) {
        if (error)
            *error = fmt::format("GameState: {} bytes, more than any saved game ({} at most)", text.size(), MAX_BYTES);
        return nullptr;
    }
    // The last argument turns off parse exceptions; malformed text gives a discarded value
    // instead, which the next test catches.
    SaveJson doc = SaveJson::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    auto state = std::make_shared<GameState>();
    try {
        Reader r(doc, "GameState");
        r.Bool("IsFirstLaunch", state->IsFirstLaunch);
        r.Bool("FirstGameCompleted", state->FirstGameCompleted);
        r.Bool("IsFirstVictory", state->IsFirstVictory);
        r.Bool("RatedTheGame", state->RatedTheGame);
        r.Bool("ResumeGame", state->ResumeGame);
        r.Bool("RestartGame", state->RestartGame);
        r.Bool("MusicIsOn", state->MusicIsOn);
        r.Bool("SoundIsOn", state->SoundIsOn);
        r.Int("CurrentLanguageIndex", state->CurrentLanguageIndex);
        r.IntList("CompletedTutorials", state->CompletedTutorials);
        r.Array("Fractions", [&](const SaveJson& v, const std::string& path) {
            Reader fr(v, path);
            FractionState f;
            fr.Enum("FractionId", f.FractionId);
            fr.Array("Industries", [&](const SaveJson& iv, const std::string& ipath) {
                Reader ir(iv, ipath);
                IndustryState i;
                ir.Enum("IndustryId", i.IndustryId);
                f.Industries.push_back(i);
            });
            state->Fractions.push_back(std::move(f));
        });
        // Made before the key is looked up, so the returned state has a level in each case. Its
        // player is still null at this point and stays so if the key is absent.
        state->Level = std::make_shared<LevelState>();
        r.Object("Level", [&](const Reader& l) { ReadLevel(l, *state->Level); });
        // A document without a level still gets one of defaults.
        if (!state->Level->Player) ReadLevel(Reader(SaveJson::object(), "GameState.Level"), *state->Level);
    } catch (const BadDocument& bad) {
        if (error) *error = bad.why;
        return nullptr;
    } catch (const SaveJson::exception& e) {
        // Errors raised by the JSON library keep its own wording, without the field path that
        // BadDocument carries.
        if (error) *error = e.what();
        return nullptr;
    }
    return state;
}

}  // namespace core
