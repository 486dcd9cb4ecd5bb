#pragma once
// The program's key-value store: one JSON object in a file, read at construction and
// rewritten whole, atomically, by flush(). A missing or corrupt file starts the store empty
// (a corrupt one is kept aside as "<name>.corrupt").

#include <filesystem>
#include <functional>
#include <map>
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

    const std::filesystem::path& path() const { return path_; }

    // Test seam: runs inside flush() once the temporary file is complete, before it replaces
    // the file; returning false stops the flush there, as a crash would.
    void setBeforeReplaceHook(std::function<bool()> hook) { beforeReplace_ = std::move(hook); }

private:
    void load();
    void setAside(const char* why);

    std::filesystem::path path_;
    std::map<std::string, StoredValue> values_;
    std::function<bool()> beforeReplace_;
};

}  // namespace vek
