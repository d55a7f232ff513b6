/*
 * Tells a tracking server about the installation and about game events. OnCreated builds both
 * request addresses from the stored settings and, in the registered instance, starts
 * InstallCallback, which repeats its request while the server answers a non-zero status. SendEvent
 * starts a separate routine for each event. Both kinds of request carry the identifiers that Query
 * puts together, and neither is sent while the base address is empty.
 */
#include "services/FerrowServiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "services/ServiceSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace services {

namespace {
// One service shared by all managers, created on first use. It is returned by reference so that
// SetAdvertisingIdService can replace it.
std::shared_ptr<IAdvertisingIdService>& AdvertisingIdService() {
    static std::shared_ptr<IAdvertisingIdService> service = std::make_shared<NoAdvertisingIdService>();
    return service;
}

// The body as a whole integer, surrounding white space allowed; anything else is status 0.
int ParseStatus(const std::string& body) {
    // Trims by index: " 12\n" gives 12, while "12 ok" gives 0. The casts matter because isspace is
    // undefined for negative char values.
    size_t first = 0, last = body.size();
    while (first < last && std::isspace(static_cast<unsigned char>(body[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(body[last - 1]))) --last;
    int value = 0;
    const char* begin = body.data() + first;
    const char* end = body.data() + last;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (first == last || ec != std::errc() || ptr != end) return 0;
    return value;
}

// The request's own error text, or the status code when the server answered something other
// than 200 without an error.
std::string ErrorText(const engine::HttpResult& r) {
    if (!r.Error.empty()) return r.Error;
    return "HTTP status " + std::to_string(r.ResponseCode);
}

// Only 200 counts as success; another 2xx answer such as 204 is a failure here.
bool Failed(const engine::HttpResult& r) { return r.ConnectionError || r.ProtocolError || r.ResponseCode != 200; }
}  // namespace

FerrowServiceManager::FerrowServiceManager() : FerrowServiceManager(std::make_shared<InstallationDeviceId>()) {}

FerrowServiceManager::FerrowServiceManager(std::shared_ptr<IDeviceIdSource> deviceId, Options options,
                                           engine::HttpClient* http)
    : _deviceId(std::move(deviceId)), _options(options), _http(http ? http : &engine::HttpClient::Main()) {}

std::string FerrowServiceManager::GetAndroidAdvertiserId() {
    // The copied pointer keeps the service alive through the call even if it is replaced
    // meanwhile.
    auto service = AdvertisingIdService();
    if (!service) return {};
    try {
        return service->AdvertisingId();
    } catch (const std::exception& e) {
        engine::Log::Warning("The advertising identifier is not available: {}", e.what());
    } catch (...) {
        engine::Log::Warning("The advertising identifier is not available");
    }
    return {};
}

// A manager that already exists keeps the GpsAdid it read in OnCreated, so a replacement has to be
// set before the manager is created.
void FerrowServiceManager::SetAdvertisingIdService(std::shared_ptr<IAdvertisingIdService> service) {
    AdvertisingIdService() = std::move(service);
}

// Not a plain getter: InstallationDeviceId creates and saves an id on the first call if none is
// stored.
std::string FerrowServiceManager::DeviceId() const { return _deviceId ? _deviceId->DeviceUniqueIdentifier() : ""; }

void FerrowServiceManager::LogTrackingOffOnce() const {
    if (engine::Log::FirstTime("ferrow-no-base-url"))
        engine::Log::Info("Tracking is off: no tracking server address is set (setting \"{}\")",
                          SETTING_TRACKING_BASE_URL);
}

void FerrowServiceManager::OnCreated() {
    auto& settings = engine::SettingsStore::Main();
    _storeId = settings.GetString(SETTING_STORE_ID);
    _baseUrl = settings.GetString(SETTING_TRACKING_BASE_URL);
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    // Both paths begin with a slash, which is why trailing ones were removed from the base. An
    // empty base leaves both addresses empty instead of a bare path.
    _callbackUri = _baseUrl.empty() ? "" : _baseUrl + CALLBACK_PATH;
    _eventUri = _baseUrl.empty() ? "" : _baseUrl + EVENT_PATH;
    // Has to be read before InstallCallback starts, since Query puts it into the address.
    GpsAdid = GetAndroidAdvertiserId();

    // A second manager stays (the base keeps the first as Instante) but reports nothing, so
    // one start of the program sends one install callback.
    if (Instante() != this) return;
    if (!Enabled()) {
        LogTrackingOffOnce();
        return;
    }
    _callback = StartRoutine(InstallCallback());
}

void FerrowServiceManager::Start() {
    if (Instante() == this && Owner()) Owner()->DontDestroyOnLoad();
}

std::string FerrowServiceManager::Query() const {
    // Values go in as they are: the server reads them that way.
    return "?device_id=" + DeviceId() + "&store_id=" + _storeId + "&gps_adid=" + GpsAdid;
}

engine::Routine FerrowServiceManager::InstallCallback() {
    // Built once, so repeated requests carry the same identifiers.
    const std::string url = _callbackUri + Query();
    for (int request = 1;; ++request) {
        auto pending = _http->Get(url, _options.Http);
        co_await engine::WaitForRequest(pending);
        const engine::HttpResult& result = pending->Result();
        // A failed request ends the routine without another try; only a non-zero status in a good
        // answer leads to a repeat.
        if (Failed(result)) {
            engine::Log::Error("Ferrow callback is fault: {}", ErrorText(result));
            co_return;
        }
        const int status = ParseStatus(result.Body);
        engine::Log::Info("Ferrow callback status: {}", status);
        // 0 also stands for a body that is not a number, so an unexpected page from the server is
        // not asked for again.
        if (status == 0) co_return;
        // Tested before the wait, so the routine does not sit through a delay after its last
        // request.
        if (request >= _options.MaxCallbackRequests) {
            engine::Log::Warning("Ferrow callback: giving up after {} requests, the server still answers status {}",
                                 request, status);
            co_return;
        }
        // The delay doubles each time: with the defaults 2, 4, 8 and 16 seconds follow requests 1
        // to 4, and the fifth is the last.
        co_await engine::WaitForSecondsRealtime(_options.FirstRetryDelaySeconds *
                                                std::pow(2.0f, static_cast<float>(request - 1)));
    }
}

void FerrowServiceManager::SendEvent(const std::string& eventId) {
    if (!Enabled()) {
        LogTrackingOffOnce();
        return;
    }
    StartRoutine(SendEventRoutine(eventId));
}

// eventId is taken by value because the routine outlives the call to SendEvent; a reference could
// dangle after the first wait.
engine::Routine FerrowServiceManager::SendEventRoutine(std::string eventId) {
    auto pending = _http->Get(_eventUri + Query() + "&event=" + eventId, _options.Http);
    co_await engine::WaitForRequest(pending);
    const engine::HttpResult& result = pending->Result();
    if (Failed(result))
        engine::Log::Error("Ferrow event sending is fault: {}. EventId: {}", ErrorText(result), eventId);
    else
        engine::Log::Info("Ferrow event sended. EventId: {}", eventId);
}

}  // namespace services
