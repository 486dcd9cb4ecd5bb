#pragma once
// Credential store for tests: secrets in memory.

#include <map>
#include <string>

#include "host/services/store/CredentialStore.h"

namespace vek {

class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

    int writeCount() const { return writeCount_; }
    // Makes the next writes fail.
    void setWritesFail(bool fail) { writesFail_ = fail; }

private:
    std::map<std::string, std::string> secrets_;
    int writeCount_ = 0;
    bool writesFail_ = false;
};

}  // namespace vek
