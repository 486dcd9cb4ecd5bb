/*
 * Checks that the file store keeps secrets across restarts, sealed in one file under a key held in
 * another, and how it behaves when either file is damaged, replaced, or owned by someone else. A
 * restart is played by opening another store on the same two paths, so the files alone carry the
 * state over. The fixture supplies a temporary folder and a Runtime, whose log is searched both
 * for expected warnings and for pieces of the password. A short test of the in-memory store closes
 * the set.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/services/store/FileCredentialStore.h"
#include "host/services/store/MemoryCredentialStore.h"

namespace vek {
namespace {

// A file that cannot be opened reads as an empty string, so a test that depends on real contents
// has to check for that first.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole contents. The parent folder must exist, since the stream creates the file but
// no folders.
void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

unsigned modeOf(const std::filesystem::path& path) {
    // The mask leaves the permission bits, at most 0777, so 0xFFFF after a failed stat can match
    // no expected mode.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xFFFF;
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    // Data and key go into separate folders, neither of which exists at the start; the first save
    // has to create them.
    std::filesystem::path dataFile() const { return folder.path() / "config" / "vek" / "credentials.bin"; }
    std::filesystem::path keyFile() const { return folder.path() / "data" / "vek" / "credential.key"; }
    // A new store knows only what the files hold, so each call also stands for a restart.
    FileCredentialStore open() const { return FileCredentialStore(dataFile(), keyFile()); }

    void expectNoLogLineHas(const std::string& secret) const {
        for (const LogLine& line : rt().get<Log>().lines()) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }

    Runtime runtime;
    servicetest::TempFolder folder;
    // Mixes punctuation and non-ASCII text. The tests search for its start, "Pa55", so that even a
    // partial leak would be found.
    const std::string password = "Pa55-word!少林";
};

TEST_F(FileCredentialStoreTest, SecretSurvivesARestartAndIsNotInTheDataFile) {
    {
        FileCredentialStore store = open();
        // An absent name gives nullopt, which stays distinct from a stored empty string.
        EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);
        EXPECT_TRUE(store.set("LOGIN_PASSWORD", password));
        EXPECT_EQ(store.get("LOGIN_PASSWORD"), password);
    }
    FileCredentialStore reopened = open();
    EXPECT_EQ(reopened.get("LOGIN_PASSWORD"), password);

    const std::string data = readAll(dataFile());
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.find(password), std::string::npos);
    EXPECT_EQ(data.find("Pa55"), std::string::npos);
    // The name is sealed along with the value, so the file does not show which entries it has.
    EXPECT_EQ(data.find("LOGIN_PASSWORD"), std::string::npos);
    expectNoLogLineHas("Pa55");
}

TEST_F(FileCredentialStoreTest, KeyIsPrivateAndApartFromTheData) {
    FileCredentialStore store = open();
    ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    EXPECT_EQ(std::filesystem::file_size(keyFile()), 32u);
    // 0600 lets the owner read and write and gives nobody else access.
    EXPECT_EQ(modeOf(keyFile()), 0600u);
    EXPECT_EQ(modeOf(dataFile()), 0600u);
    EXPECT_NE(keyFile().parent_path(), dataFile().parent_path());
    EXPECT_EQ(readAll(dataFile()).find(readAll(keyFile())), std::string::npos);
}

TEST_F(FileCredentialStoreTest, EveryWriteUsesAFreshNonce) {
    FileCredentialStore store = open();
    ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    const std::string first = readAll(dataFile());
    ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    const std::string second = readAll(dataFile());
    // Name and value are the same in both writes, so the length stays equal and the difference in
    // bytes comes from the sealing itself.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
}

TEST_F(FileCredentialStoreTest, TamperedDataReadsAsAbsentWithAWarning) {
    {
        FileCredentialStore store = open();
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
        ASSERT_TRUE(store.set("other", "x"));
    }
    const std::string original = readAll(dataFile());
    // Flip one byte at a time: magic, nonce, ciphertext and tag alike.
    for (size_t at : {size_t{0}, size_t{10}, original.size() / 2, original.size() - 1}) {
        // Each round starts from the original bytes, so the damage does not add up. XOR with 0x01
        // turns one bit over and therefore always changes the byte.
        std::string tampered = original;
        tampered[at] = static_cast<char>(tampered[at] ^ 0x01);
        writeAll(dataFile(), tampered);
        // Without clearing, the warning from the round before would satisfy the check below.
        rt().get<Log>().clear();
        FileCredentialStore store = open();
        EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt) << at;
        EXPECT_TRUE(rt().get<Log>().contains("integrity")) << at;
    }
    // A file cut down to 20 bytes must read as absent too, not only one of full length with a
    // changed byte.
    writeAll(dataFile(), original.substr(0, 20));
    EXPECT_EQ(open().get("LOGIN_PASSWORD"), std::nullopt);
    expectNoLogLineHas("Pa55");

    // A new secret replaces the unreadable file.
    FileCredentialStore store = open();
    ASSERT_TRUE(store.set("LOGIN_PASSWORD", "fresh"));
    EXPECT_EQ(open().get("LOGIN_PASSWORD"), "fresh");
}

TEST_F(FileCredentialStoreTest, AnotherKeyCannotReadTheData) {
    {
        FileCredentialStore store = open();
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    }
    // The data file stays, sealed under the key just deleted. The next read makes a new key, which
    // cannot open it, and so reports the secret as absent.
    std::filesystem::remove(keyFile());
    EXPECT_EQ(open().get("LOGIN_PASSWORD"), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(keyFile()), 32u);  // a new key was made
}

TEST_F(FileCredentialStoreTest, LooseKeyPermissionsAreRestricted) {
    {
        FileCredentialStore store = open();
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    }
    // 0644 lets group and others read the key. The store still uses it, and narrows the mode to
    // 0600 while opening or reading.
    ASSERT_EQ(::chmod(keyFile().c_str(), 0644), 0);
    EXPECT_EQ(open().get("LOGIN_PASSWORD"), password);
    EXPECT_EQ(modeOf(keyFile()), 0600u);
}

TEST_F(FileCredentialStoreTest, EraseForgetsOnlyThatName) {
    {
        FileCredentialStore store = open();
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
        // Kept to show that erasing one name leaves the other, and that an empty value comes back
        // as "" and not as nullopt.
        ASSERT_TRUE(store.set("empty", ""));
        EXPECT_TRUE(store.erase("LOGIN_PASSWORD"));
        // Erasing a name that was not stored counts as success, since the wanted state already
        // holds.
        EXPECT_TRUE(store.erase("never-stored"));
    }
    FileCredentialStore reopened = open();
    EXPECT_EQ(reopened.get("LOGIN_PASSWORD"), std::nullopt);
    EXPECT_EQ(reopened.get("empty"), "");
}

TEST_F(FileCredentialStoreTest, UnwritableLocationFailsWithoutLosingTheOldValue) {
    // A regular file stands where a folder is needed. That stops the write even when the tests run
    // as root, whom permission bits would not hold back.
    writeAll(folder.path() / "blocker", "x");
    FileCredentialStore store(folder.path() / "blocker" / "credentials.bin", keyFile());
    EXPECT_FALSE(store.set("LOGIN_PASSWORD", password));
    // The refused value must not linger in memory either, where a caller would take it for saved.
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);
    expectNoLogLineHas("Pa55");
}

TEST_F(FileCredentialStoreTest, AKeyOfAnotherUserIsRefusedOnceAndNothingIsSealed) {
    {
        FileCredentialStore store = open();
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    }
    const std::string sealed = readAll(dataFile());
    FileCredentialStore store = open();
    // Changes the owner the store expects instead of the file's real owner, as giving a file to
    // another user needs privileges.
    store.setOwnerForTest(::geteuid() + 1);
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);
    EXPECT_FALSE(store.set("LOGIN_PASSWORD", "changed"));
    EXPECT_FALSE(store.erase("LOGIN_PASSWORD"));
    // After the refused read, write and erase, the data file is still the same byte for byte.
    EXPECT_EQ(readAll(dataFile()), sealed);
    size_t said = 0;
    // Each comparison adds 0 or 1, so `said` counts the matching lines: three refused calls may
    // produce one message in total.
    for (const LogLine& line : rt().get<Log>().lines()) said += line.text.find("belongs to another user") != std::string::npos;
    EXPECT_EQ(said, 1u);
    expectNoLogLineHas("Pa55");
}

TEST_F(FileCredentialStoreTest, AFifoInPlaceOfEitherFileIsNeverWaitedOn) {
    std::filesystem::create_directories(keyFile().parent_path());
    std::filesystem::create_directories(dataFile().parent_path());
    // Opening a FIFO for reading normally waits until a writer opens it, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(keyFile().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dataFile().c_str(), 0600), 0);
    {
        FileCredentialStore store = open();
        EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);  // would block on the FIFO
        EXPECT_TRUE(rt().get<Log>().contains("not a regular file"));
        // Treated as absent: a new key, and the secret saved in a regular file.
        ASSERT_TRUE(store.set("LOGIN_PASSWORD", password));
    }
    // The FIFO at the key's path has given way to a regular file, so the next store can read the
    // key back.
    EXPECT_TRUE(std::filesystem::is_regular_file(keyFile()));
    EXPECT_EQ(open().get("LOGIN_PASSWORD"), password);
}

TEST(MemoryCredentialStore, KeepsAndForgets) {
    MemoryCredentialStore store;
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);
    EXPECT_TRUE(store.set("LOGIN_PASSWORD", "secret"));
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), "secret");
    // Shows that a failed write leaves the earlier value in place.
    store.setWritesFail(true);
    EXPECT_FALSE(store.set("LOGIN_PASSWORD", "other"));
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), "secret");
    store.setWritesFail(false);
    EXPECT_TRUE(store.erase("LOGIN_PASSWORD"));
    EXPECT_EQ(store.get("LOGIN_PASSWORD"), std::nullopt);
}

}  // namespace
}  // namespace vek
