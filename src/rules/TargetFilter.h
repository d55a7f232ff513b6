#pragma once

#include "rules/Rule.h"

#include <string>
#include <vector>

namespace core {

// One link of an effect's target chain: narrows (or replaces) the economies handed on by the
// previous link and may name what it picked as localisation term keys. One shared, stateless
// instance of each exists; FindCountryFilter hands it out.
class TargetFilter {
public:
    virtual ~TargetFilter() = default;

    // A new list; users is not changed. The plain filter selects nothing.
    virtual std::vector<UserState*> Filter(const RuleContext& context, const std::vector<UserState*>& users,
                                           const std::string& param, std::vector<std::string>& terms) const;
    // The content check's grammar check of param: empty when well formed.
    virtual std::string Validate(const std::string& param) const;

    static const TargetFilter& FindCountryFilter(CountryFilterName name);
};

std::string ValidateFilterParam(const EffectFilter& filter);

// Term keys of the names a filter records.
std::string CountryTitleTerm(CountryId id);
std::string ContinentTerm(Continent continent);

}  // namespace core
