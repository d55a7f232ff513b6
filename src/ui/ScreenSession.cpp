/*
 * Builds a running level without a window, either from a saved game or from a fixed new game. Both
 * ways load and check the content first, hand it to a headless game and run one day before
 * returning. A failure on the way returns null and, if the caller gave an error pointer, a
 * one-line reason. Context then lends the running game's parts to screens.
 */
#include "ui/ScreenSession.h"

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "rules/ContentCheck.h"
#include "state/SaveDocument.h"

#include <filesystem>

namespace gameui {

namespace {
std::shared_ptr<core::ContentSet> Content(const std::string& dir, std::string* error) {
    std::string from = dir.empty() ? engine::Paths::Asset("content") : dir;
    auto result = core::LoadAndCheckContent(from);
    if (!result.Ok()) {
        // Only the first content error is reported, which keeps the message to one line.
        if (error) *error = from + ": " + (result.Errors.empty() ? "no content" : result.Errors.front());
        return nullptr;
    }
    return result.Content;
}
}  // namespace

std::unique_ptr<ScreenSession> ScreenSession::FromState(const std::string& file, const std::string& dir,
                                                        std::string* error) {
    auto content = Content(dir, error);
    if (!content) return nullptr;
    auto text = engine::ReadTextFile(file);
    if (!text) {
        if (error) *error = file + ": cannot be read";
        return nullptr;
    }
    std::string why;
    auto state = core::SaveDocument::Read(*text, &why);
    auto s = std::make_unique<ScreenSession>();
    s->_game = std::make_unique<core::HeadlessGame>(content);
    // Resume runs only when the document could be read; a reason from the reader, if there is one,
    // is added in brackets.
    if (!state || !s->_game->Resume(state)) {
        if (error) *error = file + ": no saved game with a level that can run" + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    s->_game->RunDays(1);
    return s;
}

std::unique_ptr<ScreenSession> ScreenSession::NewGame(const std::string& dir, std::string* error) {
    auto content = Content(dir, error);
    if (!content) return nullptr;
    // Seeded before the game is created, so that its setup draws from the same starting point on
    // each run.
    engine::Random::SetGlobalSeed(7);
    auto s = std::make_unique<ScreenSession>();
    s->_game = std::make_unique<core::HeadlessGame>(content);
    if (!s->_game->NewGame(core::FractionId::US, core::IndustryId::Electrocars, 6)) {
        if (error) *error = "the content gives no new game for US Electrocars with 6 rivals";
        return nullptr;
    }
    s->_game->RunDays(1);
    return s;
}

// The context holds references, so this session and both stacks must outlive its use.
ScreenContext ScreenSession::Context(engine::ui::ScreenStack& screens, engine::ui::ScreenStack& overlays,
                                     std::string select) {
    return ScreenContext{_game->Manager(), _game->Controller(), _game->Calendar(), screens,
                         overlays,         std::move(select)};
}

}  // namespace gameui
