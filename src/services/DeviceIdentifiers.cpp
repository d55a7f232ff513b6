#include "services/DeviceIdentifiers.h"

#include "engine/core/SettingsStore.h"
#include "services/ServiceSettings.h"

#include <random>

namespace services {

std::string InstallationDeviceId::NewId() {
    // Not the engine's shared source: --seed makes that one repeat, and two installations
    // must not share an id.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

std::string InstallationDeviceId::DeviceUniqueIdentifier() {
    auto& settings = engine::SettingsStore::Main();
    std::string id = settings.GetString(SETTING_DEVICE_ID);
    if (id.empty()) {
        id = NewId();
        settings.SetString(SETTING_DEVICE_ID, id);
        settings.Save();
    }
    return id;
}

}  // namespace services
