/*
 * Runs FerrowServiceManager against a local HTTP server and checks which requests arrive, how
 * often, and what is logged. SetUp points the stored base address at that server, and creating a
 * manager starts its install callback, which is repeated while the server answers with a number
 * other than zero, up to a limit. Events are sent afterwards and go out once, whatever the answer.
 * Requests finish while frames are pumped, so the tests wait for a flag or a log line and then run
 * extra frames to catch a request too many. The last test covers the stored installation id by
 * itself.
 */
#include "services/FerrowServiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/net/LocalHttpServer.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testing_support;
using services::FerrowServiceManager;

namespace {

// A constant id, so that whole request strings can be compared.
class FixedDeviceId : public services::IDeviceIdSource {
public:
    std::string DeviceUniqueIdentifier() override { return "dev123"; }
};

class FixedAdId : public services::IAdvertisingIdService {
public:
    explicit FixedAdId(std::string id) : _id(std::move(id)) {}
    std::string AdvertisingId() override { return _id; }

private:
    std::string _id;
};

// Stands for an advertising service that fails; the exception must end up as an empty id and not
// reach the caller.
class BrokenAdId : public services::IAdvertisingIdService {
public:
    std::string AdvertisingId() override { throw std::runtime_error("no advertising service"); }
};

// Put together from FixedDeviceId, the store id and the advertising id of SetUp. It is compared as
// a whole, so the order of the parameters counts, and a change to one of those values has to be
// made here too.
const char* CALLBACK_QUERY = "/callback_ferrow.php?device_id=dev123&store_id=com.example.market&gps_adid=ad-77";

class FerrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineForTests();
        // The service is static and outlives a manager, so it is set before one is created, and
        // TearDown puts the empty service back for the tests that follow.
        FerrowServiceManager::SetAdvertisingIdService(std::make_shared<FixedAdId>("ad-77"));
        auto& settings = engine::SettingsStore::Main();
        settings.SetString(services::SETTING_TRACKING_BASE_URL, _server.BaseUrl());
        settings.SetString(services::SETTING_STORE_ID, "com.example.market");
        // Low limits keep the retry tests short: at most three requests, with a first wait of 0.2
        // seconds.
        _options.MaxCallbackRequests = 3;
        _options.FirstRetryDelaySeconds = 0.2f;
        _options.Http = {500, 300};
    }
    void TearDown() override {
        _server.Release();
        engine::ResetEngineForTests();
        FerrowServiceManager::SetAdvertisingIdService(std::make_shared<services::NoAdvertisingIdService>());
    }

    FerrowServiceManager* Create() {
        auto* object = engine::SceneManager::Main().PersistentScene().CreateObject("FerrowServiceManager");
        // The manager gets a plain pointer to the fixture's _http. TearDown resets the engine
        // before the fixture's members are destroyed, so the manager does not outlive the client.
        return object->AddComponent<FerrowServiceManager>(std::make_shared<FixedDeviceId>(), _options, &_http);
    }

    // The install callback by itself: the event path answers nothing here.
    FerrowServiceManager* CreateAndFinishCallback() {
        auto* manager = Create();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(PumpUntil([&] { return manager->CallbackFinished(); }));
        return manager;
    }

    TempSettings _settings;
    LocalHttpServer _server;
    engine::HttpClient _http;
    services::FerrowOptions _options;
    engine::LogCapture _log;
};

TEST_F(FerrowTest, InstallCallbackSendsTheExactQuery) {
    // However many slashes end the base address, exactly one must stand before the path.
    for (const char* suffix : {"", "/", "//"}) {
        SCOPED_TRACE(std::string("base address ending in \"") + suffix + "\"");
        // Each round needs an engine without a manager, since a second one beside the first sends
        // no callback. The store id from SetUp has to outlast the reset, as it is part of the
        // query compared below.
        engine::ResetEngineForTests();
        engine::SettingsStore::Main().SetString(services::SETTING_TRACKING_BASE_URL, _server.BaseUrl() + suffix);
        _server.Script("/callback_ferrow.php", {{200, "0"}});
        // The server's list of requests grows over the rounds, so only the difference to this
        // number belongs to the current one.
        const size_t before = _server.RequestCount();
        CreateAndFinishCallback();
        auto targets = _server.Targets();
        ASSERT_EQ(targets.size(), before + 1);
        EXPECT_EQ(targets.back(), CALLBACK_QUERY);
    }
}

TEST_F(FerrowTest, InstallCallbackAnswers) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        size_t requests;
        std::vector<std::string> logged;
    };
    // An answer that does not parse as a number counts as 0 and ends the exchange, while " 2\n" is
    // read as 2 and leads to another request. An HTTP error or a redirect ends it at once, even if
    // its body is "1" or "0", and is not retried.
    const std::vector<Case> cases = {
        {"zero ends it", {{200, "0"}}, 1, {"Ferrow callback status: 0"}},
        {"not a number counts as zero", {{200, "welcome"}}, 1, {"Ferrow callback status: 0"}},
        {"empty body counts as zero", {{200, ""}}, 1, {"Ferrow callback status: 0"}},
        {"one then zero asks again",
         {{200, "1"}, {200, "0"}},
         2,
         {"Ferrow callback status: 1", "Ferrow callback status: 0"}},
        {"number with a line end", {{200, " 2\n"}, {200, "0"}}, 2, {"Ferrow callback status: 2"}},
        {"not found", {{404, "missing"}}, 1, {"Ferrow callback is fault: HTTP error 404"}},
        {"server error", {{500, "1"}}, 1, {"Ferrow callback is fault: HTTP error 500"}},
        {"redirect is not followed", {{302, "0"}}, 1, {"Ferrow callback is fault: HTTP status 302"}},
        {"error after a one", {{200, "1"}, {500, ""}}, 2, {"Ferrow callback is fault: HTTP error 500"}},
        {"a server that never says zero is asked a bounded number of times",
         {{200, "1"}},
         3,
         {"giving up after 3 requests"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetEngineForTests();
        _log.Clear();
        // The last reply is used again once the list runs out: in the final case a single "1"
        // answers all three requests.
        _server.Script("/callback_ferrow.php", c.replies);
        const size_t before = _server.RequestCount();
        CreateAndFinishCallback();
        // Nothing more goes out afterwards.
        RunFrames(50, 0.05f);
        auto targets = _server.Targets();
        // The 50 frames cover 50 * 0.05 = 2.5 seconds, well beyond the waits of 0.2 and 0.4
        // seconds, so a late retry would show up in this count.
        ASSERT_EQ(targets.size() - before, c.requests);
        for (size_t i = before; i < targets.size(); ++i) EXPECT_EQ(targets[i], CALLBACK_QUERY);
        for (const std::string& line : c.logged) EXPECT_TRUE(_log.Contains(line)) << line;
        // Guards the case of a 500 with the body "1": the body of a failed request must not be
        // taken as a status.
        if (c.requests == 1) {
            EXPECT_EQ(_log.Count("Ferrow callback status: 1"), 0u);
        }
    }
}

TEST_F(FerrowTest, InstallCallbackWaitsLongerBeforeEachNewRequest) {
    _server.Script("/callback_ferrow.php", {{200, "1"}});
    auto* manager = Create();
    std::vector<float> seenAt;
    // The clock stands still while a request is on the wire, so the gaps measured are the
    // manager's own waits and not how busy the machine is.
    auto& clock = engine::Clock::Main();
    // Uses real time, because the engine clock is held still during requests and could not end a
    // loop that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!manager->CallbackFinished() && std::chrono::steady_clock::now() < deadline) {
        // Read before the frame, so it decides whether this frame moves the clock by 0.01 seconds
        // or not at all.
        const bool onTheWire = _http.InFlight() > 0;
        if (onTheWire)
            clock.ClearFixedStep();
        else
            clock.SetFixedStep(0.01f);
        engine::RunFrame(0.0f);
        while (seenAt.size() < _server.RequestCount()) seenAt.push_back(clock.UnscaledTime());
        // Leaves the request time to finish instead of spinning through frames in which the clock
        // does not move.
        if (onTheWire) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(manager->CallbackFinished());
    while (seenAt.size() < _server.RequestCount()) seenAt.push_back(clock.UnscaledTime());
    ASSERT_EQ(seenAt.size(), 3u);
    // The waits double, 0.2 and then 0.4 seconds. The margin of 0.02 is two clock steps, and the
    // last check asks for a clear difference between the two, not just noise.
    const float first = seenAt[1] - seenAt[0], second = seenAt[2] - seenAt[1];
    EXPECT_GE(first, 0.2f - 0.02f);
    EXPECT_GE(second, 0.4f - 0.02f);
    EXPECT_GT(second, first + 0.1f);
}

TEST_F(FerrowTest, InstallCallbackNetworkFailuresAreLoggedOnce) {
    struct Case {
        const char* name;
        std::string base;
        std::string needle;
    };
    _server.Script("/callback_ferrow.php", {{200, "1", 2000}});
    // Three ways to get no answer: nobody listens on the port, the reply comes too late, or plain
    // http is refused because the host is not the loopback one.
    const std::vector<Case> cases = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(RefusedPort()), ""},
        {"server slower than the time-out", _server.BaseUrl(), "timed out"},
        {"plain http to a remote host", "http://192.0.2.1", "loopback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetEngineForTests();
        _log.Clear();
        engine::SettingsStore::Main().SetString(services::SETTING_TRACKING_BASE_URL, c.base);
        CreateAndFinishCallback();
        // Exactly one line, although three requests are allowed: a network failure ends the
        // callback and is not tried again.
        EXPECT_EQ(_log.Count("Ferrow callback is fault: "), 1u);
        EXPECT_TRUE(_log.Contains(c.needle));
        EXPECT_EQ(_log.Count("Ferrow callback status"), 0u);
    }
    _server.Release();
}

TEST_F(FerrowTest, EventSendsTheExactQueryAndIsNeverRepeated) {
    // Plain texts, the reply made in the loop: a table of Reply records here makes GCC 12 warn,
    // in Release, that their strings may be destroyed uninitialised (-Wmaybe-uninitialized).
    struct Case {
        int status;
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {200, "ok", "Ferrow event sended. EventId: kq3vtm"},
        {200, "1", "Ferrow event sended. EventId: kq3vtm"},
        {404, "missing", "Ferrow event sending is fault: HTTP error 404. EventId: kq3vtm"},
        {500, "", "Ferrow event sending is fault: HTTP error 500. EventId: kq3vtm"},
    };
    _server.Script("/callback_ferrow.php", {{200, "0"}});
    // The install callback is finished first, so its request cannot be mistaken for one caused by
    // an event.
    auto* manager = CreateAndFinishCallback();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The cases share one event id, so a line left from the previous case would end the wait
        // below before the new answer is in.
        _log.Clear();
        _server.Script("/receive_event.php", {Reply{c.status, c.body}});
        const size_t before = _server.RequestCount();
        manager->SendEvent("kq3vtm");
        ASSERT_TRUE(PumpUntil([&] { return _log.Contains("EventId: kq3vtm"); }));
        // Another 2.5 seconds of frames, in which a repeated event would reach the server. Even
        // the answer "1", which makes the install callback ask again, must not cause one.
        RunFrames(50, 0.05f);
        auto targets = _server.Targets();
        ASSERT_EQ(targets.size(), before + 1);
        EXPECT_EQ(targets.back(),
                  "/receive_event.php?device_id=dev123&store_id=com.example.market&gps_adid=ad-77&event=kq3vtm");
        EXPECT_EQ(_log.Count("EventId: kq3vtm"), 1u);
        EXPECT_TRUE(_log.Contains(c.logged));
    }
}

TEST_F(FerrowTest, EventToASlowServerTimesOut) {
    _server.Script("/callback_ferrow.php", {{200, "0"}});
    auto* manager = CreateAndFinishCallback();
    _server.Script("/receive_event.php", {{200, "ok", 2000}});
    manager->SendEvent("e1");
    // Success and failure lines both carry the event id, so the wait ends with either; the checks
    // after it demand the failure.
    ASSERT_TRUE(PumpUntil([&] { return _log.Contains("EventId: e1"); }));
    EXPECT_TRUE(_log.Contains("Ferrow event sending is fault: "));
    EXPECT_TRUE(_log.Contains("timed out"));
    _server.Release();
}

TEST_F(FerrowTest, NoBaseAddressSendsNothingAndSaysSoOnce) {
    // Removed before Create, so the manager starts without an address.
    engine::SettingsStore::Main().DeleteKey(services::SETTING_TRACKING_BASE_URL);
    auto* manager = Create();
    manager->SendEvent("kq3vtm");
    manager->SendEvent("kq3vtm");
    RunFrames(20, 0.05f);
    EXPECT_FALSE(manager->Enabled());
    EXPECT_EQ(_server.RequestCount(), 0u);
    // Looks at the client as well as the server, so a request that was started but has not arrived
    // would also be noticed.
    EXPECT_EQ(_http.InFlight(), 0u);
    EXPECT_EQ(_log.Count("Tracking is off"), 1u);
    // The whole log is one line, so neither of the two events added a message of its own.
    EXPECT_EQ(_log.Lines().size(), 1u);
    // No install id is made for nothing.
    EXPECT_FALSE(engine::SettingsStore::Main().HasKey(services::SETTING_DEVICE_ID));
}

TEST_F(FerrowTest, SecondManagerSendsNoSecondInstallCallback) {
    _server.Script("/callback_ferrow.php", {{200, "0"}});
    auto* first = Create();
    auto* second = Create();
    ASSERT_TRUE(PumpUntil([&] { return first->CallbackFinished(); }));
    // One more second of frames, giving the second manager time to send a callback if it were
    // going to.
    RunFrames(20, 0.05f);
    EXPECT_EQ(FerrowServiceManager::Instante(), first);
    // The second pointer is only compared and not followed, so the test does not depend on that
    // object still being there.
    EXPECT_NE(second, first);
    EXPECT_EQ(_server.RequestCount(), 1u);
}

TEST_F(FerrowTest, AdvertisingIdIsReadOnceAndEmptyOnFailure) {
    _server.Script("/callback_ferrow.php", {{200, "0"}});
    // Replaces the service from SetUp before the manager is created, because the id has to be in
    // place for its install callback.
    FerrowServiceManager::SetAdvertisingIdService(std::make_shared<BrokenAdId>());
    EXPECT_EQ(FerrowServiceManager::GetAndroidAdvertiserId(), "");
    auto* manager = CreateAndFinishCallback();
    EXPECT_EQ(manager->GpsAdid, "");
    // The parameter stays in the query with nothing after the equals sign; it is not left out.
    EXPECT_EQ(_server.Targets().back(), "/callback_ferrow.php?device_id=dev123&store_id=com.example.market&gps_adid=");

    FerrowServiceManager::SetAdvertisingIdService(std::make_shared<services::NoAdvertisingIdService>());
    EXPECT_EQ(FerrowServiceManager::GetAndroidAdvertiserId(), "");
}

TEST(InstallationDeviceId, MadeOncePerInstallationAndKept) {
    // Comes before the id source, so that the id is written to temporary settings.
    TempSettings settings;
    services::InstallationDeviceId source;
    const std::string id = source.DeviceUniqueIdentifier();
    // The id is 32 lowercase hexadecimal digits, so it can stand in a query without escaping.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(source.DeviceUniqueIdentifier(), id);

    settings.Reopen();  // the program starts again
    EXPECT_EQ(engine::SettingsStore::Main().GetString(services::SETTING_DEVICE_ID), id);
    // A new source object returns the same id, which shows that it comes from the settings file
    // and not from memory.
    EXPECT_EQ(services::InstallationDeviceId().DeviceUniqueIdentifier(), id);

    TempSettings other;  // another installation
    // With fresh settings a new id is made, so it belongs to the installation and is not worked
    // out from the machine.
    EXPECT_NE(services::InstallationDeviceId().DeviceUniqueIdentifier(), id);
}

}  // namespace
