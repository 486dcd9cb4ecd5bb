/*
 * Holds the secrets in a map in memory and in one sealed file on disk. The first get, set or erase
 * loads the key, creating it if absent, and then opens the data file; later calls work from the
 * map. A change is made on a copy, sealed and written, and the copy becomes the map only when the
 * write succeeded. There is no lock, so calls must not overlap. Buffers that held secrets are
 * wiped before they are released.
 */
#include "host/services/store/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

#include "host/base/Log.h"
#include "host/services/crypto/AesGcm.h"
#include "host/services/crypto/SecureRandom.h"
#include "host/services/store/AtomicFile.h"
#include "host/services/store/StoragePaths.h"

namespace vek {

namespace {

// Leads the data file and is bound into its seal, so another file format cannot pass for it.
constexpr std::string_view kMagic = "VEKCRED1";
constexpr size_t kMaxDataBytes = 1024 * 1024;

// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is about to be
// freed.
void cleanse(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

// The highest byte goes first: 300 is written as 00 00 01 2C.
void appendLength(std::string& out, size_t length) {
    const auto value = static_cast<uint32_t>(length);
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// Needs at <= in.size(), or the subtraction wraps. True means that `length` bytes really follow,
// so the caller can take them and move on without another check.
bool readLength(std::string_view in, size_t& at, size_t& length) {
    if (in.size() - at < 4) return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(in[at++]);
    length = value;
    return in.size() - at >= length;
}

// Each entry: name length, name, secret length, secret (lengths as 4 bytes, big-endian).
std::string encode(const std::map<std::string, std::string>& secrets) {
    // The name "pw" with the secret "abc" takes 4 + 2 + 4 + 3 = 13 bytes. An empty map gives empty
    // text, which decode() accepts as no entries.
    std::string out;
    for (const auto& [name, secret] : secrets) {
        appendLength(out, name.size());
        out += name;
        appendLength(out, secret.size());
        out += secret;
    }
    return out;
}

// On false the map may already hold entries read before the damage; the caller has to wipe them.
bool decode(std::string_view in, std::map<std::string, std::string>& secrets) {
    size_t at = 0;
    while (at < in.size()) {
        size_t length = 0;
        if (!readLength(in, at, length)) return false;
        std::string name(in.substr(at, length));
        at += length;
        if (!readLength(in, at, length)) return false;
        secrets[std::move(name)] = std::string(in.substr(at, length));
        at += length;
    }
    return true;
}

// Only a view: the key must outlive it. The size is given explicitly because key bytes may be
// zero.
std::string_view keyView(const std::array<unsigned char, 32>& key) {
    return std::string_view(reinterpret_cast<const char*>(key.data()), key.size());
}

}  // namespace

std::filesystem::path FileCredentialStore::defaultDataPath() { return configDirectory() / "credentials.bin"; }

std::filesystem::path FileCredentialStore::defaultKeyPath() { return dataDirectory() / "credential.key"; }

// No file is touched here; loading waits for the first use, so setOwnerForTest can still take
// effect.
FileCredentialStore::FileCredentialStore(std::filesystem::path dataFile, std::filesystem::path keyFile)
    : dataPath_(std::move(dataFile)), keyPath_(std::move(keyFile)), ownerId_(::geteuid()) {}

FileCredentialStore::~FileCredentialStore() {
    OPENSSL_cleanse(key_.data(), key_.size());
    for (auto& [name, secret] : secrets_) cleanse(secret);
}

// key_ is filled only once the key file is written, so nothing gets sealed under a key that was
// never saved.
bool FileCredentialStore::createKey() {
    std::optional<std::string> fresh = secureRandomBytes(key_.size());
    if (!fresh) {
        logError("credentials: no random source for a new key");
        return false;
    }
    std::string error;
    const bool written = writeFileAtomically(keyPath_, *fresh, 0600, &error);
    if (written) std::memcpy(key_.data(), fresh->data(), key_.size());
    cleanse(*fresh);
    if (!written) {
        logError("credentials: cannot create the key file: " + error);
        return false;
    }
    logInfo("credentials: created a new key at " + keyPath_.string());
    return true;
}

bool FileCredentialStore::refuseKey(const std::string& why) {
    // Said once per store; every later use is refused the same way.
    if (!keyRefused_) logError("credentials: the key file " + keyPath_.string() + " " + why + "; no password is sealed or opened with it");
    keyRefused_ = true;
    return false;
}

// True means key_ holds all 32 bytes. An absent or non-regular file leads to a new key, a refused
// one stays refused for the life of the store, and other read errors can be tried again.
bool FileCredentialStore::loadKey() {
    if (keyRefused_) return false;
    const int fd = openRegularForReading(keyPath_, O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return createKey();
        if (errno == EINVAL) {
            logWarn("credentials: the key file " + keyPath_.string() + " is not a regular file; treated as absent");
            return createKey();
        }
        logError("credentials: cannot open the key file " + keyPath_.string() + ": " + std::strerror(errno));
        return false;
    }
    // Owner, mode and size are taken from the open descriptor, so they describe the very file that
    // is read below even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        logError("credentials: cannot read the key file " + keyPath_.string());
        return false;
    }
    if (info.st_uid != ownerId_) {
        ::close(fd);
        return refuseKey("belongs to another user");
    }
    // 077 covers the group and other bits: 0640 leaves 040 and is narrowed to 0600, while 0600
    // leaves 0 and passes.
    if ((info.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) != 0) {
            ::close(fd);
            return refuseKey("is open to other users and cannot be restricted");
        }
        logWarn("credentials: the key file " + keyPath_.string() + " was readable by others; restricted it");
    }
    // A key of another length cannot be used. It is moved to "<key file>.corrupt" and a new one
    // made; data sealed under the old key then fails authentication and reads as absent.
    if (info.st_size != static_cast<off_t>(key_.size())) {
        ::close(fd);
        std::filesystem::path aside = keyPath_;
        aside += ".corrupt";
        std::error_code code;
        std::filesystem::rename(keyPath_, aside, code);
        logWarn("credentials: the key file " + keyPath_.string() + " has the wrong size; replacing it");
        return createKey();
    }
    size_t done = 0;
    while (done < key_.size()) {
        const ssize_t got = ::read(fd, key_.data() + done, key_.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for example cut short after fstat; the count check
        // below catches that and real errors alike.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done != key_.size()) {
        logError("credentials: cannot read the key file " + keyPath_.string());
        return false;
    }
    return true;
}

bool FileCredentialStore::ensureLoaded() {
    if (loaded_) return true;
    // A key that cannot be read now is tried again at the next call.
    if (!loadKey()) return false;
    // Set before the data file is read: from here on a missing or damaged file means an empty
    // store, not a failure, and it is not read again.
    loaded_ = true;

    FileReadResult read = readWholeFile(dataPath_, kMaxDataBytes);
    if (read.status == FileReadResult::Status::Missing) return true;
    if (read.status != FileReadResult::Status::Ok) {
        logWarn("credentials: " + read.error + "; no stored secrets");
        return true;
    }
    const std::string_view bytes = read.bytes;
    std::optional<std::string> plain;
    // substr() shortens itself to what is there, so a file smaller than the marker just compares
    // unequal.
    if (bytes.substr(0, kMagic.size()) == kMagic) {
        plain = openAesGcm(keyView(key_), bytes.substr(kMagic.size()), kMagic);
    }
    std::map<std::string, std::string> secrets;
    // Decoding goes into a local map, so secrets_ receives either every entry or none.
    if (!plain || !decode(*plain, secrets)) {
        logWarn("credentials: " + dataPath_.string() + " failed its integrity check; no stored secrets");
        for (auto& [name, secret] : secrets) cleanse(secret);
    } else {
        secrets_ = std::move(secrets);
    }
    if (plain) cleanse(*plain);
    return true;
}

// Takes the set to write as an argument so that callers can try a new one before adopting it. The
// key must already be loaded.
bool FileCredentialStore::save(const std::map<std::string, std::string>& secrets) {
    std::string plain = encode(secrets);
    std::optional<std::string> sealed = sealAesGcm(keyView(key_), plain, kMagic);
    cleanse(plain);
    if (!sealed) {
        logError("credentials: encryption failed; nothing was stored");
        return false;
    }
    std::string file(kMagic);
    file += *sealed;
    std::string error;
    const bool written = writeFileAtomically(dataPath_, file, 0600, &error);
    if (!written) logError("credentials: cannot write " + dataPath_.string() + ": " + error);
    return written;
}

std::optional<std::string> FileCredentialStore::get(const std::string& name) {
    if (!ensureLoaded()) return std::nullopt;
    auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    // The caller gets its own copy, which this class does not wipe.
    return it->second;
}

bool FileCredentialStore::set(const std::string& name, const std::string& secret) {
    if (!ensureLoaded()) return false;
    // Working on a copy keeps secrets_ unchanged if saving fails, so get() goes on returning the
    // old value.
    std::map<std::string, std::string> next = secrets_;
    next[name] = secret;
    const bool saved = save(next);
    if (saved) {
        // Wiped before the move, which releases the old strings with their contents still in
        // memory.
        for (auto& [oldName, oldSecret] : secrets_) cleanse(oldSecret);
        secrets_ = std::move(next);
    } else {
        for (auto& [newName, newSecret] : next) cleanse(newSecret);
    }
    return saved;
}

bool FileCredentialStore::erase(const std::string& name) {
    if (!ensureLoaded()) return false;
    // An absent name already meets the promise, so nothing is sealed or written.
    if (secrets_.count(name) == 0) return true;
    std::map<std::string, std::string> next = secrets_;
    next.erase(name);
    const bool saved = save(next);
    if (saved) {
        for (auto& [oldName, oldSecret] : secrets_) cleanse(oldSecret);
        secrets_ = std::move(next);
    } else {
        for (auto& [newName, newSecret] : next) cleanse(newSecret);
    }
    return saved;
}

}  // namespace vek
