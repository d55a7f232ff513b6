#pragma once

#include "rules/Rule.h"

#include <string>
#include <vector>

namespace core {

// The three ways content changes economies through an EffectParam.

// Changes one economy: discard false applies the effect, true takes percent (100 = all) of it
// back. An empty Value does nothing; a Value that is not a number for a numeric field is logged
// once per record and changes nothing.
void Apply(const EffectParam& effect, const RuleContext& context, UserState& user, bool discard, int percent);
// Applies the effect in full: to user when it has no filters, else to the economies its filter
// chain selects from all economies of the level (user then plays no part). The filters add the
// names they pick to terms.
void ApplyWithFilter(const EffectParam& effect, const RuleContext& context, UserState& user,
                     std::vector<std::string>& terms);
// Takes the effect back at percent from user, or from the economies its filters select now.
void Discard(const EffectParam& effect, const RuleContext& context, UserState& user, int percent);
// The economies the filter chain selects now (all economies pass through it in order).
std::vector<UserState*> SelectTargets(const EffectParam& effect, const RuleContext& context,
                                      std::vector<std::string>& terms);

// The comparison of a While repetition; the authored threshold stands on the left.
bool Check(const core::Periodicity& periodicity, const UserState& user, const RuleContext* context = nullptr);

// Authoring errors of one effect (its Value, repetition, rules and filters); empty when sound.
std::vector<std::string> ValidateEffectParam(const EffectParam& effect);

}  // namespace core
