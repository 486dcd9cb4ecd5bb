#pragma once
// Key-value store for tests: values in memory, flushes counted.

#include <map>
#include <string>

#include "host/services/store/KeyValueStore.h"
#include "host/services/store/StoredValue.h"

namespace vek {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool flush() override;

    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    int flushCount() const { return flushCount_; }
    // Writes since the last flush (0 when everything written has been flushed).
    int unflushedWrites() const { return unflushedWrites_; }
    // Makes the next flushes fail (they are still counted).
    void setFlushFails(bool fails) { flushFails_ = fails; }

private:
    std::map<std::string, StoredValue> values_;
    int flushCount_ = 0;
    int unflushedWrites_ = 0;
    bool flushFails_ = false;
};

}  // namespace vek
