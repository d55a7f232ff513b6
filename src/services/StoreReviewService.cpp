/*
 * Answers both review steps from preset options and chains them into one flow. Each step counts
 * its call at once but answers through RunOnNextFrame, so the launch begins only after the
 * ticket's callback has run.
 */
#include "services/StoreReviewService.h"

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

namespace services {

void DesktopStoreReviewService::RequestReview(std::function<void(std::optional<ReviewTicket>, std::string)> done) {
    ++_requests;
    // Copied out of the options now, so the deferred answer does not touch this object and a later
    // change cannot alter it.
    const bool ok = _options.RequestSucceeds;
    RunOnNextFrame([ok, done = std::move(done)] {
        if (!done) return;
        if (ok)
            done(ReviewTicket{"desktop"}, {});
        else
            done(std::nullopt, "no store is available for a review");
    });
}

void DesktopStoreReviewService::LaunchReview(const ReviewTicket& /*ticket*/,
                                             std::function<void(bool, std::string)> done) {
    ++_launches;
    const bool ok = _options.LaunchSucceeds;
    if (ok) engine::Log::Info("Store review: there is no store on this platform, nothing is shown");
    RunOnNextFrame([ok, done = std::move(done)] {
        if (done) done(ok, ok ? std::string() : std::string("the desktop has no store"));
    });
}

void StartReviewFlow(std::shared_ptr<IStoreReviewService> service, std::function<void()> onReviewed) {
    if (!service) return;
    // The callback holds the shared pointer, which keeps the service alive until the ticket
    // arrives. It is mutable so that onReviewed can be moved on into the launch callback instead
    // of copied.
    service->RequestReview(
        [service, onReviewed = std::move(onReviewed)](std::optional<ReviewTicket> ticket, std::string error) mutable {
            if (!ticket) {
                engine::Log::Warning("Store review: the review request failed: {}", error);
                return;
            }
            service->LaunchReview(*ticket, [onReviewed = std::move(onReviewed)](bool success, std::string error) {
                if (!success) {
                    engine::Log::Warning("Store review: the review could not be launched: {}", error);
                    return;
                }
                if (onReviewed) onReviewed();
            });
        });
}

}  // namespace services
