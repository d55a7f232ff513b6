/*
 * Reads authored country lists into ids, totals figures over a faction's countries and finds
 * records by id. The list getters parse on demand and keep the result in a mutable field of the
 * record, so even a const call may write to it. Lookups scan from the front, so the first of
 * several records with one id wins, and a miss gives nullptr, which the faction sums skip.
 */
#include "content/ContentRecords.h"

#include "content/ContentSet.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace core {

std::vector<CountryId> ParseCountryIdList(const std::string& text, std::vector<std::string>* errors) {
    std::string compact;
    compact.reserve(text.size());
    // Only the space character is dropped, wherever it stands: "R U" reads as "RU", while a tab
    // stays in its piece.
    for (char c : text)
        if (c != ' ') compact.push_back(c);
    std::vector<CountryId> result;
    // Empty or all-blank text is an empty list, not an error; without this return the loop would
    // see one empty piece.
    if (compact.empty()) return result;
    size_t start = 0;
    while (true) {
        size_t end = compact.find(';', start);
        std::string piece = compact.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (auto id = EnumFromNameOrNumber<CountryId>(piece)) {
            result.push_back(*id);
        } else if (errors) {
            errors->push_back(piece.empty() ? "an empty piece (a \";\" too many)"
                                            : "\"" + piece + "\" names no country");
        }
        // The test comes after the piece is handled, so the last one is not lost. For "RU;" the
        // second round starts at 3, the text's length, where substr still gives an empty piece.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

namespace {
// A filled cache is kept, except an empty one for a text that is not empty: that text is read
// again on the next call.
const std::vector<CountryId>& CachedList(const std::string& text, std::optional<std::vector<CountryId>>& cache) {
    if (cache && (text.empty() || !cache->empty())) return *cache;
    // No error list is passed, so pieces that name no country drop out silently here.
    cache = ParseCountryIdList(text);
    return *cache;
}
}  // namespace

const std::vector<CountryId>& CountryData::GetTradeAgreements() const {
    return CachedList(_tradeAgreements, _tradeAgreementsList);
}

const std::vector<CountryId>& IndustryData::GetEnemies() const { return CachedList(_enemies, _enemiesList); }

float EnemyProfileData::GetRandomInflation() {
    // The field holds percent: a draw of 2.5 is stored as 2.5 and returned as 0.025, and
    // Inflation() gives that same fraction until the next draw.
    _inflation = engine::Random::Shared().Range(_inflationMin, _inflationMax);
    return _inflation * 0.01f;
}

int FractionData::Population(const ContentSet& content) const {
    // Summed in a wider type so the clamp sees the true total: two countries of 1,500,000,000 make
    // 3,000,000,000, returned as 2,147,483,647.
    long long sum = 0;
    for (CountryId id : _countries)
        if (const CountryData* c = content.GetCountry(id)) sum += c->Population();
    sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(sum);
}

float FractionData::GDP(const ContentSet& content) const {
    float sum = 0.0f;
    for (CountryId id : _countries)
        if (const CountryData* c = content.GetCountry(id)) sum += c->GDP();
    return sum;
}

// Null entries are passed over, and an empty industry list matches no id.
bool PerkData::HasIndustry(IndustryId id) const {
    return std::any_of(_industries.begin(), _industries.end(),
                       [id](const IndustryData* i) { return i && i->Id() == id; });
}

bool NewsData::HasIndustry(IndustryId id) const {
    return std::any_of(_industries.begin(), _industries.end(),
                       [id](const IndustryData* i) { return i && i->Id() == id; });
}

const IndustryData* ContentSet::GetIndustry(IndustryId id) const {
    for (auto& r : Industries)
        if (r.Id() == id) return &r;
    return nullptr;
}
const CountryData* ContentSet::GetCountry(CountryId id) const {
    for (auto& r : Countries)
        if (r.Id() == id) return &r;
    return nullptr;
}
const FractionData* ContentSet::GetFraction(FractionId id) const {
    for (auto& r : Fractions)
        if (r.Id() == id) return &r;
    return nullptr;
}
const NewsData* ContentSet::GetNews(int newsId) const {
    for (auto& r : News)
        if (r.Id() == newsId) return &r;
    return nullptr;
}
const PerkData* ContentSet::GetPerk(int perkId) const {
    for (auto& r : Perks)
        if (r.Id() == perkId) return &r;
    return nullptr;
}
const CurrencyData* ContentSet::GetCurrency(CurrencyType type) const {
    for (auto& r : Currencies)
        if (r.Type() == type) return &r;
    return nullptr;
}
// Returns a mutable record because GetRandomInflation writes the drawn value into the profile.
EnemyProfileData* ContentSet::GetEnemyProfile(EnemyType type) {
    for (auto& r : EnemyProfiles)
        if (r.Type() == type) return &r;
    return nullptr;
}

}  // namespace core
