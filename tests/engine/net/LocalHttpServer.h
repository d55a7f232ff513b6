#pragma once

// A scripted HTTP server on 127.0.0.1 for the network tests, and the helpers those tests share:
// pumping frames until something holds, a settings file of their own, a refused port.

#include "engine/core/Clock.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SettingsStore.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// One scripted answer. A delay makes the server slower than a client's time-out.
struct Reply {
    int Status = 200;
    std::string Body;
    int DelayMs = 0;
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Wait for the accept loop: a stop() that comes before the loop has started is lost and
        // the loop would then never end (seen on a loaded two-core machine).
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _wake.notify_all();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Answers for a path, in order; the last one repeats. A path with no script answers 404.
    void Script(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(_mutex);
        _scripts[path] = std::deque<Reply>(replies.begin(), replies.end());
    }
    // Raw request targets (path and query as sent) in the order they came.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(_mutex);
        return _targets;
    }
    size_t RequestCount() const { return Targets().size(); }
    // Lets delayed answers go at once.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _wake.notify_all();
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Reply reply{404, "not found", 0};
        {
            std::unique_lock lock(_mutex);
            _targets.push_back(req.target);
            auto it = _scripts.find(req.path);
            if (it != _scripts.end() && !it->second.empty()) {
                reply = it->second.front();
                if (it->second.size() > 1) it->second.pop_front();
            }
            if (reply.DelayMs > 0)
                _wake.wait_for(lock, std::chrono::milliseconds(reply.DelayMs), [this] { return _released; });
        }
        res.status = reply.Status;
        res.set_content(reply.Body, "text/plain");
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::map<std::string, std::deque<Reply>> _scripts;
    std::vector<std::string> _targets;
};

// A loopback port with nobody listening: bound once to get a free number, then closed.
inline int RefusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Runs frames of `dt` seconds until the condition holds; false when it did not within the
// real-time limit. The short sleep lets the network worker and the server run.
template <typename Pred>
bool PumpUntil(Pred done, float dt = 0.02f, double maxRealSeconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    engine::Clock::Main().SetFixedStep(dt);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::RunFrame(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

inline void RunFrames(int frames, float dt) {
    engine::Clock::Main().SetFixedStep(dt);
    for (int i = 0; i < frames; ++i) engine::RunFrame(dt);
}

// A settings file of the test's own in a fresh folder; the main store reads it.
class TempSettings {
public:
    TempSettings() {
        static int counter = 0;
        _dir = std::filesystem::temp_directory_path() /
               ("mg-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Reopen();
    }
    ~TempSettings() {
        engine::SettingsStore::SetMain(engine::SettingsStore());
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string Path() const { return (_dir / "settings.json").string(); }
    // What a restart of the program does: a fresh store reading the same file.
    void Reopen() {
        engine::SettingsStore::SetMain(engine::SettingsStore(Path()));
        engine::SettingsStore::Main().Load();
    }

private:
    std::filesystem::path _dir;
};

}  // namespace testing_support
