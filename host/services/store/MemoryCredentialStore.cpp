/*
 * Keeps secrets in a map and counts each attempted write or erase before the failure switch is
 * looked at, so refused attempts show in the count too.
 */
#include "host/services/store/MemoryCredentialStore.h"

namespace vek {

std::optional<std::string> MemoryCredentialStore::get(const std::string& name) {
    auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::set(const std::string& name, const std::string& secret) {
    ++writeCount_;
    if (writesFail_) return false;
    secrets_[name] = secret;
    return true;
}

bool MemoryCredentialStore::erase(const std::string& name) {
    ++writeCount_;
    if (writesFail_) return false;
    // Erasing a name that is not held still gives true.
    secrets_.erase(name);
    return true;
}

}  // namespace vek
