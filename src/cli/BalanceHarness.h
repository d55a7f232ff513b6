#pragma once

#include "content/ContentSet.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace app {

// One game of a balance run, as planned and as it ended.
struct BalanceGame {
    int Index = 0;
    std::uint64_t Seed = 0;
    std::string Player;  // "idle", "sensible", "exact" or a recipe (see MakeBalancePlayer)
    core::FractionId Fraction = core::FractionId::US;
    core::IndustryId Industry = core::IndustryId::Electrocars;
    int Rivals = 4;
    // Filled by the run.
    std::string RivalTypes;  // "Cow+Shark+..."
    std::string Result;      // Victory, Defeat, Default or Undecided (no end within the limit)
    std::string Winner;      // "player", the winning rival's type, or empty
    int Days = 0;
    float PlayerShare = 0.0f;
    float PeakPlayerShare = 0.0f;
    std::string LeadingRival;
    float LeadingRivalShare = 0.0f;
    int PerksBought = 0;
    int TradeAgreements = 0;
    float Budget = 0.0f;
    // How the game felt and what went wrong in it.
    int DaysAtCap = 0;         // longest run of days with the player's inflation at its cap
    int FlatDays = 0;          // longest run of days in which the player's world share moved by less than 3 points
    int BadPerkPriceDays = 0;  // days on which some competitor had a perk priced at or below 0
    int BadInflationDays = 0;  // days on which some competitor's inflation was outside its bounds
};

// World shares of every competitor, sampled every SERIES_STEP days, for the charts.
struct ShareSeries {
    int Game = 0;
    std::vector<std::string> Names;          // "player", then the rivals' types
    std::vector<std::vector<float>> Shares;  // per sample, per competitor
};

struct BalanceOptions {
    int Games = 0;  // 0: every faction, industry and rival count once per player kind
    int Jobs = 1;
    std::uint64_t Seed = 1;
    int MaxDays = 6 * 365;
    std::string OutDir;
    // Games whose share series are kept for the charts (the first of each player kind).
    int SeriesGames = 4;
    // The player kinds of the main run, taking turns game by game.
    std::vector<std::string> Players{"idle", "sensible", "exact"};
    // Fixed plans played for the recipe table, each over RecipeGames games (0: one per faction
    // and industry); none when the list is empty.
    std::vector<std::string> Recipes;
    int RecipeGames = 0;
};

inline constexpr int SERIES_STEP = 10;

// The planned games: every playable faction and industry, rival counts 4 to 8, idle and sensible
// player, in an order that spreads them, with a seed per game drawn from the run's seed.
std::vector<BalanceGame> PlanBalanceGames(const core::ContentSet& content, const BalanceOptions& options);

// The recipe games: for each recipe, every playable faction and industry once (or
// options.RecipeGames games), rival counts 4 to 8, seeds drawn from the run's seed. Their indices
// follow on from firstIndex.
std::vector<BalanceGame> PlanRecipeGames(const core::ContentSet& content, const BalanceOptions& options,
                                         int firstIndex);

// Plays one planned game headless to its end or the day limit. Uses the process-wide clock,
// random source and game manager, so one game at a time per process.
// With a trace file, every traceEvery days one line per competitor goes there (for tuning by eye).
void PlayBalanceGame(const std::shared_ptr<core::ContentSet>& content, BalanceGame& game, int maxDays,
                     ShareSeries* series, std::FILE* trace = nullptr, int traceEvery = 10);

// Plays the games over options.Jobs worker processes and returns them in plan order, with the
// series of the first SeriesGames games.
std::vector<BalanceGame> RunBalanceGames(const std::shared_ptr<core::ContentSet>& content,
                                         std::vector<BalanceGame> games, const BalanceOptions& options,
                                         std::vector<ShareSeries>& series);

// games.csv: one row per game.
std::string GamesCsv(const std::vector<BalanceGame>& games);
// report.md: the headline figures and the tables per player, industry, faction and rival type,
// and the recipe table.
std::string BalanceReport(const std::vector<BalanceGame>& games, const std::vector<BalanceGame>& recipes,
                          const BalanceOptions& options);
// Writes games.csv, summary.csv, series.csv and report.md into options.OutDir (the charts are
// drawn from these by tools/balance/charts.py). False with why.
bool WriteBalanceOutputs(const std::vector<BalanceGame>& games, const std::vector<BalanceGame>& recipes,
                         const std::vector<ShareSeries>& series, const BalanceOptions& options, std::string& why);

// The longest run of consecutive samples whose values stay within less than span of each other.
int LongestFlatRun(const std::vector<float>& values, float span);

}  // namespace app
