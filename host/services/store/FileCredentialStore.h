#pragma once
// The program's credential store: every secret in one file sealed with AES-256-GCM under a
// 32-byte key that lives in its own file (mode 0600) in another folder. Each write seals the
// whole set again with a fresh nonce. Data that fails authentication reads as absent.
// A key file that belongs to another user, or is open to others and cannot be restricted, is
// refused (said once in the log): nothing is sealed or opened and every write fails. A FIFO or
// other non-regular file in place of either file is never opened for reading: it reads as absent.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <sys/types.h>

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

    // Test seam: the user the key file must belong to (the effective user by default).
    void setOwnerForTest(uid_t owner) { ownerId_ = owner; }

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name) override;

private:
    bool ensureLoaded();
    bool loadKey();
    bool createKey();
    bool refuseKey(const std::string& why);
    bool save(const std::map<std::string, std::string>& secrets);

    std::filesystem::path dataPath_;
    std::filesystem::path keyPath_;
    uid_t ownerId_;
    bool keyRefused_ = false;
    std::array<unsigned char, 32> key_{};
    bool loaded_ = false;
    std::map<std::string, std::string> secrets_;
};

}  // namespace vek
