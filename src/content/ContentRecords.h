#pragma once

#include "content/ContentEnums.h"
#include "content/DateEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ContentLoader;
class ContentSet;

// A condition authored inside perks, news and rival profiles (evaluated by the rule family).
struct RuleParam {
    core::RuleName RuleName = core::RuleName::REQUARIED_PERKS;
    WhileValueType ParamType = WhileValueType::Empty;
    std::string Params;
};

// Target selection of an effect.
struct EffectFilter {
    core::CountryFilterName CountriesFilter = core::CountryFilterName::POOR_COUNTRIES;
    std::string FilterParam;
    WhileValueType FilterParamType = WhileValueType::Empty;
};

// How an effect repeats; Repeatability Empty means it does not.
struct Periodicity {
    period Period = period::None;
    repeatability Repeatability = repeatability::Empty;
    whileParam While = whileParam::Inflation;
    std::string WhileValue;
    core::WhileValueType WhileValueType = core::WhileValueType::Empty;
};

// One change an effect makes; applied by the effect operations.
struct EffectParam {
    EffectFields ParamType = EffectFields::Price;
    std::string Value;
    core::ValueType ValueType = core::ValueType::Percent;
    std::vector<RuleParam> Rules;
    std::vector<EffectFilter> Filters;
    core::Periodicity Periodicity;
};

struct Effect {
    std::vector<EffectParam> EffectParams;
};

class CurrencyData {
public:
    CurrencyType Type() const { return _type; }
    const ColorData& Color() const { return _color; }

private:
    friend class ContentLoader;
    CurrencyType _type = CurrencyType::Wons;
    ColorData _color;
};

// One country market of the world.
class CountryData {
public:
    CountryId Id() const { return _id; }
    core::DevelopmentState DevelopmentState() const { return _developmentState; }
    core::Climate Climate() const { return _climate; }
    core::Continent Continent() const { return _continent; }
    bool IsUrbanized() const { return _isUrbanized; }
    core::Worth Worth() const { return _worth; }
    float QCMin() const { return _qcMin; }
    int Population() const { return _population; }
    float GDP() const { return _gdp; }
    float Unemployment() const { return _unemployment * 0.01f; }
    float Wealth() const { return _wealth; }
    const ColorData& Color() const { return _color; }
    const std::string& TradeBlocks() const { return _tradeBlocks; }
    float GlobalMarketShare() const { return static_cast<float>(_globalMarketShare) * 0.01f; }
    int Difficulty() const { return _difficulty; }
    const CurrencyData* Currency() const { return _currency; }
    // The countries a competitor based here trades with from the start. Parsed once; the list
    // is shared with every caller.
    const std::vector<CountryId>& GetTradeAgreements() const;
    // The authored text behind GetTradeAgreements.
    const std::string& TradeAgreementsText() const { return _tradeAgreements; }

private:
    friend class ContentLoader;
    CountryId _id = CountryId::US;
    core::DevelopmentState _developmentState = core::DevelopmentState::Developed;
    core::Climate _climate = core::Climate::Warm;
    core::Continent _continent = core::Continent::Europe;
    bool _isUrbanized = false;
    core::Worth _worth = core::Worth::Innovation;
    float _qcMin = 0.0f;
    int _population = 0;
    float _gdp = 0.0f;
    float _unemployment = 0.0f;
    float _wealth = 0.0f;
    std::string _tradeAgreements;
    ColorData _color;
    std::string _tradeBlocks;
    int _globalMarketShare = 0;
    int _difficulty = 0;
    const CurrencyData* _currency = nullptr;
    mutable std::optional<std::vector<CountryId>> _tradeAgreementsList;
};

// A rival behaviour profile.
class EnemyProfileData {
public:
    EnemyType Type() const { return _type; }
    float QC() const { return _qc; }
    float PriceMultiplier() const { return _priceMultiplier; }
    float Inflation() const { return _inflation * 0.01f; }
    bool RandomInflation() const { return _randomInflation; }
    int ProductionFactor() const { return _productionFactor; }
    float Texes() const { return _taxes * 0.01f; }
    const std::vector<RuleParam>& Rules() const { return _rules; }
    // Draws a starting inflation from the profile's range (both ends included), remembers the
    // drawn percentage as the profile's Inflation and returns it as a fraction.
    float GetRandomInflation();

private:
    friend class ContentLoader;
    EnemyType _type = EnemyType::CalmLeader;
    float _qc = 0.0f;
    float _priceMultiplier = 1.0f;
    float _inflation = 0.0f;
    bool _randomInflation = false;
    float _inflationMin = 0.0f;
    float _inflationMax = 0.0f;
    int _productionFactor = 0;
    float _taxes = 0.0f;
    std::vector<RuleParam> _rules;
};

// A playable faction: one country or a bloc.
class FractionData {
public:
    FractionId Id() const { return _id; }
    const std::vector<CountryId>& Countries() const { return _countries; }
    const std::vector<IndustryId>& Industries() const { return _industries; }
    bool Available() const { return _available; }
    CurrencyType Currency() const { return _currency; }
    const std::string& Icon() const { return _icon; }
    float B() const { return _b; }
    float A() const { return _a; }
    float NeutralKeyRate() const { return _neutralKeyRate; }
    // Sums over the member countries, looked up in the given content. The population sum
    // saturates at the int range.
    int Population(const ContentSet& content) const;
    float GDP(const ContentSet& content) const;
    std::string NameTerm() const { return "Fractions/" + EnumName(_id) + "/Title"; }

private:
    friend class ContentLoader;
    FractionId _id = FractionId::US;
    std::vector<CountryId> _countries;
    std::vector<IndustryId> _industries;
    bool _available = false;
    CurrencyType _currency = CurrencyType::Wons;
    std::string _icon;
    float _b = 0.0f;
    float _a = 0.0f;
    float _neutralKeyRate = 0.0f;
};

class IndustryData {
public:
    IndustryId Id() const { return _id; }
    const std::string& Icon() const { return _icon; }
    float N() const { return _n; }
    float Price() const { return _price; }
    float QC() const { return _qc; }
    float ProductionFactor() const { return _productionFactor; }
    int Budget() const { return _budget; }
    float Inflation() const { return static_cast<float>(_inflation) * 0.01f; }
    float TP() const { return static_cast<float>(_TP) * 0.01f; }
    float TB() const { return static_cast<float>(_TB) * 0.01f; }
    float KeyRate() const { return static_cast<float>(_keyRate) * 0.01f; }
    // The countries rivals may be based in for this industry. Parsed once, then shared.
    const std::vector<CountryId>& GetEnemies() const;
    const std::string& EnemiesText() const { return _enemies; }
    const DateEntry& StartDate() const { return _startDate; }

private:
    friend class ContentLoader;
    IndustryId _id = IndustryId::Electrocars;
    std::string _icon;
    float _n = 0.0f;
    float _price = 0.0f;
    float _qc = 0.0f;
    float _productionFactor = 0.0f;
    int _budget = 0;
    int _inflation = 0;
    int _TP = 0;
    int _TB = 0;
    int _keyRate = 0;
    std::string _enemies;
    DateEntry _startDate;
    mutable std::optional<std::vector<CountryId>> _enemiesList;
};

class PerkCategoryData {
public:
    PerkCategory Category() const { return _category; }

private:
    friend class ContentLoader;
    PerkCategory _category = PerkCategory::Science;
};

class PerkData {
public:
    int Id() const { return _id; }
    const PerkCategoryData* PerkCategory() const { return _category; }
    int Price() const { return _price; }
    const std::string& Icon() const { return _icon; }
    const std::vector<const IndustryData*>& Industries() const { return _industries; }
    bool HasIndustry(IndustryId id) const;
    const std::vector<RuleParam>& PerkRules() const { return _rules; }
    const std::vector<const PerkData*>& Exclusion() const { return _exclusion; }
    const core::Effect& Effect() const { return _effect; }

private:
    friend class ContentLoader;
    int _id = 0;
    const PerkCategoryData* _category = nullptr;
    int _price = 0;
    std::string _icon;
    std::vector<const IndustryData*> _industries;
    std::vector<RuleParam> _rules;
    std::vector<const PerkData*> _exclusion;
    core::Effect _effect;
};

class NewsCategoryData {
public:
    core::NewsCategory Category() const { return _category; }
    const std::string& Icon() const { return _icon; }

private:
    friend class ContentLoader;
    core::NewsCategory _category = core::NewsCategory::StateOfEmergency;
    std::string _icon;
};

class NewsData {
public:
    int Id() const { return _id; }
    const NewsCategoryData* NewsCategory() const { return _category; }
    const std::vector<const IndustryData*>& Industries() const { return _industries; }
    bool HasIndustry(IndustryId id) const;
    const std::vector<RuleParam>& Rules() const { return _rules; }
    const core::Effect& Effect() const { return _effect; }

private:
    friend class ContentLoader;
    int _id = 0;
    const NewsCategoryData* _category = nullptr;
    std::vector<const IndustryData*> _industries;
    std::vector<RuleParam> _rules;
    core::Effect _effect;
};

// Parses an authored id list ("RU; KZ;BL"): blanks are dropped, pieces are split at ";" and each
// names a CountryId member (or gives its number). A piece naming no member is skipped and, when
// errors is given, reported there.
std::vector<CountryId> ParseCountryIdList(const std::string& text, std::vector<std::string>* errors = nullptr);

}  // namespace core
