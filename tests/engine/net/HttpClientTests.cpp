/*
 * Runs the engine's HTTP client against real servers on loopback, started inside the test process,
 * and checks how outcomes are reported and when waiting code gets them. A typical test scripts a
 * reply for a path, starts a request, then pumps frames until a routine has resumed or the request
 * reports that it is done. Timing tests set the scripted delay well above the limit they assert,
 * so an ending in time cannot come from the answer itself. The last part swaps the scripted server
 * for one that sends far more than the client may accept.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"
#include "engine/net/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

using namespace testing_support;

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which a plain char above 127 can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Waits for the answer the way game code does: in a routine, between frames.
struct Awaited {
    bool resumed = false;
    // Default-constructed, it equals no running thread's id, so a match with the test's thread can
    // only come from the routine.
    std::thread::id thread;
    engine::HttpResult result;
};

// The request is taken by value so that the coroutine frame keeps a share of it across the
// suspension. The out pointer is bare: its target must live until the routine has resumed. Nothing
// suspends after the co_await, so a caller pumping frames sees all three fields set together.
engine::Routine AwaitRequest(std::shared_ptr<engine::HttpRequest> request, Awaited* out) {
    co_await engine::WaitForRequest(request);
    out->resumed = true;
    out->thread = std::this_thread::get_id();
    out->result = request->Result();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngineForTests(); }
    void TearDown() override { engine::ResetEngineForTests(); }

    // Turns an asynchronous Get into a blocking call by pumping frames until the routine has
    // filled the local Awaited. If that takes longer than PumpUntil's 5 seconds, the expectation
    // fails and the result is still the default one.
    engine::HttpResult Fetch(const std::string& url, engine::HttpRequestOptions options = {1000, 2000}) {
        Awaited awaited;
        engine::RoutineScheduler::Main().Start(AwaitRequest(_client.Get(url, options), &awaited));
        EXPECT_TRUE(PumpUntil([&] { return awaited.resumed; }));
        return awaited.result;
    }

    // Declared before the client and so destroyed after it: the client shuts down while its server
    // is still listening.
    LocalHttpServer _server;
    engine::HttpClient _client;
};

TEST(HttpClientUrlPolicy, OnlyHttpsOrPlainHttpToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://tracking.example.org/callback_ferrow.php?a=1", true},
        {"https://10.0.0.1/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.12.0.9/x", true},
        {"http://localhost:1/x", true},
        {"http://[::1]:8080/x", true},
        {"http://example.org/x", false},
        {"http://10.0.0.1/x", false},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://localhost.example.org/x", false},
        {"http://[::2]/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"no address at all", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        EXPECT_EQ(engine::HttpClient::IsAllowedUrl(c.url, why), c.allowed) << why;
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(why.empty(), c.allowed);
    }
}

TEST_F(HttpClientTest, AnswersByStatusCode) {
    struct Case {
        int status;
        const char* body;
        bool protocolError;
    };
    // A 404 or 500 is still a complete answer, so it counts as a protocol error, not a connection
    // error, and its body is kept.
    const Case cases[] = {{200, "17", false}, {204, "", false}, {404, "gone", true}, {500, "broken", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/status" + std::to_string(c.status);
        _server.Script(path, {{c.status, c.body}});
        const engine::HttpResult r = Fetch(_server.BaseUrl() + path);
        EXPECT_FALSE(r.ConnectionError) << r.Error;
        EXPECT_EQ(r.ProtocolError, c.protocolError);
        EXPECT_EQ(r.ResponseCode, c.status);
        EXPECT_EQ(r.Body, c.body);
        EXPECT_EQ(r.Error.empty(), !c.protocolError);
        if (c.protocolError) {
            EXPECT_NE(r.Error.find(std::to_string(c.status)), std::string::npos) << r.Error;
        }
    }
}

TEST_F(HttpClientTest, RequestGoesOutWithItsQueryUnchanged) {
    // The server looks scripts up by path alone, so this one matches whatever the query is.
    _server.Script("/q", {{200, "ok"}});
    Fetch(_server.BaseUrl() + "/q?b=2&a=1&empty=&z=x.y-z");
    ASSERT_EQ(_server.RequestCount(), 1u);
    // Keys out of order and an empty value would expose a client that sorts, drops or re-encodes
    // parameters.
    EXPECT_EQ(_server.Targets()[0], "/q?b=2&a=1&empty=&z=x.y-z");
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
    const engine::HttpResult r = Fetch("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x");
    EXPECT_TRUE(r.ConnectionError);
    EXPECT_FALSE(r.ProtocolError);
    EXPECT_EQ(r.ResponseCode, 0);
    EXPECT_FALSE(r.Error.empty());
}

TEST_F(HttpClientTest, ServerSlowerThanTheTimeOutEndsTheRequestAndNeverBlocksAFrame) {
    // The answer is due after 3000 ms but the client gives up after 200, so ending below the 2.5
    // seconds checked later must be the time-out's doing.
    _server.Script("/slow", {{200, "late", 3000}});
    Awaited awaited;
    auto request = _client.Get(_server.BaseUrl() + "/slow", {1000, 200});
    // Get returns at once, long before the server answers.
    EXPECT_FALSE(request->Done());
    engine::RoutineScheduler::Main().Start(AwaitRequest(request, &awaited));
    const auto started = std::chrono::steady_clock::now();
    int frames = 0;
    // The predicate runs once before each frame, which makes it a frame counter; a frame that
    // blocked on the request would leave the count near two.
    ASSERT_TRUE(PumpUntil([&] {
        ++frames;
        return awaited.resumed;
    }));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(frames, 5);  // frames went on while the request waited
    EXPECT_LT(took, 2.5);
    EXPECT_TRUE(awaited.result.ConnectionError);
    EXPECT_NE(Lower(awaited.result.Error).find("timed out"), std::string::npos) << awaited.result.Error;
    _server.Release();
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldBackAFastOne) {
    _server.Script("/slow", {{200, "slow", 3000}});
    // The delayed handler gives up the server's mutex while it waits, so this path can be answered
    // meanwhile.
    _server.Script("/fast", {{200, "fast"}});
    auto slow = _client.Get(_server.BaseUrl() + "/slow", {1000, 5000});
    auto fast = _client.Get(_server.BaseUrl() + "/fast", {1000, 5000});
    ASSERT_TRUE(PumpUntil([&] { return fast->Done(); }));
    EXPECT_FALSE(slow->Done());
    EXPECT_EQ(fast->Result().Body, "fast");
    // Ends the 3000 ms delay early; the slow answer then arrives as scripted, showing it was only
    // waiting.
    _server.Release();
    ASSERT_TRUE(PumpUntil([&] { return slow->Done(); }));
    EXPECT_EQ(slow->Result().Body, "slow");
    EXPECT_EQ(_client.InFlight(), 0u);
}

TEST_F(HttpClientTest, AnswerIsHandledOnTheMainThreadBetweenFrames) {
    _server.Script("/main", {{200, "x"}});
    Awaited awaited;
    auto request = _client.Get(_server.BaseUrl() + "/main");
    engine::RoutineScheduler::Main().Start(AwaitRequest(request, &awaited));
    // Even a finished request only resumes its routine when the frame runs.
    while (!request->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(awaited.resumed);
    engine::RunFrame(0.02f);
    EXPECT_TRUE(awaited.resumed);
    EXPECT_EQ(awaited.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RefusedAddressFailsWithoutTouchingTheNetwork) {
    // Done is checked with no frame pumped, and the error must mention loopback, which tells a
    // refusal by the address rule from a failed connection.
    auto request = _client.Get("http://192.0.2.1/x");
    ASSERT_TRUE(request->Done());
    EXPECT_TRUE(request->Result().ConnectionError);
    EXPECT_NE(request->Result().Error.find("loopback"), std::string::npos) << request->Result().Error;
    EXPECT_EQ(_client.InFlight(), 0u);
}

TEST(HttpClientShutdown, PendingRequestsEndWhenTheClientGoes) {
    LocalHttpServer server;
    server.Script("/slow", {{200, "late", 3000}});
    std::shared_ptr<engine::HttpRequest> request;
    const auto started = std::chrono::steady_clock::now();
    {
        engine::HttpClient client;
        // Neither the 3000 ms delay nor the 10000 ms limit can end this within the 2 seconds
        // allowed, so the client's destructor has to. Waiting until the server has counted the
        // request makes sure it is truly under way by then.
        request = client.Get(server.BaseUrl() + "/slow", {1000, 10000});
        while (server.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
    ASSERT_TRUE(request->Done());
    EXPECT_TRUE(request->Result().ConnectionError);
    server.Release();
}

}  // namespace

namespace {
// A server that misbehaves on 127.0.0.1: an endless 200 body (chunked, or with a huge declared
// length), or an endless stream of headers. Each answer stops by itself after a few seconds or
// 256 MB, whichever comes first.
class FloodingServer {
public:
    FloodingServer() {
        // The time limit starts afresh on each call, but _sent is never reset, so the 256 MB (4096
        // chunks of 64 KB) is shared by both body routes. A failed write means the client has hung
        // up, and returning false abandons the answer.
        auto endless = [this](size_t, httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, 'x');
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
            while (_sent < (256u << 20) && std::chrono::steady_clock::now() < until && !_stop) {
                if (!sink.write(chunk.data(), chunk.size())) return false;
                _sent += chunk.size();
            }
            sink.done();
            return true;
        };
        // Capturing by value copies the endless lambda, which is a local of the constructor and
        // would be gone by the time a request arrives.
        _server.Get("/chunked", [=](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", endless);
        });
        _server.Get("/declared", [=](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                size_t{1} << 40, "text/plain",
                [=](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
        });
        // 2000 values of 200 bytes make 400,000 bytes, some 24 times the 16 KB the test allows,
        // while the 5-byte body stays within its limit. Only the header limit can therefore trip.
        _server.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 2000; ++i) res.set_header("X-Flood-" + std::to_string(i), std::string(200, 'h'));
            res.set_content("small", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FloodingServer() {
        // Set before stop and join, so that an answer still being sent leaves its loop instead of
        // running out its 4 seconds.
        _stop = true;
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    size_t Sent() const { return _sent; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Atomic because the server's threads add to it while the test reads it.
    std::atomic<size_t> _sent{0};
    std::atomic<bool> _stop{false};
};
}  // namespace

// An answer without end used to be collected until the program ran out of memory; it now stops
// at the request's limit, as a connection error that says so.
TEST_F(HttpClientTest, AnAnswerPastItsSizeLimitIsCutOff) {
    FloodingServer flood;
    for (const char* path : {"/chunked", "/declared", "/headers"}) {
        SCOPED_TRACE(path);
        engine::HttpRequestOptions options{1000, 10000};
        options.MaxBodyBytes = 4096;
        options.MaxHeaderBytes = 16 * 1024;
        const engine::HttpResult r = Fetch(flood.Url(path), options);
        EXPECT_TRUE(r.ConnectionError);
        EXPECT_LE(r.Body.size(), options.MaxBodyBytes);
        EXPECT_NE(Lower(r.Error).find("too large"), std::string::npos) << r.Error;
    }
    // The allowance is far above 4096 bytes because data written into socket buffers counts as
    // sent even if the client never reads it. It is still a quarter of the 256 MB budget, so a
    // client that read on and merely discarded the excess would be likely to exceed it.
    EXPECT_LT(flood.Sent(), size_t{64} << 20) << "the client should stop reading soon after the limit";
    // A small answer within the limits still comes through whole.
    _server.Script("/small", {{200, std::string(4096, 'y')}});
    engine::HttpRequestOptions options{1000, 2000};
    options.MaxBodyBytes = 4096;
    const engine::HttpResult r = Fetch(_server.BaseUrl() + "/small", options);
    EXPECT_TRUE(r.Succeeded()) << r.Error;
    EXPECT_EQ(r.Body.size(), 4096u);
}
