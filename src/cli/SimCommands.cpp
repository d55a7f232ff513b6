/*
 * Adds the sim, content and balance commands to a command-line parser and carries out the one that
 * was given. The constructor binds each option to a field of one heap-allocated SimCommandLine;
 * the parser fills these fields in, and Run then reads them, so the order is construct, parse,
 * Requested, Run. Run tries balance first, then the content check, then a simulation, and the last
 * two sim paths meet in RunGame, which steps the game a day at a time. Errors go to stderr through
 * Fail or LoadContent, and the exit code tells them apart: 1 for content with problems, 2 for
 * anything else that stops a command.
 */
#include "cli/SimCommands.h"

#include "engine/core/Paths.h"

#include "cli/BalanceHarness.h"
#include "cli/BalancePlayers.h"
#include "cli/ContentFolderCheck.h"
#include "content/ContentLoader.h"
#include "core/ActionScript.h"
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/ContentCheck.h"
#include "rules/GameOver.h"
#include "state/SaveCheck.h"
#include "state/SaveDocument.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace app {

namespace fs = std::filesystem;

namespace {

// Tries the places from most to least explicit: an asset folder set on the engine, the environment
// variable, then folders near the executable. The value "assets" counts as not set, so it falls
// through to the search. Run must call SetAssetDir before this, or the program's own asset folder
// is not seen here.
std::string DefaultContentDir() {
    if (!engine::Paths::AssetDir().empty() && engine::Paths::AssetDir() != "assets")
        return (fs::path(engine::Paths::AssetDir()) / "content").string();
    // A variable that is set but empty is treated like one that is missing.
    if (const char* env = std::getenv("MARKETGLOBE_ASSETS"); env && *env) return (fs::path(env) / "content").string();
    std::error_code ec;
    // The error_code overload reports failure without throwing. Where the link cannot be read, the
    // search starts from the working directory instead.
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // For a program at /opt/game/bin/marketglobe the two candidates are
    // /opt/game/bin/assets/content and /opt/game/assets/content.
    fs::path base = ec ? fs::path(".") : exe.parent_path();
    // Installed next to the program; in a build tree one folder up.
    for (fs::path dir : {base / "assets" / "content", base.parent_path() / "assets" / "content"})
        if (fs::is_directory(dir, ec)) return dir.string();
    // Neither folder exists, but a path is still returned, so that loading fails with a message
    // that names a concrete folder.
    return (base / "assets" / "content").string();
}

// Returns the exit code rather than exiting, so callers write "return Fail(...)" and their locals
// are still destroyed in order.
int Fail(const std::string& message) {
    std::fprintf(stderr, "marketglobe: %s\n", message.c_str());
    return 2;
}

// Loads and checks the content; prints the list of problems when there are any.
std::shared_ptr<core::ContentSet> LoadContent(const std::string& dir, int& code) {
    // The loader gathers its errors in a list, so one run can show them together. A null result
    // goes with code 1 and a usable one with code 0; callers test the pointer and return the code
    // unchanged.
    auto result = core::LoadAndCheckContent(dir);
    if (!result.Ok()) {
        std::fprintf(stderr, "marketglobe: the content in %s has %zu problem(s):\n", dir.c_str(), result.Errors.size());
        for (auto& e : result.Errors) std::fprintf(stderr, "  %s\n", e.c_str());
        code = 1;
        return nullptr;
    }
    code = 0;
    return result.Content;
}

// Written whole or not at all, so a kill or a full disk never leaves a cut file, and --out may
// name the input document itself.
std::optional<int> WriteFile(const std::string& path, const std::string& text) {
    std::string why;
    if (engine::WriteFileAtomically(path, text, &why)) return std::nullopt;
    return Fail("cannot write " + path + " (" + why + ")");
}

// One CSV row per game day: the date and, per competitor, budget, income, inflation,
// unemployment, production factor and world market share.
class DayCsv {
public:
    bool Open(const std::string& path, std::string& why) { return _file.Open(path, &why); }
    bool IsOpen() const { return _file.IsOpen() || _written; }
    // Called once per finished day. The header is made from the competitors seen on the first call
    // and is not compared again, so the columns stay right as long as AllUsers gives the same
    // competitors in the same order each day. Seven competitors make 1 + 7 * 6 = 43 fields per
    // row. A run without a finished day leaves the file without a header.
    void Row(core::LevelState& level) {
        const auto& users = level.AllUsers();
        if (!_headerWritten) {
            _out << "date";
            for (auto* u : users) {
                std::string id = core::EnumName(u->CountryId);
                // These names must stay in step with the six values listed in the row loop below;
                // nothing ties the two lists together except their order.
                for (const char* f : {"budget", "income", "inflation", "unemployment", "production", "share"})
                    _out << ',' << id << '_' << f;
            }
            _out << '\n';
            _headerWritten = true;
            Flush();
        }
        const core::DateEntry& d = *level.CurrentDate;
        _out << fmt::format("{:04}-{:02}-{:02}", d.Year, d.Month, d.Day);
        for (auto* u : users) {
            for (float v : {u->Budjet, u->Income(), u->CurrentInflation(), u->Unemployment, u->ProductionFactor,
                            u->GlobalMarketShare})
                _out << ',' << engine::FormatFloat(v);
        }
        _out << '\n';
        // Rows gather in memory and go out once more than 65536 bytes are waiting, which spares a
        // file write per day. Flush empties the buffer, so the position counts from zero again.
        if (_out.tellp() > (1 << 16)) Flush();
    }
    // The last rows are still in the buffer, so they are flushed before the commit. If this or an
    // earlier write failed, the file is not committed and the first error is handed back.
    bool Close(std::string& why) {
        Flush();
        _written = true;
        if (!_error.empty()) {
            why = _error;
            return false;
        }
        return _file.Commit(&why);
    }

private:
    void Flush() {
        // The first error is kept: once _error is set, later text is no longer written. A write
        // that fails without giving a reason gets a general one, because Close takes an empty
        // _error to mean success.
        if (_error.empty() && !_file.Write(_out.str(), &_error) && _error.empty()) _error = "writing failed";
        // Emptied after a failure too, so a long run on a full disk does not pile up rows in
        // memory.
        _out.str({});
    }
    engine::AtomicFileWriter _file;
    std::ostringstream _out;
    bool _headerWritten = false;
    bool _written = false;
    std::string _error;
};

// Shared by "sim new" and "sim run". An empty path means that the output or script is not wanted,
// or, for dataDir, that the default folder is used.
struct RunOptions {
    int days = 365;
    std::string out;
    std::string csv;
    std::string dataDir;
    std::uint64_t seed = 0;
    bool seeded = false;
    float dt = 1.0f / 60.0f;
    std::string actions;
};

// Expects a game that is already started or resumed. The script is read and the CSV opened before
// the first day, so a wrong path or a script error ends the command at once with 2 and not after a
// long run. Reaching the end of the game is a normal outcome and returns 0.
int RunGame(core::HeadlessGame& game, const RunOptions& o) {
    core::ActionScript script;
    if (!o.actions.empty()) {
        auto text = engine::ReadTextFile(o.actions);
        if (!text) return Fail("cannot read " + o.actions);
        script = core::ActionScript::Parse(*text);
        if (!script.Errors.empty()) {
            for (auto& e : script.Errors) std::fprintf(stderr, "marketglobe: %s: %s\n", o.actions.c_str(), e.c_str());
            return 2;
        }
    }
    DayCsv csv;
    if (!o.csv.empty()) {
        std::string why;
        if (!csv.Open(o.csv, why)) return Fail("cannot write " + o.csv + " (" + why + ")");
        // The callback holds a reference to the local csv, so the game must not run another day
        // after this function returns.
        game.OnDayCycleDone = [&] { csv.Row(game.Level()); };
    }
    // Declared before the subscription whose handler writes to it. Locals are destroyed in reverse
    // order, so it is still alive when the subscription goes.
    std::optional<core::GameResultType> result;
    engine::Subscription gameOver(game.Controller().OnGameOver, [&](core::GameResultType r) { result = r; });
    // Day by day, so that scripted actions run right after their day's cycle.
    core::PlayerOperations operations(game.Controller(), game.Manager());
    // Index of the first scripted action not yet tried. It only moves forward, so the actions have
    // to be in ascending order of Day: one with a later day holds back those listed after it.
    size_t next = 0;
    // o.days counts the days of this run, while an action's Day is compared with the days since
    // the game began. In a game resumed at day 100, an action for day 40 is therefore already due
    // after the first day played here, and one for day 0 in a new game also waits for that first
    // cycle.
    for (int played = 0; played < o.days && !game.Controller().IsStopped(); ++played) {
        game.RunDays(1);
        const int today = game.Level().DaysFromStart;
        while (next < script.Actions.size() && script.Actions[next].Day <= today && !game.Controller().IsStopped()) {
            // The index advances before the outcome is known, so a refused action is reported once
            // and not tried again.
            const core::ScriptedAction& action = script.Actions[next++];
            bool done = false;
            if (action.What == core::ScriptedAction::Kind::Sanction) {
                // The text is copied into the callback, which then does not depend on the loop's
                // reference to the action. The callback reads the day when it is called, so an
                // answer is printed with its own day and not the day of the sanction.
                std::string what = action.Text;
                auto country = core::ActionCountry(game.Level(), action);
                // With no matching country the operation is not called at all, and the action is
                // reported as refused.
                done = country && operations.ApplySanction(*country, action.Sanction, [&game, what](bool retaliated) {
                    std::printf("day %d: %s: %s\n", game.Level().DaysFromStart, what.c_str(),
                                retaliated ? "retaliated" : "not answered");
                });
            } else {
                done = core::Execute(operations, action);
            }
            std::printf("day %d: %s: %s\n", today, action.Text.c_str(), done ? "done" : "refused");
        }
    }
    // Closing comes before the saved game is written: if the CSV cannot be completed, the command
    // returns 2 and --out is left untouched.
    if (std::string why; csv.IsOpen() && !csv.Close(why)) return Fail("cannot write " + o.csv + " (" + why + ")");
    if (!o.out.empty()) {
        // Non-finite figures cause a warning but leave the exit code alone, since the document is
        // still written with zeros in their place.
        int nonFinite = 0;
        const std::string text = core::SaveDocument::Write(game.Manager().GameState(), &nonFinite);
        if (nonFinite > 0)
            std::fprintf(
                stderr,
                "marketglobe: warning: %d figure(s) of the game were not finite numbers and were written as 0\n",
                nonFinite);
        if (auto failed = WriteFile(o.out, text)) return *failed;
    }
    core::LevelState& level = game.Level();
    const core::DateEntry& d = *level.CurrentDate;
    // What the rules did over the run, for sweeps: news released, perks owned, embargo entries.
    int playerPerks = 0, rivalPerks = 0, embargoes = 0;
    // The comparison adds 1 or 0, so this counts purchased perks.
    for (auto& p : level.Player->Perks) playerPerks += p.State == core::PerkStateType::Purchased;
    for (auto& e : level.Enemies)
        for (auto& p : e->Perks) rivalPerks += p.State == core::PerkStateType::Purchased;
    // Entries are summed country by country, so two countries that each list the other count as
    // two.
    for (auto& c : level.Countries) embargoes += static_cast<int>(c.TradeEmbargo->size());
    std::printf("rules: %zu news released, %d player perks, %d rival perks, %d embargo entries\n", level.News.size(),
                playerPerks, rivalPerks, embargoes);
    // Filled only if the game-over event came during this run; otherwise the closing line gives
    // the date and the days played.
    if (result)
        std::printf("%s on day %d (%d %s %d)\n", core::GameResultName(*result), level.DaysFromStart, d.Day,
                    game.Calendar().GetMonthNameByNumber(d.Month).c_str(), d.Year);
    else
        std::printf("%d %s %d: %d days played\n", d.Day, game.Calendar().GetMonthNameByNumber(d.Month).c_str(), d.Year,
                    level.DaysFromStart);
    return 0;
}

// Both sim commands bind their options to the same RunOptions, which works because "sim" accepts
// exactly one subcommand. CLI11 keeps references to these fields, so the object must stay at its
// address until parsing is done.
void AddRunOptions(CLI::App* cmd, RunOptions& o) {
    cmd->add_option("--days", o.days, "Game days to run")->check(CLI::Range(0, 1000000));
    cmd->add_option("--out", o.out, "Write the saved-game document here after the run");
    cmd->add_option("--csv", o.csv, "Write one row per game day here");
    cmd->add_option("--data", o.dataDir, "Content folder (default: the game's data)");
    cmd->add_option("--dt", o.dt, "Fixed frame step in seconds")->check(CLI::Range(0.0001, 1.0));
    cmd->add_option("--actions", o.actions, "Play this script of timed player operations (see README)");
}

}  // namespace

// What the commands' options were given, filled in by the program's parser.
struct SimCommandLine {
    CLI::App* sim = nullptr;
    CLI::App* simNew = nullptr;
    CLI::App* simRun = nullptr;
    CLI::App* content = nullptr;
    CLI::App* check = nullptr;
    CLI::App* balance = nullptr;
    RunOptions runOpts;
    std::string faction, industry, stateFile, checkDir, checkL10n, balanceData, balancePlayers, balanceRecipes;
    int rivals = 6;
    int balanceYears = 6;
    BalanceOptions balanceOpts;
    // A negative traceGame means no trace; the option itself accepts 0 and up, so -1 can only be
    // the default.
    int traceGame = -1, traceEvery = 10;
};

// Only registers commands and options; no content is loaded and nothing is played here. The local
// references are shorthand for fields of _line, so the parser writes into the heap object and not
// into anything that ends with the constructor.
SimCommands::SimCommands(CLI::App& cli) : _line(std::make_unique<SimCommandLine>()) {
    SimCommandLine& l = *_line;
    RunOptions& runOpts = l.runOpts;
    std::string &faction = l.faction, &industry = l.industry, &stateFile = l.stateFile, &checkDir = l.checkDir;
    int& rivals = l.rivals;

    auto* sim = l.sim = cli.add_subcommand("sim", "Run a game with no window");
    sim->require_subcommand(1);
    auto* simNew = l.simNew = sim->add_subcommand("new", "Start a new game and run it");
    simNew->add_option("--faction", faction, "Faction (FractionId name, e.g. US)")->required();
    simNew->add_option("--industry", industry, "Industry (IndustryId name, e.g. Cars)")->required();
    simNew->add_option("--rivals", rivals, "Number of rivals, 4 to 8")->check(CLI::Range(4, 8));
    AddRunOptions(simNew, runOpts);
    auto* simRun = l.simRun = sim->add_subcommand("run", "Resume a saved-game document and run it");
    simRun->add_option("--state", stateFile, "Saved-game document (the GameState JSON)")->required();
    AddRunOptions(simRun, runOpts);
    // The seed is bound on both subcommands to one field. Run asks each for its option count,
    // because the value 0 alone cannot show whether a seed was given.
    for (auto* cmd : {simNew, simRun})
        cmd->add_option("--seed", runOpts.seed, "Makes every random source deterministic");

    auto* content = l.content = cli.add_subcommand("content", "Content tools");
    content->require_subcommand(1);
    auto* check = l.check = content->add_subcommand("check", "Validate all content; lists every problem");
    check->add_option("--data", checkDir, "Content folder (default: the game's data)");
    check->add_option("--l10n", l.checkL10n, "Term table folder (default: \"l10n\" next to the content folder)");

    auto* balance = l.balance =
        cli.add_subcommand("balance", "Play many seeded headless games with an idle and a sensible player and report");
    BalanceOptions& balanceOpts = l.balanceOpts;
    balance
        ->add_option("--games", balanceOpts.Games,
                     "Games to play (default: every faction, industry and rival count once per player)")
        ->check(CLI::Range(0, 1000000));
    balance->add_option("--jobs", balanceOpts.Jobs, "Worker processes (default: the number of cores)")
        ->check(CLI::Range(1, 256));
    balance->add_option("--seed", balanceOpts.Seed, "Seed of the run; each game's seed is drawn from it");
    balance->add_option("--years", l.balanceYears, "Game years a game may last before it counts as undecided")
        ->check(CLI::Range(1, 50));
    balance->add_option("--series", balanceOpts.SeriesGames, "Games whose world shares are charted")
        ->check(CLI::Range(0, 16));
    balance->add_option("--out", balanceOpts.OutDir, "Folder for the report, the CSV files and the charts")->required();
    balance->add_option("--data", l.balanceData, "Content folder (default: the game's data)");
    balance->add_option(
        "--players", l.balancePlayers,
        "Player kinds taking turns, comma-separated: idle, sensible, exact or a recipe (default: idle,sensible,exact)");
    balance->add_option(
        "--recipes", l.balanceRecipes,
        "Recipes for the recipe table, comma-separated, or \"all\" for the standard set (default: none)");
    balance
        ->add_option("--recipe-games", balanceOpts.RecipeGames,
                     "Games per recipe (default: one per faction and industry)")
        ->check(CLI::Range(0, 100000));
    balance
        ->add_option("--trace", l.traceGame,
                     "Play only this planned game here and print its competitors every few days")
        ->check(CLI::Range(0, 1000000));
    balance->add_option("--trace-every", l.traceEvery, "Days between trace lines")->check(CLI::Range(1, 365));
}

// Defined here, where SimCommandLine is complete: the unique_ptr needs the full type to delete it,
// and the header only declares it.
SimCommands::~SimCommands() = default;

// The three top-level commands are enough to test, as "sim" and "content" both insist on a
// subcommand of their own.
bool SimCommands::Requested() const {
    return _line->sim->parsed() || _line->content->parsed() || _line->balance->parsed();
}

// Call this after parsing and only when Requested is true. What is neither balance, check nor "sim
// new" ends up in the resume path at the bottom, which would then try to read an empty file name.
int SimCommands::Run(const ProgramOptions& program) {
    SimCommandLine& l = *_line;
    RunOptions& runOpts = l.runOpts;
    CLI::App *simNew = l.simNew, *simRun = l.simRun, *check = l.check, *balance = l.balance;
    const std::string &faction = l.faction, &industry = l.industry, &stateFile = l.stateFile;
    const std::string &checkL10n = l.checkL10n, &assetDir = program.AssetDir;
    std::string &checkDir = l.checkDir, &balanceData = l.balanceData;
    const int rivals = l.rivals, balanceYears = l.balanceYears, traceGame = l.traceGame, traceEvery = l.traceEvery;
    BalanceOptions& balanceOpts = l.balanceOpts;
    // The program's own --data and --seed stand in for a command's own when it has none.
    for (std::string* dir : {&runOpts.dataDir, &checkDir, &balanceData})
        if (dir->empty()) *dir = program.DataDir;
    // The option count decides, not the value, so an explicit seed equal to the default still wins
    // over the program's seed.
    if (program.Seed && balance->count("--seed") == 0) balanceOpts.Seed = *program.Seed;

    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    // Must come before the calls to DefaultContentDir below, which look at this folder first.
    if (!assetDir.empty()) engine::Paths::SetAssetDir(assetDir);

    if (*balance) {
        // hardware_concurrency may return 0 when the number is unknown; at least one worker is
        // asked for.
        if (balance->count("--jobs") == 0) balanceOpts.Jobs = std::max(1u, std::thread::hardware_concurrency());
        // A year counts as 365 days, leap years included, so the default of 6 years gives a limit
        // of 2190 days.
        balanceOpts.MaxDays = balanceYears * 365;
        // Empty items are dropped and blanks are kept: "idle,,exact," gives idle and exact, while
        // "idle, exact" gives a second name that starts with a space and is looked up that way. An
        // empty text gives an empty list.
        auto splitList = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string item; std::getline(in, item, ',');)
                if (!item.empty()) out.push_back(item);
            return out;
        };
        // Without --players the list already in balanceOpts stays as it is; the recipes, in
        // contrast, are replaced in either case, by an empty list when none were named.
        if (!l.balancePlayers.empty()) balanceOpts.Players = splitList(l.balancePlayers);
        balanceOpts.Recipes = l.balanceRecipes == "all" ? RecipeNames() : splitList(l.balanceRecipes);
        // Each name is tried by making a player and throwing it away, so a misspelt one is
        // reported before the content is loaded and any game is played.
        for (const auto& name : balanceOpts.Players)
            if (!MakeBalancePlayer(name)) return Fail("no such balance player: " + name);
        for (const auto& name : balanceOpts.Recipes)
            if (!MakeBalancePlayer(name)) return Fail("no such recipe: " + name);
        std::string dir = balanceData.empty() ? DefaultContentDir() : balanceData;
        int code = 0;
        auto contentSet = LoadContent(dir, code);
        if (!contentSet) return code;
        auto games = PlanBalanceGames(*contentSet, balanceOpts);
        if (games.empty()) return Fail("the content offers no game to play");
        // A trace plays one game of the same plan in this process, with its lines on stdout, and
        // writes no report. The index is checked against the plan first; with 100 planned games,
        // 99 is the last one accepted.
        if (traceGame >= 0) {
            if (static_cast<size_t>(traceGame) >= games.size()) return Fail("no such game to trace");
            BalanceGame& g = games[static_cast<size_t>(traceGame)];
            // The game's result, days and winner are read back from g for the line below, so g has
            // to be a reference into the plan.
            PlayBalanceGame(contentSet, g, balanceOpts.MaxDays, nullptr, stdout, traceEvery);
            std::printf("game %d: %s %s %s, %d rivals: %s on day %d (winner %s)\n", g.Index, g.Player.c_str(),
                        core::EnumName(g.Fraction).c_str(), core::EnumName(g.Industry).c_str(), g.Rivals,
                        g.Result.c_str(), g.Days, g.Winner.c_str());
            return 0;
        }
        std::vector<ShareSeries> series;
        games = RunBalanceGames(contentSet, std::move(games), balanceOpts, series);
        std::vector<ShareSeries> noSeries;
        // The recipe games are planned with the number of main games, so this must follow the
        // assignment above, which refills the vector that was moved from. Their share series go
        // into noSeries and are dropped; only those of the main games reach the report.
        auto recipes =
            RunBalanceGames(contentSet, PlanRecipeGames(*contentSet, balanceOpts, static_cast<int>(games.size())),
                            balanceOpts, noSeries);
        std::string why;
        if (!WriteBalanceOutputs(games, recipes, series, balanceOpts, why)) return Fail(why);
        std::printf("%zu games and %zu recipe games played; report in %s\n", games.size(), recipes.size(),
                    (fs::path(balanceOpts.OutDir) / "report.md").c_str());
        return 0;
    }

    if (*check) {
        std::string dir = checkDir.empty() ? DefaultContentDir() : checkDir;
        auto report = CheckContentFolder(dir, checkL10n);
        if (!report.Ok()) {
            std::fprintf(stderr, "marketglobe: the content in %s has %zu problem(s):\n", dir.c_str(),
                         report.Errors.size());
            for (auto& e : report.Errors) std::fprintf(stderr, "  %s\n", e.c_str());
            return 1;
        }
        auto& c = report.Content;
        std::printf(
            "content OK: %zu countries, %zu currencies, %zu factions, %zu industries, %zu rival profiles, %zu perks, "
            "%zu news\n",
            c->Countries.size(), c->Currencies.size(), c->Fractions.size(), c->Industries.size(),
            c->EnemyProfiles.size(), c->Perks.size(), c->News.size());
        return 0;
    }

    bool seeded = false;
    for (auto* cmd : {simNew, simRun})
        if (cmd->count("--seed") > 0) seeded = true;
    // The program's seed steps in only when neither sim command had its own. With no seed from
    // either place, SetGlobalSeed is not called.
    if (!seeded && program.Seed) runOpts.seed = *program.Seed;
    seeded = seeded || program.Seed.has_value();
    // Done before the content is loaded and the game is built, so that random numbers drawn from
    // here on follow the seed.
    if (seeded) engine::Random::SetGlobalSeed(runOpts.seed);

    std::string dir = runOpts.dataDir.empty() ? DefaultContentDir() : runOpts.dataDir;
    int code = 0;
    auto contentSet = LoadContent(dir, code);
    if (!contentSet) return code;
    core::HeadlessGame game(contentSet, runOpts.dt);

    // The names are checked in stages, each with its own message: the faction and industry must be
    // known names, the content must hold the faction, and that faction must play the industry. The
    // later stages dereference what the earlier ones found, so the order has to stay.
    if (*simNew) {
        auto f = core::EnumFromName<core::FractionId>(faction);
        if (!f) return Fail("unknown faction \"" + faction + "\"");
        auto i = core::EnumFromName<core::IndustryId>(industry);
        if (!i) return Fail("unknown industry \"" + industry + "\"");
        const core::FractionData* fd = contentSet->GetFraction(*f);
        if (!fd) return Fail("the content has no faction " + faction);
        if (std::find(fd->Industries().begin(), fd->Industries().end(), *i) == fd->Industries().end())
            return Fail("faction " + faction + " does not play industry " + industry);
        if (!game.NewGame(*f, *i, rivals)) return Fail("the content cannot set up this game");
        return RunGame(game, runOpts);
    }

    auto text = engine::ReadTextFile(stateFile);
    if (!text) return Fail("cannot read " + stateFile);
    std::string why;
    auto state = core::SaveDocument::Read(*text, &why);
    if (!state) return Fail(stateFile + " is not a saved-game document (" + why + ")");
    // Zero days is a special case for a resumed game only; "sim new" with --days 0 still goes
    // through RunGame. This branch handles --out but does not look at --csv or --actions.
    if (runOpts.days == 0) {
        // Nothing runs: the document goes out as it came in, cleaned up as a start would.
        why = core::SaveCheck::Check(*state, *contentSet);
        if (!why.empty()) return Fail(stateFile + " is refused (" + why + ")");
        game.Manager().AdoptGameState(state);
        if (!runOpts.out.empty())
            if (auto failed = WriteFile(runOpts.out, core::SaveDocument::Write(game.Manager().GameState())))
                return *failed;
        const core::LevelState& level = *game.Manager().GameState().Level;
        const core::DateEntry& d = *level.CurrentDate;
        std::printf("%d %s %d: %d days played\n", d.Day, game.Calendar().GetMonthNameByNumber(d.Month).c_str(), d.Year,
                    level.DaysFromStart);
        return 0;
    }
    if (!game.Resume(state, &why)) return Fail(stateFile + " is refused (" + why + ")");
    return RunGame(game, runOpts);
}

}  // namespace app
