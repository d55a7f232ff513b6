/*
 * Connects the menus to the game manager, device language, number format and platform services
 * through a context of callbacks. The callbacks look up the current culture and services when they
 * run, not when the context is made.
 */
#include "ui/menus/MenuContext.h"

#include "core/GameManager.h"
#include "engine/core/NumberCulture.h"
#include "engine/l10n/Localization.h"
#include "services/GameServicesManager.h"
#include "services/PlatformServices.h"
#include "services/StoreReviewService.h"

#include <SDL.h>

#include <cctype>

namespace gameui {

std::string DeviceLanguageName() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string found;
    const auto& languages = engine::Localization::Main().Languages();
    // SDL lists locales by preference and ends with a null language, so the first one the game
    // offers wins. Only the language part is compared: a device set to "pt" with country "BR"
    // matches the code "pt".
    for (SDL_Locale* l = locales; l->language && found.empty(); ++l) {
        std::string code = l->language;
        for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& lang : languages)
            if (lang.Code == code) found = lang.Name;
    }
    SDL_free(locales);
    return found;
}

// The context keeps a pointer and a reference to the manager, which must outlive it.
MenuContext MakeMenuContext(core::GameManager& manager) {
    MenuContext context;
    context.Manager = &manager;
    context.Version = MG_VERSION;
    context.FormatNumber = [](double value, const char* format) {
        return engine::FormatWith(value, format, engine::NumberCulture::Current());
    };
    context.DeviceLanguageName = [] { return DeviceLanguageName(); };
    context.ShowLeaderboard = [] {
        if (auto* services = services::GameServicesManager::Instance()) services->ShowLeaderboard();
    };
    auto& platform = services::Platform();
    // Fills the platform's slot only when empty, so later contexts share the same service.
    if (!platform.StoreReview) platform.StoreReview = std::make_shared<services::DesktopStoreReviewService>();
    context.StoreReview = platform.StoreReview;
    context.Save = [&manager] { manager.SaveData(); };
    return context;
}

}  // namespace gameui
