#include "app/LocalizationGlobalParameters.h"

#include "rules/NewsRelease.h"
#include "core/GameManager.h"
#include "engine/l10n/Localization.h"
#include "ui/NumberCulture.h"

namespace app {

std::optional<std::string> LocalizationGlobalParameters::GetParameterValue(const std::string& name,
                                                                           const core::LevelState* level) {
    if (!level || !level->Player) return std::nullopt;
    if (name == "KEYRATE_PLUS_TWO") {
        // In double precision, as the figure is shown, and in the device's own number format.
        const double value = (static_cast<double>(level->Player->KeyRate) + 0.02) * 100.0;
        return gameui::FormatWith(value, "N1", gameui::NumberCulture::Current());
    }
    return core::LocalizationGlobalParameterValue(
        name, *level, [](const std::string& term) { return engine::Localization::Main().Translate(term); });
}

void LocalizationGlobalParameters::Register() {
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
