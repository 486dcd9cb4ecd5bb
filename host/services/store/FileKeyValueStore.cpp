/*
 * Keeps settings, each a string or an integer, in memory and stores them as one JSON object. The
 * constructor loads the file; setters change only the map, and nothing reaches the disk until one
 * of the two flush methods runs. Getters, setters and flushes share one timed mutex. A file that
 * cannot be used is moved aside, and if even that fails, keepFile_ blocks saving for the life of
 * the store.
 */
#include "host/services/store/FileKeyValueStore.h"

#include <json/json.h>

#include <exception>
#include <memory>
#include <system_error>

#include "host/base/Log.h"
#include "host/services/store/AtomicFile.h"
#include "host/services/store/StoragePaths.h"

namespace vek {

namespace {

constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

}  // namespace

std::filesystem::path FileKeyValueStore::defaultPath() { return configDirectory() / "settings.json"; }

// Loading takes no lock, as no other thread can know the object before its constructor ends.
FileKeyValueStore::FileKeyValueStore(std::filesystem::path file) : path_(std::move(file)) { load(); }

// "settings.json" becomes "settings.json.corrupt", replacing an earlier file of that name. After a
// successful move saving works as usual, since the path is free again.
void FileKeyValueStore::setAside(const char* why) {
    std::filesystem::path aside = path_;
    aside += ".corrupt";
    std::error_code code;
    std::filesystem::rename(path_, aside, code);
    if (code) {
        // What could not be read nor moved is never overwritten.
        keepFile_ = true;
        logError("settings: " + path_.string() + " " + why + "; starting empty and saving nothing (could not keep it aside: " +
                 code.message() + ")");
    } else {
        logWarn("settings: " + path_.string() + " " + why + "; starting empty, the old file is kept as " +
                aside.string());
    }
}

void FileKeyValueStore::load() {
    const FileReadResult read = readWholeFile(path_, kMaxFileBytes);
    if (read.status == FileReadResult::Status::Missing) {
        logWarn("settings: no file at " + path_.string() + "; starting empty");
        return;
    }
    // Unlike the cases below, this one is neither moved nor does it block later saves.
    if (read.status == FileReadResult::Status::NotRegular) {
        logWarn("settings: " + read.error + "; treated as absent");
        return;
    }
    if (read.status == FileReadResult::Status::TooLarge) {
        setAside("is larger than the settings limit");
        return;
    }
    if (read.status == FileReadResult::Status::Failed) {
        setAside("cannot be read");
        return;
    }
    Json::Value root;
    bool parsed = false;
    // The parser reports most errors by returning false but can also throw, for instance when
    // nesting goes too deep; both count as unparsed.
    try {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        parsed = reader->parse(read.bytes.data(), read.bytes.data() + read.bytes.size(), &root, &errors);
    } catch (const std::exception&) {
        parsed = false;
    }
    // Valid JSON is not enough: an array or a bare number has no keys to read.
    if (!parsed || !root.isObject()) {
        setAside("is not a settings file");
        return;
    }
    size_t skipped = 0;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it.name();
        // Entries are judged one by one, so a bad one does not cost the others. Booleans, null,
        // nested values, 1.5 and numbers beyond int such as 3000000000 are skipped, as is
        // everything after the map is full.
        if (it->isString() && key.size() <= kMaxStoredKeyBytes && it->asString().size() <= kMaxStoredValueBytes &&
            values_.size() < kMaxStoredKeys) {
            values_[key] = it->asString();
        } else if (it->isInt() && key.size() <= kMaxStoredKeyBytes && values_.size() < kMaxStoredKeys) {
            values_[key] = it->asInt();
        } else {
            ++skipped;
        }
    }
    // Skipped entries are not in the map, so the next successful flush writes a file without them.
    if (skipped > 0) {
        logWarn("settings: " + std::to_string(skipped) + " entries of an unknown kind or over the size limits in " + path_.string() +
                " were ignored");
    }
}

std::string FileKeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    auto it = values_.find(key);
    // The default stands in only for an absent key; an integer entry goes through storedText. The
    // result is a copy, valid after the lock is released.
    return it == values_.end() ? defaultValue : storedText(it->second);
}

void FileKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    // A refused entry leaves the map as it was, and the caller is not told.
    if (!acceptStoredEntry(values_, key, value.size())) return;
    values_[key] = value;
}

int FileKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : storedInteger(it->second, defaultValue);
}

void FileKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    // An integer has no text to measure, so its size is given as 0.
    if (!acceptStoredEntry(values_, key, 0)) return;
    values_[key] = value;
}

// The lock is held through the disk write, so getters and setters on other threads wait for it.
bool FileKeyValueStore::flush() {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    return flushLocked(true);
}

bool FileKeyValueStore::flushWaitingAtMost(std::chrono::milliseconds wait) {
    std::unique_lock<std::timed_mutex> lock(mutex_, std::defer_lock);
    // The limit covers only the wait for the mutex, not the write that follows. On timeout nothing
    // has been written.
    if (!lock.try_lock_for(wait)) return false;
    // The log belongs to the main thread: nothing is written to it from here.
    return flushLocked(false);
}

// The caller must hold mutex_. With `report` false the return value is the only sign of failure.
bool FileKeyValueStore::flushLocked(bool report) {
    if (keepFile_) {
        if (report) logError("settings: not saved, " + path_.string() + " could not be read and is left as it is");
        return false;
    }
    std::string text;
    // The whole text is built before the disk is touched, so an encoding error leaves the old file
    // intact.
    try {
        Json::Value root(Json::objectValue);
        for (const auto& [key, value] : values_) {
            if (const int* number = std::get_if<int>(&value)) {
                root[key] = *number;
            } else {
                root[key] = std::get<std::string>(value);
            }
        }
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "  ";
        builder["emitUTF8"] = true;
        text = Json::writeString(builder, root);
        text.push_back('\n');
    } catch (const std::exception&) {
        if (report) logError("settings: could not encode the settings");
        return false;
    }
    std::string error;
    // If beforeReplace_ is set and returns false, the flush fails and the target keeps its old
    // contents.
    if (!writeFileAtomically(path_, text, 0600, &error, beforeReplace_)) {
        if (report) logError("settings: flush failed: " + error);
        return false;
    }
    return true;
}

}  // namespace vek
