#pragma once
// The persistent key-value store of strings and integers. Writes are kept in memory until
// flush(), which makes them durable.

#include <string>

namespace vek {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // A key holds one value; one set as an integer reads as its decimal text, one set as text
    // reads as an integer when the whole text is one.
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue = 0) const = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;

    // Make every write so far durable. False when that failed (the values stay in memory and
    // the next flush tries again).
    virtual bool flush() = 0;
};

}  // namespace vek
