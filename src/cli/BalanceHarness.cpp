/*
 * Plans automated games, plays them to their end or a day limit, and turns the results into CSV
 * tables and a Markdown report. The plan functions fill in a game's index, seed, faction, industry
 * and rival count; PlayBalanceGame then adds the outcome to the same record. RunBalanceGames
 * spreads the planned games over forked processes, which hand results back as tab-separated text
 * lines that the parent parses and puts back in plan order. WriteBalanceOutputs comes last: it
 * tallies the finished records per player kind and writes the files. The line writers and their
 * parsers must keep the same field order, since only positions tie them together.
 */
#include "cli/BalanceHarness.h"

#include "cli/BalancePlayers.h"
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/GameOver.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

// Turns a plain number into a well-spread seed. Each step can be undone on 64 bits (an addition,
// xor-shifts, multiplications by odd numbers), so two different inputs never give the same seed,
// and neighbouring game numbers still start unrelated random sequences.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The real operations behind the balance players' interface.
class OperationsActions : public PlayerActions {
public:
    // Keeps only a reference, so the operations object must outlive this adapter; PlayBalanceGame
    // declares it first for that reason. The calls below pass straight through and hand the
    // operation's own result back to the player.
    explicit OperationsActions(core::PlayerOperations& ops) : _ops(ops) {}
    bool SetIndividualTaxRate(float r) override { return _ops.SetIndividualTaxRate(r); }
    bool SetCorporateTaxRate(float r) override { return _ops.SetCorporateTaxRate(r); }
    bool SetKeyRate(float r) override { return _ops.SetKeyRate(r); }
    bool SetNationalStandard(float v) override { return _ops.SetNationalStandard(v); }
    bool BuyReserve(core::CurrencyType c) override { return _ops.BuyReserve(c); }
    bool SellReserve(core::CurrencyType c) override { return _ops.SellReserve(c); }
    bool ConcludeTradeAgreement(core::CountryId c) override { return _ops.ConcludeTradeAgreement(c); }
    bool ApplySanction(core::CountryId c, core::SanctionsType t) override { return _ops.ApplySanction(c, t); }
    bool BuyPerk(int id) override { return _ops.BuyPerk(id); }

private:
    core::PlayerOperations& _ops;
};

// Fixed four decimals, so a figure that travels through a worker's line comes back rounded to that
// precision: 0.123456 returns as 0.1235.
std::string F(float v) { return fmt::format("{:.4f}", v); }

// The worker's line format: tab-separated fields; series samples as ';'-separated lists.
std::string GameLine(const BalanceGame& g) {
    // The order here is the order ParseGameLine reads by index, so a new field must be added in
    // both places and in its field count. Names go in as they are and must hold no tab or line
    // break.
    return fmt::format("G\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n",
                       g.Index, g.Seed, g.Player, core::EnumName(g.Fraction), core::EnumName(g.Industry), g.Rivals,
                       g.RivalTypes, g.Result, g.Winner, g.Days, F(g.PlayerShare), F(g.PeakPlayerShare), g.LeadingRival,
                       F(g.LeadingRivalShare), g.PerksBought, g.TradeAgreements, F(g.Budget), g.DaysAtCap, g.FlatDays,
                       g.BadPerkPriceDays, g.BadInflationDays);
}

// Splits at tabs and keeps empty fields, which matter because the parsers check the field count.
std::vector<std::string> SplitTab(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    // getline reports no last field when the text ends right after a separator. A series without
    // samples ends in a tab, for example "S", "7", "player" and nothing; without this line it
    // would split into three fields and be rejected.
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// Gives nothing for a line of another kind, which lets the reader try the series format next. A
// line that passes the check but holds a malformed number makes std::stoi or std::stof throw.
std::optional<BalanceGame> ParseGameLine(const std::string& line) {
    auto c = SplitTab(line);
    // The tag plus the 21 values of GameLine.
    if (c.size() != 22 || c[0] != "G") return std::nullopt;
    BalanceGame g;
    g.Index = std::stoi(c[1]);
    g.Seed = std::stoull(c[2]);
    g.Player = c[3];
    // An enum name that is not recognised falls back to a fixed value here and in the next line
    // instead of rejecting the game.
    g.Fraction = core::EnumFromName<core::FractionId>(c[4]).value_or(core::FractionId::US);
    g.Industry = core::EnumFromName<core::IndustryId>(c[5]).value_or(core::IndustryId::Electrocars);
    g.Rivals = std::stoi(c[6]);
    g.RivalTypes = c[7];
    g.Result = c[8];
    g.Winner = c[9];
    g.Days = std::stoi(c[10]);
    g.PlayerShare = std::stof(c[11]);
    g.PeakPlayerShare = std::stof(c[12]);
    g.LeadingRival = c[13];
    g.LeadingRivalShare = std::stof(c[14]);
    g.PerksBought = std::stoi(c[15]);
    g.TradeAgreements = std::stoi(c[16]);
    g.Budget = std::stof(c[17]);
    g.DaysAtCap = std::stoi(c[18]);
    g.FlatDays = std::stoi(c[19]);
    g.BadPerkPriceDays = std::stoi(c[20]);
    g.BadInflationDays = std::stoi(c[21]);
    return g;
}

// Commas separate the values of one sample and semicolons the samples, so two samples of two
// competitors read "0.5000,0.5000;0.6000,0.4000". Names share the comma and must not contain one.
std::string SeriesLine(const ShareSeries& s) {
    std::string names, samples;
    // Appended piece by piece: `"," + F(v)` makes GCC 12 warn of an overlapping copy that
    // cannot happen (-Wrestrict) in Release.
    auto append = [](std::string& to, char separator, const std::string& piece) {
        // The separator goes in front of a piece and is left out while the target is still empty,
        // so the list has none at either end.
        if (!to.empty()) to += separator;
        to += piece;
    };
    for (auto& n : s.Names) append(names, ',', n);
    for (auto& row : s.Shares) {
        std::string r;
        for (float v : row) append(r, ',', F(v));
        append(samples, ';', r);
    }
    return fmt::format("S\t{}\t{}\t{}\n", s.Game, names, samples);
}

// The inverse of SeriesLine. An empty names or samples field gives an empty list, because getline
// then yields nothing.
std::optional<ShareSeries> ParseSeriesLine(const std::string& line) {
    auto c = SplitTab(line);
    if (c.size() != 4 || c[0] != "S") return std::nullopt;
    ShareSeries s;
    s.Game = std::stoi(c[1]);
    std::istringstream names(c[2]);
    for (std::string n; std::getline(names, n, ',');) s.Names.push_back(n);
    std::istringstream rows(c[3]);
    for (std::string r; std::getline(rows, r, ';');) {
        std::vector<float> row;
        std::istringstream vals(r);
        for (std::string v; std::getline(vals, v, ',');) row.push_back(std::stof(v));
        s.Shares.push_back(std::move(row));
    }
    return s;
}

// Outcome counts of a group of games. EarlyVictory is a part of Victory, not a class beside it;
// the other four outcomes add up to Games.
struct Tally {
    int Games = 0, Victory = 0, Defeat = 0, Default = 0, Undecided = 0, EarlyVictory = 0;
    void Add(const BalanceGame& g) {
        ++Games;
        if (g.Result == "Victory") {
            ++Victory;
            // Two years are 730 days: a win on day 729 is early, one on day 730 falls in the
            // target window.
            if (g.Days < 2 * 365) ++EarlyVictory;
        } else if (g.Result == "Defeat") {
            ++Defeat;
        } else if (g.Result == "Default") {
            ++Default;
        } else {
            // Whatever matches none of the three names lands here, including the "NoGame" of a
            // game that could not be created.
            ++Undecided;
        }
    }
    // A percentage of all games in the tally. An empty tally gives 0 instead of dividing by zero.
    float Rate(int n) const { return Games ? 100.0f * static_cast<float>(n) / static_cast<float>(Games) : 0.0f; }
    // Wins from the second year to the day limit: the target window.
    int WindowVictory() const { return Victory - EarlyVictory; }
};

}  // namespace

// Deals the games out so that the quickest-changing choice is the player, then the faction and
// industry pair, then the rival count. Any prefix of the plan is therefore nearly even over
// players. Without an available faction the plan is empty.
std::vector<BalanceGame> PlanBalanceGames(const core::ContentSet& content, const BalanceOptions& options) {
    std::vector<std::pair<core::FractionId, core::IndustryId>> combos;
    for (const core::FractionData& f : content.Fractions) {
        if (!f.Available()) continue;
        for (core::IndustryId i : f.Industries()) combos.emplace_back(f.Id(), i);
    }
    std::vector<BalanceGame> games;
    if (combos.empty()) return games;
    const std::vector<std::string> players =
        options.Players.empty() ? std::vector<std::string>{"idle", "sensible"} : options.Players;
    const int kinds = static_cast<int>(players.size());
    // One full round plays each pair with 4, 5, 6, 7 and 8 rivals for each player kind; with 10
    // pairs and 2 players that is 100 games. A count above it starts the round again with new
    // seeds.
    const int perRound = static_cast<int>(combos.size()) * 5 * kinds;
    const int count = options.Games > 0 ? options.Games : perRound;
    for (int i = 0; i < count; ++i) {
        BalanceGame g;
        g.Index = i;
        g.Player = players[static_cast<size_t>(i % kinds)];
        // Consecutive games of different players share k, so they meet the same pair and rival
        // count. With 2 players and 10 pairs, game 47 has k = 23: the second player, pair 3, and 4
        // + 2 = 6 rivals.
        const int k = i / kinds;
        const auto& combo = combos[static_cast<size_t>(k) % combos.size()];
        g.Fraction = combo.first;
        g.Industry = combo.second;
        g.Rivals = 4 + (k / static_cast<int>(combos.size())) % 5;
        // Built from the run's seed and the game's index alone, so a game keeps its seed when the
        // number of games changes. The multiplier keeps the inputs of neighbouring run seeds
        // apart, since the index is far smaller.
        g.Seed = SplitMix(options.Seed * 0x100000001B3ull + static_cast<std::uint64_t>(i));
        games.push_back(g);
    }
    return games;
}

// Plans the same walk over the faction and industry pairs for each recipe, so recipes are compared
// on equal ground. Indexes continue from firstIndex, as results are matched by index and must not
// repeat within one run.
std::vector<BalanceGame> PlanRecipeGames(const core::ContentSet& content, const BalanceOptions& options,
                                         int firstIndex) {
    std::vector<std::pair<core::FractionId, core::IndustryId>> combos;
    for (const core::FractionData& f : content.Fractions) {
        if (!f.Available()) continue;
        for (core::IndustryId i : f.Industries()) combos.emplace_back(f.Id(), i);
    }
    std::vector<BalanceGame> games;
    if (combos.empty()) return games;
    // By default each pair is played once per recipe; a larger RecipeGames wraps around to the
    // first pair again.
    const int each = options.RecipeGames > 0 ? options.RecipeGames : static_cast<int>(combos.size());
    int index = firstIndex;
    for (size_t r = 0; r < options.Recipes.size(); ++r)
        for (int k = 0; k < each; ++k) {
            BalanceGame g;
            g.Index = index++;
            g.Player = options.Recipes[r];
            const auto& combo = combos[static_cast<size_t>(k) % combos.size()];
            g.Fraction = combo.first;
            g.Industry = combo.second;
            // The rival count changes with every game, and the recipe's position shifts where it
            // starts: recipe 0 begins with 4 rivals, recipe 2 with 6. Its fifth game then has 4 +
            // (4 + 2) % 5 = 5.
            g.Rivals = 4 + (k + static_cast<int>(r)) % 5;
            // The recipe's position is part of the seed, so reordering the recipe list changes the
            // games. Adding it keeps game k of two recipes from sharing a random sequence.
            g.Seed =
                SplitMix((options.Seed + 0x5eed0000ull * (r + 1)) * 0x100000001B3ull + static_cast<std::uint64_t>(k));
            games.push_back(g);
        }
    return games;
}

// Length of the longest run of neighbouring values whose largest and smallest differ by less than
// span. A window slides over the values in one pass and its start never moves back. With span
// 0.03, the values 0.10, 0.11, 0.15, 0.16, 0.17 give 3: the jump to 0.15 pushes out the first two,
// and the rest stay within 0.02. Span must be above 0; no values give 0.
int LongestFlatRun(const std::vector<float>& values, float span) {
    // Two monotonic queues hold the window's largest and smallest values.
    std::deque<size_t> hi, lo;
    size_t start = 0;
    int best = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        while (!hi.empty() && values[hi.back()] <= values[i]) hi.pop_back();
        while (!lo.empty() && values[lo.back()] >= values[i]) lo.pop_back();
        // The queues hold indexes, not values, so an entry that has left the window can be
        // recognised. Values that the new one outdoes were dropped just before: they are older and
        // can never again be the extreme.
        hi.push_back(i);
        lo.push_back(i);
        // Shrinks from the left until the spread fits. It stops at the latest when only value i is
        // left, whose spread is 0, so neither queue runs empty.
        while (values[hi.front()] - values[lo.front()] >= span) {
            ++start;
            // The start moves by one and the indexes in a queue rise, so at most its front entry
            // can have left the window.
            if (hi.front() < start) hi.pop_front();
            if (lo.front() < start) lo.pop_front();
        }
        best = std::max(best, static_cast<int>(i - start + 1));
    }
    return best;
}

// Plays one planned game in this process and writes the outcome into g. Several results are added
// to or compared with what g already holds, so it must come in fresh from a plan. The series and
// trace are optional and skipped when null.
void PlayBalanceGame(const std::shared_ptr<core::ContentSet>& content, BalanceGame& g, int maxDays, ShareSeries* series,
                     std::FILE* trace, int traceEvery) {
    // Comes before the game is created, so that whatever random choices creation makes also follow
    // from the game's seed.
    engine::Random::SetGlobalSeed(g.Seed);
    // Nothing of a balance game is stored.
    engine::SettingsStore::Main().SetPath("");
    core::HeadlessGame game(content);
    if (!game.NewGame(g.Fraction, g.Industry, g.Rivals)) {
        g.Result = "NoGame";
        return;
    }
    // Stays empty until the game-over event fires, which is how a game cut off by the day limit is
    // told apart later. Declared before the subscription, whose handler writes to it, so it
    // outlives that handler.
    std::optional<core::GameResultType> result;
    engine::Subscription gameOver(game.Controller().OnGameOver, [&](core::GameResultType r) { result = r; });
    core::PlayerOperations ops(game.Controller(), game.Manager());
    OperationsActions actions(ops);
    auto player = MakeBalancePlayer(g.Player);
    core::LevelState& level = game.Level();
    // Joined with plus signs in the order of the enemies list, repeats included. The plus keeps
    // the list in one CSV cell, and BalanceReport splits at it again.
    for (auto& e : level.Enemies) g.RivalTypes += (g.RivalTypes.empty() ? "" : "+") + core::EnumName(e->Type);
    if (series) {
        series->Game = g.Index;
        // The player takes column 0 and the rivals follow in list order; the sample rows below are
        // built in the same order.
        series->Names = {"player"};
        for (auto& e : level.Enemies) series->Names.push_back(core::EnumName(e->Type));
    }
    std::vector<float> shares;
    int atCap = 0;
    // Each round runs one day, measures it and only then lets the player act, so an action first
    // shows in the next day's figures.
    for (int d = 0; d < maxDays && !game.Controller().IsStopped(); ++d) {
        game.RunDays(1);
        g.PeakPlayerShare = std::max(g.PeakPlayerShare, level.Player->GlobalMarketShare);
        shares.push_back(level.Player->GlobalMarketShare);
        // Counts days in a row: one day below the cap resets it to 0, and DaysAtCap keeps the
        // longest stretch, not the total.
        atCap = level.Player->CurrentInflation() >= core::INFLATION_MAX ? atCap + 1 : 0;
        g.DaysAtCap = std::max(g.DaysAtCap, atCap);
        bool badPrice = false, badInflation = false;
        for (const core::UserState* u : level.AllUsers()) {
            const float ci = u->CurrentInflation();
            // Written as "not inside the range" so that a NaN, for which every comparison is
            // false, counts as bad too. The price test below uses the same form, and leaves out
            // perks already bought.
            badInflation = badInflation || !(ci >= core::INFLATION_MIN && ci <= core::INFLATION_MAX);
            for (const core::PerkState& p : u->Perks)
                badPrice = badPrice || (p.State != core::PerkStateType::Purchased && !(p.GetPrice(*u) > 0.0f));
        }
        // A day counts once however many competitors or perks were at fault.
        g.BadPerkPriceDays += badPrice ? 1 : 0;
        g.BadInflationDays += badInflation ? 1 : 0;
        // The day a game stops is sampled as well, so the series includes the final shares even
        // off the regular step.
        if (series && (level.DaysFromStart % SERIES_STEP == 0 || game.Controller().IsStopped())) {
            std::vector<float> row{level.Player->GlobalMarketShare};
            for (auto& e : level.Enemies) row.push_back(e->GlobalMarketShare);
            series->Shares.push_back(std::move(row));
        }
        // The interval is only used when there is a trace, and must then not be 0.
        if (trace && (level.DaysFromStart % traceEvery == 0 || game.Controller().IsStopped())) {
            auto line = [&](const char* name, const core::UserState& u) {
                std::fprintf(trace,
                             "%5d %-10s %s qc %6.2f price %10.2f share %6.3f export %9.2f budget %11.1f pf %5.2f infl "
                             "%6.3f ib %6.3f\n",
                             level.DaysFromStart, name, u.IsAlive ? "alive" : "dead ", u.QC, u.Price,
                             u.GlobalMarketShare, u.Export, u.Budjet, u.ProductionFactor, u.CurrentInflation(),
                             u.InflationBonus);
            };
            line("player", *level.Player);
            for (auto& e : level.Enemies) line(core::EnumName(e->Type).c_str(), *e);
        }
        // Leaves before the player's turn, so nothing acts on a finished game.
        if (game.Controller().IsStopped()) break;
        if (player) player->Act(level, *content, actions);
    }
    g.Days = level.DaysFromStart;
    // The shares are fractions of 1, so 0.03 is the 3 points the report speaks of.
    g.FlatDays = LongestFlatRun(shares, 0.03f);
    g.Result = result ? core::GameResultName(*result) : "Undecided";
    // An empty optional equals no value, so an undecided game passes both winner checks without
    // getting a winner.
    if (result == core::GameResultType::Victory) g.Winner = "player";
    // The rival with the largest world share at the end; on a tie the earlier one stays. It is
    // recorded for every outcome, but named the winner only after a defeat. A bankruptcy therefore
    // has no winner.
    const core::EnemyState* lead = nullptr;
    for (auto& e : level.Enemies)
        if (!lead || e->GlobalMarketShare > lead->GlobalMarketShare) lead = e.get();
    if (lead) {
        g.LeadingRival = core::EnumName(lead->Type);
        g.LeadingRivalShare = lead->GlobalMarketShare;
        if (result == core::GameResultType::Defeat) g.Winner = g.LeadingRival;
    }
    g.PlayerShare = level.Player->GlobalMarketShare;
    for (auto& p : level.Player->Perks) g.PerksBought += p.State == core::PerkStateType::Purchased ? 1 : 0;
    g.TradeAgreements = static_cast<int>(level.Player->TradeAgreements.size());
    g.Budget = level.Player->Budjet;
}

// Worker processes, not threads: a game runs on the process-wide main clock, routine scheduler,
// random source, settings store and remembered game manager, none of which is safe to share.
// A forked worker gets its own copy of all of them (and of the loaded content) and plays its
// share of the games one after another; each game seeds the random source itself, so a game's
// course does not depend on which worker played it or on how many there were.
std::vector<BalanceGame> RunBalanceGames(const std::shared_ptr<core::ContentSet>& content,
                                         std::vector<BalanceGame> games, const BalanceOptions& options,
                                         std::vector<ShareSeries>& series) {
    // No more workers than games, and at least one: 8 jobs for 3 games start 3 workers, and an
    // empty plan starts one that writes an empty part.
    const int jobs = std::max(1, std::min(options.Jobs, static_cast<int>(games.size())));
    const fs::path parts = fs::path(options.OutDir) / ".parts";
    fs::create_directories(parts);
    // A forked child inherits a copy of any unwritten stdio output and could print it a second
    // time, so the buffers are emptied first.
    std::fflush(nullptr);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            // A worker's part appears whole or not at all, so a killed worker is seen as missing.
            engine::AtomicFileWriter out;
            bool ok = out.Open((parts / fmt::format("part-{}.txt", w)).string());
            // Worker w takes every jobs-th game from w on: with 3 jobs and 8 games, worker 1 plays
            // games 1, 4 and 7. The shares never overlap, and long and short games mix. The first
            // failure ends the loop.
            for (size_t i = static_cast<size_t>(w); ok && i < games.size(); i += static_cast<size_t>(jobs)) {
                // Every game in a process of its own, forked from the untouched worker: state that
                // one game leaves in the process must not reach the next, or a game's result would
                // depend on the games played before it. The game hands its lines back in a file.
                const fs::path one = parts / fmt::format("game-{}.txt", i);
                pid_t child = fork();
                if (child == 0) {
                    // A copy in the child's own memory; the parent's record does not change, and
                    // the results leave only through the file.
                    BalanceGame g = games[i];
                    ShareSeries s;
                    const bool keep = g.Index < options.SeriesGames;
                    PlayBalanceGame(content, g, options.MaxDays, keep ? &s : nullptr);
                    std::ofstream lines(one, std::ios::binary | std::ios::trunc);
                    lines << GameLine(g);
                    if (keep) lines << SeriesLine(s);
                    // _exit runs no destructors and flushes no streams, so the lines must be
                    // pushed out by hand. It also brings a write error to light in time for the
                    // exit code.
                    lines.flush();
                    _exit(lines ? 0 : 3);
                }
                int status = 0;
                // The order matters: after a failed fork child is -1, and waitpid would then wait
                // for any child. A child ended by a signal has no exit status and also counts as
                // failed.
                ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                // Read even after a failure; a missing file just gives an empty text, which the
                // check below treats as failed.
                std::ifstream in(one, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                in.close();
                fs::remove(one);
                ok = ok && !text.empty() && out.Write(text);
            }
            // One failed game leaves the whole part uncommitted, so the parent plays all of this
            // worker's games again rather than trusting half a share.
            ok = ok && out.Commit();
            // Ends the worker here, before it can fall into the parent's code below or run the
            // parent's exit handlers.
            _exit(ok ? 0 : 3);
        }
        if (pid < 0) {
            // No worker could start: play this share here.
            break;
        }
        workers.push_back(pid);
    }
    bool ok = static_cast<int>(workers.size()) == jobs;
    // Every started worker has to finish before the parts are read, or a part still being written
    // would pass for a missing one. Waiting also releases the ended processes.
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::map<int, BalanceGame> done;
    series.clear();
    // Goes over all planned workers, started or not; a part that does not exist yields no lines. A
    // line that neither parser accepts is ignored.
    for (int w = 0; w < jobs; ++w) {
        std::ifstream in(parts / fmt::format("part-{}.txt", w));
        for (std::string line; std::getline(in, line);) {
            if (auto g = ParseGameLine(line))
                done[g->Index] = *g;
            else if (auto s = ParseSeriesLine(line))
                series.push_back(*s);
        }
    }
    fs::remove_all(parts);
    std::sort(series.begin(), series.end(), [](auto& a, auto& b) { return a.Game < b.Game; });
    // A game a failed worker did not report is played here, so the result stays complete.
    for (BalanceGame& g : games) {
        auto it = done.find(g.Index);
        if (it != done.end()) {
            g = it->second;
            continue;
        }
        ShareSeries s;
        const bool keep = g.Index < options.SeriesGames;
        PlayBalanceGame(content, g, options.MaxDays, keep ? &s : nullptr);
        if (keep) series.push_back(s);
    }
    (void)ok;
    // Sorted again because series from games played just above were added at the end.
    std::sort(series.begin(), series.end(), [](auto& a, auto& b) { return a.Game < b.Game; });
    return games;
}

std::string GamesCsv(const std::vector<BalanceGame>& games) {
    // The columns follow the order of the values below, and both must change together. No cell is
    // quoted, so names must be free of commas.
    std::string s =
        "game,seed,player,faction,industry,rivals,rival_types,result,winner,days,player_share,peak_player_share,"
        "leading_rival,leading_rival_share,perks_bought,trade_agreements,budget,days_at_cap,flat_days,bad_perk_price_"
        "days,"
        "bad_inflation_days\n";
    for (const BalanceGame& g : games)
        s += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{:.0f},{},{},{},{}\n", g.Index, g.Seed,
                         g.Player, core::EnumName(g.Fraction), core::EnumName(g.Industry), g.Rivals, g.RivalTypes,
                         g.Result, g.Winner, g.Days, fmt::format("{:.3f}", g.PlayerShare),
                         fmt::format("{:.3f}", g.PeakPlayerShare), g.LeadingRival,
                         fmt::format("{:.3f}", g.LeadingRivalShare), g.PerksBought, g.TradeAgreements, g.Budget,
                         g.DaysAtCap, g.FlatDays, g.BadPerkPriceDays, g.BadInflationDays);
    return s;
}

namespace {

// Outcome tallies keyed by one column, per player kind.
template <typename KeyOf>
std::map<std::string, std::map<std::string, Tally>> TallyBy(const std::vector<BalanceGame>& games, KeyOf key) {
    // Ordered maps sort the keys as text, which sets the row order of the tables. Rival counts
    // from 4 to 8 have one digit, so they sort correctly too.
    std::map<std::string, std::map<std::string, Tally>> t;
    for (auto& g : games) t[key(g)][g.Player].Add(g);
    return t;
}

std::string Pct(const Tally& t, int n) { return fmt::format("{:.0f} %", t.Rate(n)); }

// A player kind without games gives an all-zero tally. The lookup does not insert, so the table's
// data stays as it was.
Tally Of(const std::map<std::string, Tally>& byPlayer, const char* player) {
    auto it = byPlayer.find(player);
    return it == byPlayer.end() ? Tally() : it->second;
}

// One row per key. The first column's heading is the title's last word: "Per industry" gives
// "industry", "Per rival count" gives "count".
std::string OutcomeTable(const std::string& title, const std::map<std::string, std::map<std::string, Tally>>& t) {
    std::string s = fmt::format(
        "## {}\n\n| {} | sensible games | sensible wins (2-6 y) | wins before 2 y | exact wins (2-6 y) | idle games | "
        "idle lost or bankrupt | idle undecided |\n|---|---|---|---|---|---|---|---|\n",
        title, title.substr(title.rfind(' ') + 1));
    for (auto& [key, byPlayer] : t) {
        const Tally s0 = Of(byPlayer, "sensible"), e0 = Of(byPlayer, "exact"), i0 = Of(byPlayer, "idle");
        // With no exact games that cell shows "-", as that player is not in the default set; a
        // missing sensible or idle player shows 0 games and 0 %.
        s += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} |\n", key, s0.Games, Pct(s0, s0.WindowVictory()),
                         Pct(s0, s0.EarlyVictory), e0.Games ? Pct(e0, e0.WindowVictory()) : "-", i0.Games,
                         Pct(i0, i0.Defeat + i0.Default), Pct(i0, i0.Undecided));
    }
    return s + "\n";
}

template <typename T>
T Median(std::vector<T> v) {
    // No values give 0 for numbers. For an even count the upper of the two middle values is taken:
    // 10, 20, 30, 40 gives 30. The vector is a copy, so sorting leaves the caller's order alone.
    if (v.empty()) return T();
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A normal-speed game day lasts this many real seconds.
constexpr float SECONDS_PER_DAY = 2.0f;

}  // namespace

namespace {
// The recipe options of the command line that plays these recipes.
std::string RecipeArguments(const BalanceOptions& options) {
    if (options.Recipes.empty()) return "";
    // Shortened to "all" only when the list matches RecipeNames() in order as well. The same names
    // in another order are written out, since a recipe's position enters its seeds and rival
    // counts.
    std::string names;
    if (options.Recipes == RecipeNames())
        names = "all";
    else
        for (const std::string& r : options.Recipes) names += (names.empty() ? "" : ",") + r;
    return fmt::format(" --recipes {}{}", names,
                       options.RecipeGames > 0 ? fmt::format(" --recipe-games {}", options.RecipeGames) : "");
}
}  // namespace

// Builds the whole report as Markdown text and writes no file itself. The outcome tables use only
// the ordinary games; recipes have a section of their own, left out when none were played.
std::string BalanceReport(const std::vector<BalanceGame>& games, const std::vector<BalanceGame>& recipes,
                          const BalanceOptions& options) {
    std::map<std::string, Tally> byPlayer;
    for (auto& g : games) byPlayer[g.Player].Add(g);
    std::string s = "# Balance report\n\n";
    s += fmt::format(
        "{} games from seed {}, each played to its end or {} days ({} years), and {} recipe games; {} worker "
        "processes. "
        "Reproduce with `marketglobe balance --games {} --seed {}{} --out DIR` (the job count does not change the "
        "results).\n\n",
        games.size(), options.Seed, options.MaxDays, options.MaxDays / 365, recipes.size(), options.Jobs,
        options.Games > 0 ? options.Games : static_cast<int>(games.size()), options.Seed, RecipeArguments(options));
    s += "The `sensible` player and the recipes read only what the screens show, rounded as shown; the `exact` player "
         "plays the same way from exact figures no screen shows (its own and the rivals' quality, the standing "
         "inflation push), for comparison.\n\n";
    s += "## Headline\n\n| player | games | victory | of which before 2 years | defeat | bankrupt (default) | "
         "undecided |\n|---|---|---|---|---|---|---|\n";
    for (auto& [name, t] : byPlayer)
        s += fmt::format("| {} | {} | {} | {} | {} | {} | {} |\n", name, t.Games, Pct(t, t.Victory),
                         Pct(t, t.EarlyVictory), Pct(t, t.Defeat), Pct(t, t.Default), Pct(t, t.Undecided));
    s += "\nTargets: the sensible player wins 40-80 % of its games within 2-6 years in every industry; the idle player "
         "loses or goes bankrupt in at least 90 %; every rival type and every faction wins some games.\n\n";

    // Feel and faults.
    std::vector<BalanceGame> all = games;
    all.insert(all.end(), recipes.begin(), recipes.end());
    std::vector<int> winDays, winFlat;
    for (auto& g : games)
        if (g.Player == "sensible" && g.Result == "Victory") {
            winDays.push_back(g.Days);
            winFlat.push_back(g.FlatDays);
        }
    // These count games, not days: a game with 40 bad days adds 1. Only capMax is a length in
    // days.
    int before60 = 0, badPrice = 0, badInflation = 0, capYear = 0, capMax = 0;
    for (auto& g : all) {
        before60 += g.Result != "Undecided" && g.Days < 60 ? 1 : 0;
        badPrice += g.BadPerkPriceDays > 0 ? 1 : 0;
        badInflation += g.BadInflationDays > 0 ? 1 : 0;
        capYear += g.DaysAtCap > 365 ? 1 : 0;
        capMax = std::max(capMax, g.DaysAtCap);
    }
    s += "## Feel and faults\n\n| figure | value |\n|---|---|\n";
    s += fmt::format("| sensible victories | {} |\n", winDays.size());
    s += fmt::format("| median victory, game days | {} |\n", Median(winDays));
    // Example: a median of 900 days at 2 seconds a day is 1800 seconds, shown as 30.0 minutes.
    // Without a victory it shows 0.0.
    s += fmt::format("| median victory, minutes at normal speed ({} s a day) | {:.1f} |\n", SECONDS_PER_DAY,
                     static_cast<float>(Median(winDays)) * SECONDS_PER_DAY / 60.0f);
    s += fmt::format("| median longest stretch with the world share within 3 points (won games), days | {} |\n",
                     Median(winFlat));
    s += fmt::format("| games decided before day 60 (all players and recipes, of {}) | {} |\n", all.size(), before60);
    s += fmt::format("| games with a perk priced at or below 0 | {} |\n", badPrice);
    s += fmt::format("| games with an inflation outside {:g} % to {:g} % | {} |\n", core::INFLATION_MIN * 100.0f,
                     core::INFLATION_MAX * 100.0f, badInflation);
    s += fmt::format("| games with the player's inflation at the cap for more than a year | {} |\n", capYear);
    s += fmt::format("| longest stretch of the player's inflation at the cap, days | {} |\n\n", capMax);

    s += OutcomeTable("Per industry", TallyBy(games, [](auto& g) { return core::EnumName(g.Industry); }));
    s += OutcomeTable("Per faction", TallyBy(games, [](auto& g) { return core::EnumName(g.Fraction); }));
    s += OutcomeTable("Per rival count", TallyBy(games, [](auto& g) { return std::to_string(g.Rivals); }));
    // Rival types: in how many games each took part and how many it won.
    std::map<std::string, std::pair<int, int>> rivals;
    for (auto& g : games) {
        // A set, because a type can appear twice among one game's rivals and should still count as
        // present once.
        std::set<std::string> present;
        std::istringstream in(g.RivalTypes);
        for (std::string t; std::getline(in, t, '+');) present.insert(t);
        for (auto& t : present) rivals[t].first += 1;
        // The winner is a rival type's name or "player"; games without a winner add nothing.
        if (!g.Winner.empty() && g.Winner != "player") rivals[g.Winner].second += 1;
    }
    s += "## Rival types\n\n| rival type | games present | games won |\n|---|---|---|\n";
    for (auto& [t, n] : rivals) s += fmt::format("| {} | {} | {} |\n", t, n.first, n.second);

    if (!recipes.empty()) {
        s +=
            "\n## Recipes\n\nFixed plans, each over one game per faction and industry: `kr=X` sets the key rate once, "
            "`perks` buys the cheapest open perk whenever affordable, `trade` asks every market for trade weekly, "
            "`sanction` sanctions the leading rival monthly. Targets: no recipe wins more than 20 % of its games, none "
            "wins in its first 180 days more than 2 % of the time.\n\n"
            "| recipe | games | victory | victory before day 180 | defeat | bankrupt | undecided | median victory day "
            "| "
            "longest at the inflation cap, days |\n|---|---|---|---|---|---|---|---|---|\n";
        // Follows the requested recipes rather than the results, so the rows keep the order of the
        // options and a recipe without games still gets a row.
        for (const std::string& name : options.Recipes) {
            Tally t;
            int early = 0, cap = 0;
            std::vector<int> days;
            for (auto& g : recipes) {
                if (g.Player != name) continue;
                t.Add(g);
                if (g.Result == "Victory") {
                    days.push_back(g.Days);
                    // Shown as a share of all the recipe's games, not of its wins: 1 early win in
                    // 10 games is 10 %, even if it won only 2.
                    early += g.Days < 180 ? 1 : 0;
                }
                cap = std::max(cap, g.DaysAtCap);
            }
            s += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", name, t.Games, Pct(t, t.Victory),
                             Pct(t, early), Pct(t, t.Defeat), Pct(t, t.Default), Pct(t, t.Undecided),
                             days.empty() ? std::string("-") : std::to_string(Median(days)), cap);
        }
    }
    s += "\nCharts (drawn by `tools/balance/charts.py` from the CSV files): `outcomes_by_industry.png`, "
         "`outcomes_by_faction.png`, `rival_wins.png`, `shares_over_time.png`. Every game: `games.csv`; the tallies: "
         "`summary.csv`; the charted share series: `series.csv`.\n";
    return s;
}

// Writes the four files one after another and stops at the first failure: why then names that file
// and the reason, and files written before it remain.
bool WriteBalanceOutputs(const std::vector<BalanceGame>& games, const std::vector<BalanceGame>& recipes,
                         const std::vector<ShareSeries>& series, const BalanceOptions& options, std::string& why) {
    const fs::path dir(options.OutDir);
    std::error_code ec;
    // The error is not checked here, and this form does not throw; a folder that cannot be made
    // shows up as the first file's write failure.
    fs::create_directories(dir, ec);
    auto write = [&](const std::string& name, const std::string& text) {
        std::string reason;
        if (engine::WriteFileAtomically((dir / name).string(), text, &reason)) return true;
        why = "cannot write " + (dir / name).string() + " (" + reason + ")";
        return false;
    };
    // summary.csv: outcome counts per player kind and key.
    std::string summary = "group,key,player,games,victory,victory_before_2y,defeat,default,undecided\n";
    // Adds one row of plain counts per key and player kind, so percentages can be worked out from
    // the file without the report's rounding.
    auto addGroup = [&](const char* group, const std::vector<BalanceGame>& from, auto key) {
        for (auto& [k, byPlayer] : TallyBy(from, key))
            for (auto& [p, t] : byPlayer)
                summary += fmt::format("{},{},{},{},{},{},{},{},{}\n", group, k, p, t.Games, t.Victory, t.EarlyVictory,
                                       t.Defeat, t.Default, t.Undecided);
    };
    addGroup("all", games, [](auto&) { return std::string("all"); });
    addGroup("industry", games, [](auto& g) { return core::EnumName(g.Industry); });
    addGroup("faction", games, [](auto& g) { return core::EnumName(g.Fraction); });
    addGroup("rivals", games, [](auto& g) { return std::to_string(g.Rivals); });
    // For recipes the key is always "all", and the recipe's name stands in the player column,
    // where the record keeps it.
    addGroup("recipe", recipes, [](auto&) { return std::string("all"); });
    // series.csv: the charted games' world shares, one row per sample and competitor, numbered
    // as in the game's rival_types (0 is the player).
    std::string seriesCsv = "game,day,competitor,share\n";
    // The day comes from a row's position, not from the series itself: row 0 is written as day
    // SERIES_STEP. Columns stop at the shorter of the shares and the names.
    for (const ShareSeries& sr : series)
        for (size_t r = 0; r < sr.Shares.size(); ++r)
            for (size_t c = 0; c < sr.Shares[r].size() && c < sr.Names.size(); ++c)
                seriesCsv += fmt::format("{},{},{},{:.3f}\n", sr.Game, static_cast<int>((r + 1) * SERIES_STEP), c,
                                         sr.Shares[r][c]);
    return write("games.csv", GamesCsv(games)) && write("summary.csv", summary) && write("series.csv", seriesCsv) &&
           write("report.md", BalanceReport(games, recipes, options));
}

}  // namespace app
