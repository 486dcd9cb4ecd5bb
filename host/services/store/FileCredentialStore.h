#pragma once
// The program's credential store: every secret in one file sealed with AES-256-GCM under a
// 32-byte key that lives in its own file (mode 0600) in another folder. Each write seals the
// whole set again with a fresh nonce. Data that fails authentication reads as absent.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/services/store/CredentialStore.h"

namespace vek {

class FileCredentialStore final : public CredentialStore {
public:
    // "credentials.bin" in the user's config folder; "credential.key" in the user's data folder.
    static std::filesystem::path defaultDataPath();
    static std::filesystem::path defaultKeyPath();

    FileCredentialStore(std::filesystem::path dataFile = defaultDataPath(),
                        std::filesystem::path keyFile = defaultKeyPath());
    ~FileCredentialStore() override;
    FileCredentialStore(const FileCredentialStore&) = delete;
    FileCredentialStore& operator=(const FileCredentialStore&) = delete;

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

private:
    bool ensureLoaded();
    bool loadKey();
    bool createKey();
    bool save(const std::map<std::string, std::string>& secrets);

    std::filesystem::path dataPath_;
    std::filesystem::path keyPath_;
    std::array<unsigned char, 32> key_{};
    bool loaded_ = false;
    std::map<std::string, std::string> secrets_;
};

}  // namespace vek
