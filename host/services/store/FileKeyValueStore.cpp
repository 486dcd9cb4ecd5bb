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

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file) : path_(std::move(file)) { load(); }

void FileKeyValueStore::setAside(const char* why) {
    std::filesystem::path aside = path_;
    aside += ".corrupt";
    std::error_code code;
    std::filesystem::rename(path_, aside, code);
    if (code) {
        logWarn("settings: " + path_.string() + " " + why + "; starting empty (could not keep it aside: " +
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
    if (read.status == FileReadResult::Status::Failed) {
        // Unreadable is not corrupt: leave the file alone, a later flush replaces it.
        logWarn("settings: " + read.error + "; starting empty");
        return;
    }
    Json::Value root;
    bool parsed = false;
    try {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        parsed = reader->parse(read.bytes.data(), read.bytes.data() + read.bytes.size(), &root, &errors);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed || !root.isObject()) {
        setAside("is not a settings file");
        return;
    }
    size_t skipped = 0;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it.name();
        if (it->isString()) {
            values_[key] = it->asString();
        } else if (it->isInt()) {
            values_[key] = it->asInt();
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        logWarn("settings: " + std::to_string(skipped) + " entries of an unknown kind in " + path_.string() +
                " were ignored");
    }
}

std::string FileKeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : storedText(it->second);
}

void FileKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
}

int FileKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : storedInteger(it->second, defaultValue);
}

void FileKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
}

bool FileKeyValueStore::flush() {
    std::string text;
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
        logError("settings: could not encode the settings");
        return false;
    }
    std::string error;
    if (!writeFileAtomically(path_, text, 0600, &error, beforeReplace_)) {
        logError("settings: flush failed: " + error);
        return false;
    }
    return true;
}

}  // namespace vek
