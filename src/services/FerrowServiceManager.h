#pragma once

#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "services/DeviceIdentifiers.h"

#include <memory>
#include <string>

namespace services {

struct FerrowOptions {
    // The install callback asks again while the server answers a non-zero status, but no
    // more than this many requests in all, waiting longer before each new one.
    int MaxCallbackRequests = 5;
    float FirstRetryDelaySeconds = 2.0f;
    // The server answers a status number: a few KB is far more than it ever sends.
    engine::HttpRequestOptions Http{5000, 15000, 4096, 8192};
};

// Reports the installation and game events to the maker's tracking server with GET requests.
// The server's base address and the store id are stored settings; with no base address the
// manager sends nothing. Requests never block a frame: their routines resume between frames
// when the answer is in. Every failure is logged and otherwise ignored.
class FerrowServiceManager : public engine::Singleton<FerrowServiceManager> {
public:
    static constexpr const char* CALLBACK_PATH = "/callback_ferrow.php";
    static constexpr const char* EVENT_PATH = "/receive_event.php";

    using Options = FerrowOptions;

    FerrowServiceManager();
    explicit FerrowServiceManager(std::shared_ptr<IDeviceIdSource> deviceId, Options options = {},
                                  engine::HttpClient* http = nullptr);

    // Sends one tracking event; no retry.
    void SendEvent(const std::string& eventId);

    // The device's advertising identifier, or an empty text when there is none or the
    // service fails.
    static std::string GetAndroidAdvertiserId();
    // Replaces the platform's advertising-id service (the desktop has none).
    static void SetAdvertisingIdService(std::shared_ptr<IAdvertisingIdService> service);

    // Read once when the manager is created.
    std::string GpsAdid;
    std::string DeviceId() const;

    bool Enabled() const { return !_baseUrl.empty(); }
    const std::string& CallbackUri() const { return _callbackUri; }
    const std::string& EventUri() const { return _eventUri; }
    // The install callback has run to its end (or never ran: tracking off, not the instance).
    bool CallbackFinished() const { return _callback.Done(); }

protected:
    void OnCreated() override;
    void Start() override;

private:
    std::string Query() const;
    engine::Routine InstallCallback();
    engine::Routine SendEventRoutine(std::string eventId);
    void LogTrackingOffOnce() const;

    std::shared_ptr<IDeviceIdSource> _deviceId;
    Options _options;
    engine::HttpClient* _http;
    std::string _storeId;
    std::string _baseUrl;
    std::string _callbackUri;
    std::string _eventUri;
    engine::RoutineHandle _callback;
};

}  // namespace services
