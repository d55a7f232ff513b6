#pragma once

#include <string>

namespace services {

// The device's unique identifier as the program reports it.
class IDeviceIdSource {
public:
    virtual ~IDeviceIdSource() = default;
    virtual std::string DeviceUniqueIdentifier() = 0;
};

// The desktop's identifier: a random id made once per installation and kept in the stored
// settings. It never comes from hardware, so it says nothing about the machine and goes away
// with the settings.
class InstallationDeviceId : public IDeviceIdSource {
public:
    std::string DeviceUniqueIdentifier() override;
    // 32 lowercase hexadecimal digits from the system's random source.
    static std::string NewId();
};

// The platform's advertising-id service. Any failure may be reported by throwing.
class IAdvertisingIdService {
public:
    virtual ~IAdvertisingIdService() = default;
    virtual std::string AdvertisingId() = 0;
};

// Desktops have no advertising identifier.
class NoAdvertisingIdService : public IAdvertisingIdService {
public:
    std::string AdvertisingId() override { return {}; }
};

}  // namespace services
