#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace services {

class DesktopAdMediation;
class LocalPlayServicesClient;
class IStoreReviewService;

// The platform components this build runs on. On the desktop they are our own stand-ins;
// screens reach them here to attach their presenters (ad overlay, leaderboard screen) and to
// start the store review.
struct PlatformServices {
    std::shared_ptr<DesktopAdMediation> AdMediation;
    std::shared_ptr<LocalPlayServicesClient> PlayServices;
    std::shared_ptr<IStoreReviewService> StoreReview;
};

PlatformServices& Platform();

// Creates the ad manager, the play-services manager and the tracking manager in the scene
// (the launcher); each keeps itself across scene changes once it starts.
void AddPlatformServices(engine::Scene& scene);

}  // namespace services
