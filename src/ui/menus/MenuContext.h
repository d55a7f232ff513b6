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

namespace gameui {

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
    // Writes the progress (the game manager's SaveData); the shot and check tools keep it in
    // memory.
    std::function<void()> Save;
};

// The program's context: the build's version, the device's culture and language, the play
// services' leaderboard, the platform's store review, and the game manager's save.
MenuContext MakeMenuContext(core::GameManager& manager);

// The language name of the term tables ("Russian") that the device's preferred locales ask
// for first, or empty when the tables have none of them.
std::string DeviceLanguageName();

}  // namespace gameui
