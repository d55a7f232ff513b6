#pragma once

#include "engine/core/Routine.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// What a GET request ended with. Read it on the main thread once the request is done.
struct HttpResult {
    // The server could not be reached or the exchange broke off (refused, time-out, TLS
    // failure, a refused address).
    bool ConnectionError = false;
    // The server answered with a code of 400 or above.
    bool ProtocolError = false;
    // The HTTP status code; 0 when no answer came.
    long ResponseCode = 0;
    // Why the request failed, empty when it did not.
    std::string Error;
    std::string Body;

    bool Succeeded() const { return !ConnectionError && !ProtocolError; }
};

// Limits every request gets; nothing may wait on the network for ever.
struct HttpRequestOptions {
    long ConnectTimeoutMs = 10000;
    long TotalTimeoutMs = 20000;
    // Nor read without end: a longer answer (body, or all headers together) ends the request
    // as a connection error, with what was read so far dropped.
    size_t MaxBodyBytes = 64 * 1024;
    size_t MaxHeaderBytes = 16 * 1024;
};

// One GET request on its way. The worker thread fills the result and then marks the request
// done; the main thread only reads the result after it has seen Done().
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}

    const std::string& Url() const { return _url; }
    bool Done() const { return _done.load(std::memory_order_acquire); }
    // Only valid once Done() is true.
    const HttpResult& Result() const { return _result; }

private:
    friend class HttpClient;
    void Finish(HttpResult result) {
        _result = std::move(result);
        _done.store(true, std::memory_order_release);
    }

    std::string _url;
    HttpResult _result;
    std::atomic<bool> _done{false};
};

// Non-blocking HTTP GET on libcurl. Requests run on one worker thread; a routine on the main
// thread waits for the answer with `co_await WaitForRequest(request)`, so the answer is always
// handled between frames and never inside the worker.
//
// Only https is allowed, with the peer's certificate and host name checked, except plain http
// to a loopback address (local test servers). Redirects are not followed.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the program uses.
    static HttpClient& Main();

    // Queues a GET request and returns at once. A refused address finishes the request with
    // a connection error without touching the network.
    std::shared_ptr<HttpRequest> Get(std::string url, HttpRequestOptions options = {});

    // Whether the address may be requested at all; `why` says why not.
    static bool IsAllowedUrl(const std::string& url, std::string& why);

    // Requests queued or running (tests).
    size_t InFlight() const { return _inFlight.load(); }

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        HttpRequestOptions options;
    };
    void WorkerLoop();

    std::mutex _mutex;
    std::deque<Job> _queue;
    bool _stopping = false;
    std::atomic<size_t> _inFlight{0};
    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::thread _worker;
};

// Suspends a routine until the request has an answer.
inline WaitCondition WaitForRequest(std::shared_ptr<HttpRequest> request) {
    // Built here, outside any co_await expression, so the owning capture is destroyed once.
    return WaitCondition{[request = std::move(request)] { return !request || request->Done(); }};
}

}  // namespace engine
