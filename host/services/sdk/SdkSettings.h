#pragma once
// What the device and the build tell the logic through the SDK bridge.

#include <map>
#include <string>

namespace vek {

struct SdkSettings {
    std::string appVersion = "1.0.0";
    std::string deviceId;
    std::string imsi;          // subscriber id
    std::string sysName = "Linux";
    int screenWidth = 960;
    int screenHeight = 640;
    bool isThirdPlat = false;  // logins go through a channel SDK
    std::map<std::string, std::string> metaData;  // app metadata ("PHP_ORDER_URL", "PHP_NOTIFY_URL")
};

}  // namespace vek
