/*
 * Runs HTTP GET requests side by side on one worker thread with curl's multi interface. Get checks
 * the address, puts a job in _queue under _mutex and wakes the worker. WorkerLoop takes the jobs,
 * sets up a curl handle for each, drives them together and hands each outcome to its request
 * through Finish. While the worker runs, the transfers are its own; other threads touch only the
 * queue, the counter, the stop flag and the wakeup call. Requests still open at shutdown are
 * finished as cancelled.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// One transfer owned by the worker thread while curl runs it.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBody = 0, maxHeaders = 0, headerBytes = 0;
    // Which limit stopped the transfer, if one did.
    const char* tooLarge = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorText{};
};

// Returning less than given makes curl abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Compares n with the room left, so no sum can overflow, and the min keeps the unsigned
    // subtraction from wrapping. With a limit of 100 and 90 bytes held, 10 more fit and 11 abort.
    if (n > transfer->maxBody - std::min(transfer->maxBody, transfer->body.size())) {
        transfer->tooLarge = "answer";
        return 0;
    }
    transfer->body.append(data, n);
    return n;
}

size_t CountHeaders(char*, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // curl calls this once per header line, so the limit applies to the running total and not to a
    // single line.
    transfer->headerBytes += n;
    if (transfer->headerBytes > transfer->maxHeaders) {
        transfer->tooLarge = "headers of the answer";
        return 0;
    }
    return n;
}

// localhost, 127.0.0.0/8 and ::1; curl gives an IPv6 host in brackets.
bool IsLoopbackHost(std::string host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// curl allocates the text, so it is copied and then released with curl_free. A part that cannot be
// read gives an empty string, which matches no allowed scheme.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string result = text;
    curl_free(text);
    return result;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Allows https to any host and plain http only to this machine; why is written only on refusal.
// The address is split by curl's own parser, the library that also makes the transfer.
bool HttpClient::IsAllowedUrl(const std::string& url, std::string& why) {
    CURLU* parsed = curl_url();
    if (!parsed) {
        why = "out of memory";
        return false;
    }
    bool allowed = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "malformed address: " + url;
    } else {
        const std::string scheme = UrlPart(parsed, CURLUPART_SCHEME);
        const std::string host = UrlPart(parsed, CURLUPART_HOST);
        if (scheme == "https") {
            allowed = true;
        } else if (scheme == "http" && IsLoopbackHost(host)) {
            allowed = true;
        } else if (scheme == "http") {
            why = "plain http is only allowed to a loopback address, not to " + host;
        } else {
            why = "unsupported scheme \"" + scheme + "\"";
        }
    }
    curl_url_cleanup(parsed);
    return allowed;
}

// curl's global setup and the multi handle must exist before the thread starts, since WorkerLoop
// reads _multi at once.
HttpClient::HttpClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
    _worker = std::thread([this] { WorkerLoop(); });
}

// The order matters: set the flag, wake the worker out of its poll, join it, and only then free
// the multi handle it was using.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

HttpClient& HttpClient::Main() {
    static HttpClient client;
    return client;
}

// A refused address gives back a request that is already finished, without queueing it or counting
// it in _inFlight.
std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    std::string why;
    if (!IsAllowedUrl(request->Url(), why)) {
        HttpResult refused;
        refused.ConnectionError = true;
        refused.Error = "Request refused: " + why;
        request->Finish(std::move(refused));
        return request;
    }
    // Counted before the worker can see the job, so the worker's decrement cannot come first.
    ++_inFlight;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back({request, options});
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    return request;
}

void HttpClient::WorkerLoop() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Transfer>> running;

    auto finish = [this](Transfer& t, HttpResult result) {
        t.request->Finish(std::move(result));
        --_inFlight;
    };

    for (;;) {
        std::deque<Job> fresh;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            // Taking the whole queue in one swap keeps the lock short, so Get does not wait while
            // handles are set up.
            fresh.swap(_queue);
        }
        for (Job& job : fresh) {
            auto t = std::make_unique<Transfer>();
            t->request = job.request;
            t->easy = curl_easy_init();
            if (!t->easy) {
                HttpResult failed;
                failed.ConnectionError = true;
                failed.Error = "could not create a transfer";
                finish(*t, std::move(failed));
                continue;
            }
            CURL* e = t->easy;
            const bool plainHttp = t->request->Url().rfind("http://", 0) == 0;
            curl_easy_setopt(e, CURLOPT_URL, t->request->Url().c_str());
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.options.ConnectTimeoutMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.options.TotalTimeoutMs);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            // A redirect could lead to an address IsAllowedUrl has not checked, so none is
            // followed. A 3xx answer reaches the caller with neither error flag set here.
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, plainHttp ? "http" : "https");
            // Loopback traffic never goes through a proxy from the environment.
            if (plainHttp) curl_easy_setopt(e, CURLOPT_PROXY, "");
            curl_easy_setopt(e, CURLOPT_USERAGENT, "marketglobe");
            t->maxBody = job.options.MaxBodyBytes;
            t->maxHeaders = job.options.MaxHeaderBytes;
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, CountHeaders);
            curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
            // A declared length over the limit is refused before any of the body is read.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.MaxBodyBytes));
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data());
            // Lets the result loop find the Transfer from the bare handle. The pointers given to
            // curl stay valid when running grows, because each Transfer has its own place on the
            // heap.
            curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            curl_multi_add_handle(multi, e);
            running.push_back(std::move(t));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            HttpResult result;
            const CURLcode code = msg->data.result;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &result.ResponseCode);
            // tooLarge is checked first because a callback that aborts leaves only a general write
            // error in code. It is null when curl itself refused a declared length, and the
            // message then names the body limit; otherwise its first letter, h or a, picks the
            // limit.
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                result.ConnectionError = true;
                result.Error = fmt::format("the {} was too large (over {} bytes)", t->tooLarge ? t->tooLarge : "answer",
                                           t->tooLarge && *t->tooLarge == 'h' ? t->maxHeaders : t->maxBody);
                t->body.clear();
            } else if (code != CURLE_OK) {
                result.ConnectionError = true;
                result.Error = t->errorText[0] ? std::string(t->errorText.data()) : curl_easy_strerror(code);
            } else if (result.ResponseCode >= 400) {
                result.ProtocolError = true;
                result.Error = "HTTP error " + std::to_string(result.ResponseCode);
            }
            result.Body = std::move(t->body);
            curl_multi_remove_handle(multi, msg->easy_handle);
            curl_easy_cleanup(msg->easy_handle);
            t->easy = nullptr;
            finish(*t, std::move(result));
            // finish still needs the Transfer, so it is destroyed only here.
            std::erase_if(running, [t](const auto& r) { return r.get() == t; });
        }
        // Sleeps until a socket is ready, curl's own timer is due, or Get() wakes us.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: whatever is left ends as a connection error so no waiter hangs.
    HttpResult cancelled;
    cancelled.ConnectionError = true;
    cancelled.Error = "cancelled: the program is closing";
    for (auto& t : running) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        finish(*t, cancelled);
    }
    std::lock_guard lock(_mutex);
    // Jobs that were queued but not started have no curl handle, so they are finished directly.
    for (Job& job : _queue) {
        job.request->Finish(cancelled);
        --_inFlight;
    }
    _queue.clear();
}

}  // namespace engine
