/*
 * Passes each report on to a platform manager that is looked up at the time of the call, so the
 * one shared reporter can be installed before either manager exists.
 */
#include "app/ServicesGameOverReporter.h"

#include "services/FerrowServiceManager.h"
#include "services/GameServicesManager.h"

namespace app {

void ServicesGameOverReporter::AddScoreToLeaderboard(std::int64_t score) {
    if (auto* services = services::GameServicesManager::Instance()) services->AddScoreToLeaderboard(score);
}

void ServicesGameOverReporter::SendEvent(const std::string& eventId) {
    if (auto* tracking = services::FerrowServiceManager::Instante()) tracking->SendEvent(eventId);
}

ServicesGameOverReporter& ServicesGameOverReporter::Main() {
    static ServicesGameOverReporter reporter;
    return reporter;
}

}  // namespace app
