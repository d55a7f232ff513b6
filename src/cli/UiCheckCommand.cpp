/*
 * Opens registered screens over one running game, once for each chosen shape and language, and
 * prints the problems that the canvas check finds. AddUiCheckCommand binds the options and sets a
 * flag when the command is parsed; the caller then passes the same options to RunUiCheck. That
 * function first turns the shape, language and screen names into usable values, then builds the
 * session, then walks the combinations. It works on the process-wide fonts, settings, language and
 * routines, and puts the language back at the end.
 */
#include "cli/UiCheckCommand.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiCheck.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"
#include "ui/ScreenShapes.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

namespace app {

// The parser and the callback keep references to o, so it has to outlive the parse. Only "ui
// check" sets requested; "ui" by itself leaves it false.
void AddUiCheckCommand(CLI::App& cli, UiCheckOptions& o) {
    auto* ui = cli.add_subcommand("ui", "Interface tools");
    auto* check = ui->add_subcommand("check", "Open every screen at every shape and language and list its problems");
    check->add_option("--sizes", o.sizes,
                      "Shapes: WxH, WxH:l,t,r,b or a shape's name (default: the five standard ones)");
    check->add_option("--langs", o.langs, "Language codes (default: en ru)");
    check->add_option("--screens", o.screens, "Only these screens (names from shot --list-screens)");
    check->add_option("--state", o.state, "A saved game to build the screens over (default: a new game)");
    check->add_option("--content", o.data, "Content folder (default: the game's data)");
    check->callback([&o] { o.requested = true; });
}

namespace {
// Gives the position in the term table's language list, which is what SetCurrentLanguage takes, or
// -1 for an unknown code. The match is exact, so "EN" does not find "en".
int LanguageIndex(const std::string& code) {
    const auto& langs = engine::Localization::Main().Languages();
    for (size_t i = 0; i < langs.size(); ++i) {
        if (langs[i].Code == code) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// Returns 2 for an option that names something unknown, and 1 when the fonts or the session fail
// or the check finds problems. Names are checked before the session is built, so a typing error
// costs little time.
int RunUiCheck(const UiCheckOptions& o) {
    auto& fonts = engine::FontLibrary::Main();
    // Fonts that are already loaded are used as they are; loading is tried only when "regular" is
    // missing.
    if (fonts.Find("regular") < 0 && !fonts.LoadStandardFonts()) {
        std::fprintf(stderr, "ui check: the interface fonts cannot be read\n");
        return 1;
    }
    std::vector<gameui::ScreenShape> shapes;
    if (o.sizes.empty()) shapes = gameui::StandardShapes();
    for (const std::string& s : o.sizes) {
        auto shape = gameui::ParseShape(s);
        if (!shape) {
            std::fprintf(stderr, "ui check: '%s' is no shape (WxH, WxH:l,t,r,b or a shape's name)\n", s.c_str());
            return 2;
        }
        shapes.push_back(*shape);
    }
    // Each code is kept beside its index: the index switches the language and the code labels the
    // output.
    std::vector<std::pair<std::string, int>> langs;
    for (const std::string& code : o.langs) {
        int index = LanguageIndex(code);
        if (index < 0) {
            std::fprintf(stderr, "ui check: no language '%s' in the term table\n", code.c_str());
            return 2;
        }
        langs.emplace_back(code, index);
    }
    const auto& entries = gameui::GameScreens().Entries();
    for (const std::string& name : o.screens) {
        if (!gameui::GameScreens().Find(name)) {
            std::fprintf(stderr, "ui check: no screen '%s' (see shot --list-screens)\n", name.c_str());
            return 2;
        }
    }
    std::string error;
    // The screens' game saves as the level does; none of it may reach the player's own progress.
    engine::SettingsStore::Main().SetPath("");
    // Has to follow the SetPath call above, since building the session may already save.
    auto session = o.state.empty() ? gameui::ScreenSession::NewGame(o.data, &error)
                                   : gameui::ScreenSession::FromState(o.state, o.data, &error);
    if (!session) {
        std::fprintf(stderr, "ui check: %s\n", error.c_str());
        return 1;
    }
    auto& l10n = engine::Localization::Main();
    const int languageBefore = l10n.CurrentLanguageIndex();
    int problems = 0, opened = 0;
    // The views multiply: 3 screens at 5 shapes in 2 languages make 30. The session is shared by
    // them all, but each view gets a new canvas, so no nodes carry over from one to the next.
    for (const auto& entry : entries) {
        if (!o.screens.empty() && std::find(o.screens.begin(), o.screens.end(), entry.name) == o.screens.end())
            continue;
        for (const auto& shape : shapes) {
            for (const auto& [code, index] : langs) {
                // Switched before the canvas and its screen are built, so that their texts are
                // made in the language under test.
                l10n.SetCurrentLanguage(index);
                engine::ui::Canvas canvas;
                canvas.SetScreen(shape.size);
                canvas.SetSafeAreaInsets(shape.insets);
                auto* screens = canvas.Add<engine::ui::ScreenStack>("Screens");
                auto* overlays = canvas.Add<engine::ui::ScreenStack>("Overlays");
                auto context = session->Context(*screens, *overlays);
                engine::ui::Screen* shown = entry.open(context);
                const std::string where = fmt::format("{} {}x{} {}", entry.name, shape.size.x, shape.size.y, code);
                // A screen that does not open counts as a problem but not as an opened view, and
                // there is nothing to check on it.
                if (!shown) {
                    std::printf("%s: the screen did not open\n", where.c_str());
                    ++problems;
                    continue;
                }
                ++opened;
                // Let the opening motion end (interface time only) and the charts fill.
                canvas.Settle(40.0f / 60.0f);
                for (const auto& p : engine::ui::CheckCanvas(canvas)) {
                    std::printf("%s: %s: %s\n", where.c_str(), p.path.c_str(), p.what.c_str());
                    ++problems;
                }
                // A screen may have started routines (a tutorial's text window waits for a tap); they
                // end with the view, as they would when the level goes.
                engine::RoutineScheduler::Main().StopAll();
            }
        }
    }
    l10n.SetCurrentLanguage(languageBefore);
    std::printf("ui check: %d screen views (%zu shapes, %zu languages), %d problem(s)\n", opened, shapes.size(),
                langs.size(), problems);
    return problems > 0 ? 1 : 0;
}

}  // namespace app
