#pragma once
// The protected store of secrets (the remembered password). Values are held encrypted at
// rest and never logged.

#include <optional>
#include <string>

namespace vek {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under `name`; none when absent or unreadable.
    virtual std::optional<std::string> get(const std::string& name) = 0;
    // Store or replace; false when it could not be kept (the old value then stays).
    virtual bool set(const std::string& name, const std::string& secret) = 0;
    // Forget; true when `name` is no longer stored.
    virtual bool erase(const std::string& name) = 0;
};

}  // namespace vek
