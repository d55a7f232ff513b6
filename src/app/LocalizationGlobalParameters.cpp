/*
 * Answers text parameters from the running level and registers that answer with the localisation
 * runtime. The provider looks up the manager and its level on each call, so it can be registered
 * before either exists and follows a change of level.
 */
#include "app/LocalizationGlobalParameters.h"

#include "core/GameManager.h"
#include "engine/l10n/Localization.h"
#include "rules/NewsRelease.h"

namespace app {

std::optional<std::string> LocalizationGlobalParameters::GetParameterValue(const std::string& name,
                                                                           const core::LevelState* level) {
    if (!level || !level->Player) return std::nullopt;
    return core::LocalizationGlobalParameterValue(
        name, *level, [](const std::string& term) { return engine::Localization::Main().Translate(term); });
}

void LocalizationGlobalParameters::Register() {
    // Later calls return at once, so the provider is not added twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Localization::Main().AddParameterProvider([](const std::string& name) -> std::optional<std::string> {
        auto* manager = core::GameManager::Instance();
        const core::LevelState* level = manager ? manager->GameState().Level.get() : nullptr;
        return GetParameterValue(name, level);
    });
}

}  // namespace app
