/*
 * Holds values in a map under the limits of acceptStoredEntry. Each accepted set raises the
 * unflushed count, which a successful flush returns to zero.
 */
#include "host/services/store/MemoryKeyValueStore.h"

namespace vek {

std::string MemoryKeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : storedText(it->second);
}

void MemoryKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    // A refused entry leaves the old value and the count untouched.
    if (!acceptStoredEntry(values_, key, value.size())) return;
    values_[key] = value;
    ++unflushedWrites_;
}

int MemoryKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : storedInteger(it->second, defaultValue);
}

void MemoryKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    // An integer has no text to measure, so 0 bytes leaves just the key checks.
    if (!acceptStoredEntry(values_, key, 0)) return;
    values_[key] = value;
    ++unflushedWrites_;
}

bool MemoryKeyValueStore::flush() {
    ++flushCount_;
    if (flushFails_) return false;
    unflushedWrites_ = 0;
    return true;
}

}  // namespace vek
