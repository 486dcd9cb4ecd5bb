#pragma once
// The SDK bridge: device and build facts from settings, and the channel-SDK calls. There is no
// channel SDK in this host: calls are recorded, and an answer handler (a scripted SDK in tests)
// receives each one at the next poll(), never from inside InvokeVoidMethod, so the caller is
// not re-entered.

#include <functional>
#include <string>
#include <vector>

#include "host/services/sdk/SdkSettings.h"

namespace vek {

struct SdkCall {
    std::string name;
    std::string args;  // JSON text as the caller gave it
};

class VEKSDKTools {
public:
    using AnswerHandler = std::function<void(std::string name, std::string args)>;

    VEKSDKTools() = default;
    explicit VEKSDKTools(SdkSettings settings) : settings_(std::move(settings)) {}

    void configure(SdkSettings settings) { settings_ = std::move(settings); }
    const SdkSettings& settings() const { return settings_; }

    // Device and build.
    std::string GetAppVersion() const { return settings_.appVersion; }
    std::string GetDeviceId() const { return settings_.deviceId; }
    std::string GetImsi() const { return settings_.imsi; }
    std::string getSysName() const { return settings_.sysName; }
    int getScreenSizeWidth() const { return settings_.screenWidth; }
    int getScreenSizeHeight() const { return settings_.screenHeight; }
    bool getIsThirdPlat() const { return settings_.isThirdPlat; }
    // The app metadata value, "" when the key is not configured.
    std::string getMetaData(const std::string& key) const;
    // Lower-case hex MD5 of `text`.
    std::string md5(const std::string& text) const;

    // Channel-SDK calls ("SDK_LOGIN", "TO_USER_CENTER", "SDK_PAY").
    void InvokeVoidMethod(const std::string& name, const std::string& jsonArgsText);
    const std::vector<SdkCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void setAnswerHandler(AnswerHandler handler) { answerHandler_ = std::move(handler); }
    // Hands the calls made since the last poll to the answer handler, in order (without a
    // handler they are only recorded). Calls made by the handler itself wait for the next poll.
    void poll();

private:
    SdkSettings settings_;
    std::vector<SdkCall> calls_;
    std::vector<SdkCall> unanswered_;
    AnswerHandler answerHandler_;
};

}  // namespace vek
