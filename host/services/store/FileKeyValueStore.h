#pragma once
// The program's key-value store: one JSON object in a file, read at construction and
// rewritten whole, atomically, by flush(). A missing file, or a FIFO or other non-regular file
// in its place, starts the store empty; so does a corrupt, oversized or unreadable file, which
// is first kept aside as "<name>.corrupt". A file that can be neither read nor kept aside is
// never overwritten: flush() then fails. Keys and values are bounded (StoredValue.h).

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "host/services/store/KeyValueStore.h"
#include "host/services/store/StoredValue.h"

namespace vek {

class FileKeyValueStore final : public KeyValueStore {
public:
    // "settings.json" in the user's config folder (StoragePaths.h).
    static std::filesystem::path defaultPath();

    explicit FileKeyValueStore(std::filesystem::path file = defaultPath());

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool flush() override;
    // flush() from another thread than the one that uses the store (the program's stop
    // watchdog): false when the store stayed busy for `wait`. Every call is serialised.
    bool flushWaitingAtMost(std::chrono::milliseconds wait);

    const std::filesystem::path& path() const { return path_; }

    // Test seam: runs inside flush() once the temporary file is complete, before it replaces
    // the file; returning false stops the flush there, as a crash would.
    void setBeforeReplaceHook(std::function<bool()> hook) { beforeReplace_ = std::move(hook); }

private:
    void load();
    void setAside(const char* why);
    bool flushLocked(bool report);

    std::filesystem::path path_;
    std::map<std::string, StoredValue> values_;
    std::function<bool()> beforeReplace_;
    bool keepFile_ = false;
    mutable std::timed_mutex mutex_;
};

}  // namespace vek
