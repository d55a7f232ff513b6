/*
 * Holds the one set of desktop platform components for the whole process and gives a scene the
 * managers that use them. Components are built once and shared, so presenters attached through
 * Platform() reach the same objects the managers were given.
 */
#include "services/PlatformServices.h"

#include "engine/core/Scene.h"
#include "services/AdsManager.h"
#include "services/DesktopAdMediation.h"
#include "services/FerrowServiceManager.h"
#include "services/GameServicesManager.h"
#include "services/LocalPlayServicesClient.h"
#include "services/StoreReviewService.h"

namespace services {

PlatformServices& Platform() {
    static PlatformServices platform;
    return platform;
}

void AddPlatformServices(engine::Scene& scene) {
    auto& platform = Platform();
    // Only an empty slot is filled: a component put there before this call is kept.
    if (!platform.AdMediation) platform.AdMediation = std::make_shared<DesktopAdMediation>();
    if (!platform.PlayServices) platform.PlayServices = std::make_shared<LocalPlayServicesClient>();
    if (!platform.StoreReview) platform.StoreReview = std::make_shared<DesktopStoreReviewService>();

    scene.CreateObject("AdsManager")->AddComponent<AdsManager>(platform.AdMediation);
    scene.CreateObject("GameServicesManager")->AddComponent<GameServicesManager>(platform.PlayServices);
    scene.CreateObject("FerrowServiceManager")->AddComponent<FerrowServiceManager>();
}

}  // namespace services
