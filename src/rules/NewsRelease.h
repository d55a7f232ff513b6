#pragma once

#include "rules/Rule.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

// A news just released: the record and its new state in LevelState.News.
struct ReleasedNews {
    const NewsData* News = nullptr;
    const NewsState* State = nullptr;
};

// The first ordinary news of the content whose conditions hold for the player, released with its
// effects; nothing when none qualifies. Writes the release debug line.
std::optional<ReleasedNews> TryReleaseNews(const ContentSet& content, LevelState& level);
// The first joke news not yet released nor barred, released without evaluating its rules.
std::optional<ReleasedNews> ReleaseRandomJokeNews(const ContentSet& content, LevelState& level);
// Puts a chosen news into the level: its state, its non-periodic effects (each gated by its own
// rules, and none after the first whose rules fail), and its id in the periodic list when an
// effect repeats.
ReleasedNews ReleaseNews(const ContentSet& content, LevelState& level, const NewsData& news);

// One periodic pass for the period. excludedEffects is the controller's drop list (empty between
// passes). A periodic id without a news record is dropped with one log line.
void ApplyPereodicityEffects(const ContentSet& content, LevelState& level, period p, std::vector<int>& excludedEffects);
// Whether a periodic effect of a released news is still running.
bool CheckPereodicityEffects(const ContentSet& content, LevelState& level, const EffectParam& effect, int newsId);

std::string NewsRecord(int newsId);

// The global text parameters of news and other texts: "PLAYER_COUNTRY" and "KEYRATE_PLUS_TWO";
// nothing for any other name. translate turns a term into the current language's text; numbers
// are written in the current number culture.
using TranslateTerm = std::function<std::string(const std::string& term)>;
std::optional<std::string> LocalizationGlobalParameterValue(const std::string& name, const LevelState& level,
                                                            const TranslateTerm& translate);

}  // namespace core
