#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// The store's permission to show one in-app review.
struct ReviewTicket {
    std::string Id;
};

// The store's in-app review: a ticket is requested first, then the review is launched with
// it. Each step reports its own failure; answers arrive later on the logic thread.
class IStoreReviewService {
public:
    virtual ~IStoreReviewService() = default;
    virtual void RequestReview(std::function<void(std::optional<ReviewTicket> ticket, std::string error)> done) = 0;
    virtual void LaunchReview(const ReviewTicket& ticket,
                              std::function<void(bool success, std::string error)> done) = 0;
};

// There is no store on the desktop: both steps succeed and nothing is opened, the way a store
// answers when it decides not to show its review card. Either step can be made to fail.
class DesktopStoreReviewService : public IStoreReviewService {
public:
    struct Options {
        bool RequestSucceeds = true;
        bool LaunchSucceeds = true;
    };
    DesktopStoreReviewService() = default;
    explicit DesktopStoreReviewService(Options options) : _options(options) {}

    void RequestReview(std::function<void(std::optional<ReviewTicket>, std::string)> done) override;
    void LaunchReview(const ReviewTicket& ticket, std::function<void(bool, std::string)> done) override;

    int Requests() const { return _requests; }
    int Launches() const { return _launches; }

private:
    Options _options;
    int _requests = 0;
    int _launches = 0;
};

// Runs the whole review flow: requests a ticket, launches the review with it, and calls
// onReviewed only when both steps succeeded. A failed step is logged and ends the flow.
void StartReviewFlow(std::shared_ptr<IStoreReviewService> service, std::function<void()> onReviewed);

}  // namespace services
