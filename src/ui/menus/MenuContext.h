#pragma once

#include <functional>
#include <memory>
#include <string>

namespace core {
class GameManager;
}
namespace services {
class IStoreReviewService;
}

namespace ui {

// What the menu scene's screens are given by the program: the game manager, the version, the
// number format of the device and the platform's services. Tests fill in their own.
struct MenuContext {
    core::GameManager* Manager = nullptr;
    std::string Version;
    // A figure in a standard format ("N1") in the device's culture.
    std::function<std::string(double value, const char* format)> FormatNumber;
    // The device's language as a language name of the term tables ("Russian"), or empty.
    std::function<std::string()> DeviceLanguageName;
    std::function<void()> ShowLeaderboard;
    std::shared_ptr<services::IStoreReviewService> StoreReview;
};

}  // namespace ui
