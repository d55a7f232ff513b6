#pragma once

#include "content/ContentRecords.h"

#include <deque>
#include <string>
#include <vector>

namespace core {

// All authored content of one run. Records refer to each other by pointer, so a set is never
// copied or moved once loaded; it is shared through a pointer.
class ContentSet {
public:
    ContentSet() = default;
    ContentSet(const ContentSet&) = delete;
    ContentSet& operator=(const ContentSet&) = delete;

    // Deques keep records in place while the loader appends to them.
    std::deque<FractionData> Fractions;
    std::deque<EnemyProfileData> EnemyProfiles;
    std::deque<CountryData> Countries;
    std::deque<IndustryData> Industries;
    ColorData PlayerColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::deque<PerkData> Perks;
    std::deque<NewsData> News;
    std::deque<CurrencyData> Currencies;
    std::deque<PerkCategoryData> PerkCategories;
    std::deque<NewsCategoryData> NewsCategories;

    // The first record with the id, or nullptr.
    const IndustryData* GetIndustry(IndustryId id) const;
    const CountryData* GetCountry(CountryId id) const;
    const FractionData* GetFraction(FractionId id) const;
    const NewsData* GetNews(int newsId) const;
    const PerkData* GetPerk(int perkId) const;
    const CurrencyData* GetCurrency(CurrencyType type) const;
    EnemyProfileData* GetEnemyProfile(EnemyType type);
};

}  // namespace core
