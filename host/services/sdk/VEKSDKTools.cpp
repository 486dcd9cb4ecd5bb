#include "host/services/sdk/VEKSDKTools.h"

#include "host/base/Log.h"
#include "host/services/crypto/Md5.h"

namespace vek {

std::string VEKSDKTools::getMetaData(const std::string& key) const {
    auto it = settings_.metaData.find(key);
    return it == settings_.metaData.end() ? std::string() : it->second;
}

std::string VEKSDKTools::md5(const std::string& text) const { return md5Hex(text); }

void VEKSDKTools::InvokeVoidMethod(const std::string& name, const std::string& jsonArgsText) {
    // The arguments may carry payment or account data: only the name is logged.
    logInfo("sdk: call " + name);
    calls_.push_back(SdkCall{name, jsonArgsText});
    unanswered_.push_back(SdkCall{name, jsonArgsText});
}

void VEKSDKTools::poll() {
    std::vector<SdkCall> batch;
    batch.swap(unanswered_);
    // A copy: the handler may replace itself while it runs.
    const AnswerHandler handler = answerHandler_;
    if (!handler) return;
    for (SdkCall& call : batch) handler(std::move(call.name), std::move(call.args));
}

}  // namespace vek
