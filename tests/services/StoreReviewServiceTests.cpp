/*
 * Runs the desktop review flow through its request and launch steps. A failed request stops it
 * before any launch, while a failed launch still counts as one attempt but leaves the callback
 * uncalled.
 */
#include "services/StoreReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/net/LocalHttpServer.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(StoreReviewFlow, EachStepReportsItsFailure) {
    struct Case {
        const char* name;
        services::DesktopStoreReviewService::Options options;
        bool reviewed;
        int launches;
        const char* logged;
    };
    const Case cases[] = {
        {"both steps succeed", {true, true}, true, 1, "nothing is shown"},
        {"request fails", {false, true}, false, 0, "the review request failed"},
        {"launch fails", {true, false}, false, 1, "could not be launched"},
    };
    for (const Case& c : cases) {
        // The cases share the same EXPECT lines, so the trace name tells which one failed.
        SCOPED_TRACE(c.name);
        engine::ResetEngineForTests();
        engine::LogCapture log;
        auto service = std::make_shared<services::DesktopStoreReviewService>(c.options);
        bool reviewed = false;
        services::StartReviewFlow(service, [&] { reviewed = true; });
        EXPECT_FALSE(reviewed);  // answers come between frames, never inside the call
        RunFrames(3, 0.02f);
        EXPECT_EQ(reviewed, c.reviewed);
        EXPECT_EQ(service->Requests(), 1);
        EXPECT_EQ(service->Launches(), c.launches);
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // The reset in the loop runs only before a case, so this one clears up after the last.
    engine::ResetEngineForTests();
}

}  // namespace
