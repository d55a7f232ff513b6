#include "cli/BalanceHarness.h"

#include "cli/BalanceChart.h"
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
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The real operations behind the balance players' interface.
class OperationsActions : public PlayerActions {
public:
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

std::string F(float v) { return fmt::format("{:.4f}", v); }

// The worker's line format: tab-separated fields; series samples as ';'-separated lists.
std::string GameLine(const BalanceGame& g) {
    return fmt::format("G\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", g.Index, g.Seed, g.Player,
                       core::EnumName(g.Fraction), core::EnumName(g.Industry), g.Rivals, g.RivalTypes, g.Result,
                       g.Winner, g.Days, F(g.PlayerShare), F(g.PeakPlayerShare), g.LeadingRival,
                       F(g.LeadingRivalShare), g.PerksBought, g.TradeAgreements, F(g.Budget));
}

std::vector<std::string> SplitTab(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

std::optional<BalanceGame> ParseGameLine(const std::string& line) {
    auto c = SplitTab(line);
    if (c.size() != 18 || c[0] != "G") return std::nullopt;
    BalanceGame g;
    g.Index = std::stoi(c[1]);
    g.Seed = std::stoull(c[2]);
    g.Player = c[3];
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
    return g;
}

std::string SeriesLine(const ShareSeries& s) {
    std::string names, samples;
    for (auto& n : s.Names) names += (names.empty() ? "" : ",") + n;
    for (auto& row : s.Shares) {
        std::string r;
        for (float v : row) r += (r.empty() ? "" : ",") + F(v);
        samples += (samples.empty() ? "" : ";") + r;
    }
    return fmt::format("S\t{}\t{}\t{}\n", s.Game, names, samples);
}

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

struct Tally {
    int Games = 0, Victory = 0, Defeat = 0, Default = 0, Undecided = 0, EarlyVictory = 0;
    void Add(const BalanceGame& g) {
        ++Games;
        if (g.Result == "Victory") {
            ++Victory;
            if (g.Days < 2 * 365) ++EarlyVictory;
        } else if (g.Result == "Defeat") {
            ++Defeat;
        } else if (g.Result == "Default") {
            ++Default;
        } else {
            ++Undecided;
        }
    }
    float Rate(int n) const { return Games ? 100.0f * static_cast<float>(n) / static_cast<float>(Games) : 0.0f; }
    // Wins from the second year to the day limit: the target window.
    int WindowVictory() const { return Victory - EarlyVictory; }
};

}  // namespace

std::vector<BalanceGame> PlanBalanceGames(const core::ContentSet& content, const BalanceOptions& options) {
    std::vector<std::pair<core::FractionId, core::IndustryId>> combos;
    for (const core::FractionData& f : content.Fractions) {
        if (!f.Available()) continue;
        for (core::IndustryId i : f.Industries()) combos.emplace_back(f.Id(), i);
    }
    std::vector<BalanceGame> games;
    if (combos.empty()) return games;
    const int perRound = static_cast<int>(combos.size()) * 5 * 2;
    const int count = options.Games > 0 ? options.Games : perRound;
    for (int i = 0; i < count; ++i) {
        BalanceGame g;
        g.Index = i;
        g.Player = i % 2 == 0 ? "idle" : "sensible";
        const int k = i / 2;
        const auto& combo = combos[static_cast<size_t>(k) % combos.size()];
        g.Fraction = combo.first;
        g.Industry = combo.second;
        g.Rivals = 4 + (k / static_cast<int>(combos.size())) % 5;
        g.Seed = SplitMix(options.Seed * 0x100000001B3ull + static_cast<std::uint64_t>(i));
        games.push_back(g);
    }
    return games;
}

void PlayBalanceGame(const std::shared_ptr<core::ContentSet>& content, BalanceGame& g, int maxDays, ShareSeries* series,
                     std::FILE* trace, int traceEvery) {
    engine::Random::SetGlobalSeed(g.Seed);
    // Nothing of a balance game is stored.
    engine::SettingsStore::Main().SetPath("");
    core::HeadlessGame game(content);
    if (!game.NewGame(g.Fraction, g.Industry, g.Rivals)) {
        g.Result = "NoGame";
        return;
    }
    std::optional<core::GameResultType> result;
    engine::Subscription gameOver(game.Controller().OnGameOver, [&](core::GameResultType r) { result = r; });
    core::PlayerOperations ops(game.Controller(), game.Manager());
    OperationsActions actions(ops);
    auto player = MakeBalancePlayer(g.Player);
    core::LevelState& level = game.Level();
    for (auto& e : level.Enemies) g.RivalTypes += (g.RivalTypes.empty() ? "" : "+") + core::EnumName(e->Type);
    if (series) {
        series->Game = g.Index;
        series->Names = {"player"};
        for (auto& e : level.Enemies) series->Names.push_back(core::EnumName(e->Type));
    }
    for (int d = 0; d < maxDays && !game.Controller().IsStopped(); ++d) {
        game.RunDays(1);
        g.PeakPlayerShare = std::max(g.PeakPlayerShare, level.Player->GlobalMarketShare);
        if (series && (level.DaysFromStart % SERIES_STEP == 0 || game.Controller().IsStopped())) {
            std::vector<float> row{level.Player->GlobalMarketShare};
            for (auto& e : level.Enemies) row.push_back(e->GlobalMarketShare);
            series->Shares.push_back(std::move(row));
        }
        if (trace && (level.DaysFromStart % traceEvery == 0 || game.Controller().IsStopped())) {
            auto line = [&](const char* name, const core::UserState& u) {
                std::fprintf(trace, "%5d %-10s %s qc %6.2f price %10.2f share %6.3f export %9.2f budget %11.1f pf %5.2f infl %6.3f ib %6.3f\n",
                             level.DaysFromStart, name, u.IsAlive ? "alive" : "dead ", u.QC, u.Price, u.GlobalMarketShare,
                             u.Export, u.Budjet, u.ProductionFactor, u.CurrentInflation(), u.InflationBonus);
            };
            line("player", *level.Player);
            for (auto& e : level.Enemies) line(core::EnumName(e->Type).c_str(), *e);
        }
        if (game.Controller().IsStopped()) break;
        if (player) player->Act(level, *content, actions);
    }
    g.Days = level.DaysFromStart;
    g.Result = result ? core::GameResultName(*result) : "Undecided";
    if (result == core::GameResultType::Victory) g.Winner = "player";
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
    const int jobs = std::max(1, std::min(options.Jobs, static_cast<int>(games.size())));
    const fs::path parts = fs::path(options.OutDir) / ".parts";
    fs::create_directories(parts);
    std::fflush(nullptr);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            // A worker's part appears whole or not at all, so a killed worker is seen as missing.
            engine::AtomicFileWriter out;
            bool ok = out.Open((parts / fmt::format("part-{}.txt", w)).string());
            for (size_t i = static_cast<size_t>(w); ok && i < games.size(); i += static_cast<size_t>(jobs)) {
                BalanceGame g = games[i];
                ShareSeries s;
                const bool keep = g.Index < options.SeriesGames;
                PlayBalanceGame(content, g, options.MaxDays, keep ? &s : nullptr);
                ok = out.Write(GameLine(g)) && (!keep || out.Write(SeriesLine(s)));
            }
            ok = ok && out.Commit();
            _exit(ok ? 0 : 3);
        }
        if (pid < 0) {
            // No worker could start: play this share here.
            break;
        }
        workers.push_back(pid);
    }
    bool ok = static_cast<int>(workers.size()) == jobs;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::map<int, BalanceGame> done;
    series.clear();
    for (int w = 0; w < jobs; ++w) {
        std::ifstream in(parts / fmt::format("part-{}.txt", w));
        for (std::string line; std::getline(in, line);) {
            if (auto g = ParseGameLine(line)) done[g->Index] = *g;
            else if (auto s = ParseSeriesLine(line)) series.push_back(*s);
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
    std::sort(series.begin(), series.end(), [](auto& a, auto& b) { return a.Game < b.Game; });
    return games;
}

std::string GamesCsv(const std::vector<BalanceGame>& games) {
    std::string s =
        "game,seed,player,faction,industry,rivals,rival_types,result,winner,days,player_share,peak_player_share,"
        "leading_rival,leading_rival_share,perks_bought,trade_agreements,budget\n";
    for (const BalanceGame& g : games)
        s += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", g.Index, g.Seed, g.Player,
                         core::EnumName(g.Fraction), core::EnumName(g.Industry), g.Rivals, g.RivalTypes, g.Result,
                         g.Winner, g.Days, F(g.PlayerShare), F(g.PeakPlayerShare), g.LeadingRival,
                         F(g.LeadingRivalShare), g.PerksBought, g.TradeAgreements, F(g.Budget));
    return s;
}

namespace {

// Outcome tallies keyed by one column, per player kind.
template <typename KeyOf>
std::map<std::string, std::map<std::string, Tally>> TallyBy(const std::vector<BalanceGame>& games, KeyOf key) {
    std::map<std::string, std::map<std::string, Tally>> t;
    for (auto& g : games) t[key(g)][g.Player].Add(g);
    return t;
}

std::string Pct(const Tally& t, int n) { return fmt::format("{:.0f} %", t.Rate(n)); }

std::string OutcomeTable(const std::string& title, const std::map<std::string, std::map<std::string, Tally>>& t) {
    std::string s = fmt::format("## {}\n\n| {} | sensible games | sensible wins (2-6 y) | wins before 2 y | idle games | idle lost or bankrupt | idle undecided |\n|---|---|---|---|---|---|---|\n", title, title.substr(title.rfind(' ') + 1));
    for (auto& [key, byPlayer] : t) {
        Tally s0 = byPlayer.count("sensible") ? byPlayer.at("sensible") : Tally();
        Tally i0 = byPlayer.count("idle") ? byPlayer.at("idle") : Tally();
        s += fmt::format("| {} | {} | {} | {} | {} | {} | {} |\n", key, s0.Games, Pct(s0, s0.WindowVictory()),
                         Pct(s0, s0.EarlyVictory), i0.Games, Pct(i0, i0.Defeat + i0.Default), Pct(i0, i0.Undecided));
    }
    return s + "\n";
}

}  // namespace

std::string BalanceReport(const std::vector<BalanceGame>& games, const BalanceOptions& options) {
    std::map<std::string, Tally> byPlayer;
    for (auto& g : games) byPlayer[g.Player].Add(g);
    std::string s = "# Balance report\n\n";
    s += fmt::format(
        "{} games from seed {}, each played to its end or {} days ({} years); {} worker processes. "
        "Reproduce with `marketglobe balance --games {} --seed {} --out DIR` (the job count does not change the "
        "results).\n\n",
        games.size(), options.Seed, options.MaxDays, options.MaxDays / 365, options.Jobs, options.Games > 0 ? options.Games : static_cast<int>(games.size()), options.Seed);
    s += "## Headline\n\n| player | games | victory | of which before 2 years | defeat | bankrupt (default) | undecided |\n|---|---|---|---|---|---|---|\n";
    for (auto& [name, t] : byPlayer)
        s += fmt::format("| {} | {} | {} | {} | {} | {} | {} |\n", name, t.Games, Pct(t, t.Victory), Pct(t, t.EarlyVictory),
                         Pct(t, t.Defeat), Pct(t, t.Default), Pct(t, t.Undecided));
    s += "\nTargets: the sensible player wins 40-80 % of its games within 2-6 years in every industry; the idle player "
         "loses or goes bankrupt in at least 90 %; every rival type wins some games; no faction is unwinnable.\n\n";
    s += OutcomeTable("Per industry", TallyBy(games, [](auto& g) { return core::EnumName(g.Industry); }));
    s += OutcomeTable("Per faction", TallyBy(games, [](auto& g) { return core::EnumName(g.Fraction); }));
    s += OutcomeTable("Per rival count", TallyBy(games, [](auto& g) { return std::to_string(g.Rivals); }));
    // Rival types: in how many games each took part and how many it won.
    std::map<std::string, std::pair<int, int>> rivals;
    for (auto& g : games) {
        std::set<std::string> present;
        std::istringstream in(g.RivalTypes);
        for (std::string t; std::getline(in, t, '+');) present.insert(t);
        for (auto& t : present) rivals[t].first += 1;
        if (!g.Winner.empty() && g.Winner != "player") rivals[g.Winner].second += 1;
    }
    s += "## Rival types\n\n| rival type | games present | games won |\n|---|---|---|\n";
    for (auto& [t, n] : rivals) s += fmt::format("| {} | {} | {} |\n", t, n.first, n.second);
    s += "\nCharts: `outcomes_by_industry.png`, `outcomes_by_faction.png`, `rival_wins.png`, `shares_over_time.png`. "
         "Every game: `games.csv`; the tallies: `summary.csv`.\n";
    return s;
}

bool WriteBalanceOutputs(const std::vector<BalanceGame>& games, const std::vector<ShareSeries>& series,
                         const BalanceOptions& options, std::string& why) {
    const fs::path dir(options.OutDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    auto write = [&](const std::string& name, const std::string& text) {
        std::string reason;
        if (engine::WriteFileAtomically((dir / name).string(), text, &reason)) return true;
        why = "cannot write " + (dir / name).string() + " (" + reason + ")";
        return false;
    };
    // summary.csv: outcome counts per player kind and key.
    std::string summary = "group,key,player,games,victory,victory_before_2y,defeat,default,undecided\n";
    auto addGroup = [&](const char* group, auto key) {
        for (auto& [k, byPlayer] : TallyBy(games, key))
            for (auto& [p, t] : byPlayer)
                summary += fmt::format("{},{},{},{},{},{},{},{},{}\n", group, k, p, t.Games, t.Victory, t.EarlyVictory,
                                       t.Defeat, t.Default, t.Undecided);
    };
    addGroup("all", [](auto&) { return std::string("all"); });
    addGroup("industry", [](auto& g) { return core::EnumName(g.Industry); });
    addGroup("faction", [](auto& g) { return core::EnumName(g.Fraction); });
    addGroup("rivals", [](auto& g) { return std::to_string(g.Rivals); });
    if (!write("games.csv", GamesCsv(games)) || !write("summary.csv", summary) ||
        !write("report.md", BalanceReport(games, options)))
        return false;

    // Charts.
    auto outcomeChart = [&](const char* file, const char* title, auto key) {
        std::vector<StackedBar> bars;
        for (auto& [k, byPlayer] : TallyBy(games, key))
            for (const char* p : {"idle", "sensible"}) {
                if (!byPlayer.count(p)) continue;
                const Tally& t = byPlayer.at(p);
                StackedBar b;
                b.Label = k.substr(0, 5) + (p[0] == 'i' ? " I" : " S");
                b.Values = {t.Rate(t.Victory), t.Rate(t.Defeat), t.Rate(t.Default), t.Rate(t.Undecided)};
                bars.push_back(b);
            }
        return WriteStackedBarChart((dir / file).string(), title, {"VICTORY", "DEFEAT", "DEFAULT", "UNDECIDED"}, bars, why);
    };
    if (!outcomeChart("outcomes_by_industry.png", "OUTCOMES PER INDUSTRY (I IDLE, S SENSIBLE), %",
                      [](auto& g) { return core::EnumName(g.Industry); }) ||
        !outcomeChart("outcomes_by_faction.png", "OUTCOMES PER FACTION (I IDLE, S SENSIBLE), %",
                      [](auto& g) { return core::EnumName(g.Fraction); }))
        return false;
    std::map<std::string, int> wins;
    for (auto& g : games)
        if (!g.Winner.empty() && g.Winner != "player") ++wins[g.Winner];
    std::vector<StackedBar> winBars;
    for (auto& [t, n] : wins) winBars.push_back({t.substr(0, 10), {static_cast<float>(n)}});
    if (!WriteStackedBarChart((dir / "rival_wins.png").string(), "GAMES WON PER RIVAL TYPE", {"WINS"}, winBars, why))
        return false;
    std::vector<LinePanel> panels;
    for (auto& s : series) {
        LinePanel p;
        const BalanceGame& g = games[static_cast<size_t>(s.Game)];
        p.Title = fmt::format("GAME {} {} {} {} - {}", g.Index, g.Player, core::EnumName(g.Fraction), core::EnumName(g.Industry), g.Result);
        p.XStep = SERIES_STEP;
        p.Names = s.Names;
        for (size_t c = 0; c < s.Names.size(); ++c) {
            std::vector<float> line;
            for (auto& row : s.Shares) line.push_back(c < row.size() ? row[c] * 100.0f : 0.0f);
            p.Lines.push_back(std::move(line));
        }
        panels.push_back(std::move(p));
    }
    return WriteLinePanels((dir / "shares_over_time.png").string(), "WORLD MARKET SHARE %, BY GAME DAY", panels, why);
}

}  // namespace app
