#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// What a condition, filter or effect works on: the content, the running level, and the name of
// the authored record it belongs to ("news 12", "perk 3", "rival profile Cow"), which an
// authoring-error log line names.
struct RuleContext {
    const ContentSet& Content;
    LevelState& Level;
    std::string_view Record;
};

// A content condition. One shared, stateless instance of each exists; FindRule hands it out.
class Rule {
public:
    virtual ~Rule() = default;

    // Whether the condition holds for user. A malformed param is logged once per record and
    // parameter and the condition fails, so a content slip never stops the game.
    virtual bool Check(const RuleContext& context, const UserState& user, const std::string& param) const;
    // The grammar check the content check runs: empty when param is well formed, else why not.
    virtual std::string Validate(const std::string& param) const;

    // The registered condition; a plain Rule (always holds) for a name without one.
    static const Rule& FindRule(core::RuleName name);

protected:
    // Logs the authoring error (once per record, condition and text) and returns false.
    static bool Malformed(const RuleContext& context, core::RuleName name, const std::string& param,
                          const std::string& why);
};

// A list of conditions holds when each holds, checked in order up to the first that fails (a
// PROBABILITY after a failing condition draws nothing). An empty list holds.
bool CheckRules(const std::vector<RuleParam>& rules, const RuleContext& context, const UserState& user);

// Authoring errors of one condition's parameter, for the content check; empty when sound.
std::string ValidateRuleParam(const RuleParam& rule);

}  // namespace core
