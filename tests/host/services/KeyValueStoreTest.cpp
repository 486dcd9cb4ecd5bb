/*
 * Checks how settings are stored: reading values across types, choosing folders, a store in memory
 * and one backed by a JSON file. The file store works on values in memory and puts them on disk at
 * flush(), by way of a temporary file that then replaces the real one. Tests therefore set values,
 * flush, and open another store on the same path to see what lasted. Others plant a corrupt,
 * oversized or special file first and check what the store reads, what it logs and what becomes of
 * the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/services/store/AtomicFile.h"
#include "host/services/store/FileKeyValueStore.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "host/services/store/StoragePaths.h"

namespace vek {
namespace {

// A missing file and an empty one both read as "".
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole contents; the parent folder must already exist.
void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool logHasWarning(const std::string& needle) {
    for (const LogLine& line : rt().get<Log>().lines()) {
        // The level counts as well as the text, so the same words logged at another level do not
        // pass.
        if (line.level == LogLevel::Warn && line.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

TEST(StoredValue, ReadsAcrossTypes) {
    // No row stores -7 itself, so an integer of -7 can only mean that the fallback was used.
    const struct {
        StoredValue value;
        std::string text;
        int integer;  // with fallback -7
    } cases[] = {
        {StoredValue{42}, "42", 42},
        {StoredValue{-3}, "-3", -3},
        {StoredValue{std::string("17")}, "17", 17},
        {StoredValue{std::string("-17")}, "-17", -17},
        {StoredValue{std::string("")}, "", -7},
        {StoredValue{std::string("12abc")}, "12abc", -7},
        {StoredValue{std::string(" 12")}, " 12", -7},
        {StoredValue{std::string("99999999999")}, "99999999999", -7},
    };
    // A text counts as an integer only if all of it is a number: empty text, trailing letters and
    // a leading space give the fallback. So does 99999999999, which does not fit a 32-bit int.
    for (const auto& c : cases) {
        EXPECT_EQ(storedText(c.value), c.text);
        EXPECT_EQ(storedInteger(c.value, -7), c.integer) << c.text;
    }
}

TEST(StoragePaths, FollowTheXdgRules) {
    // The first argument takes the place of the XDG variable and the second that of the home
    // folder; "vek" is appended in either case.
    EXPECT_EQ(configDirectoryFrom("/x/conf", "/home/u"), "/x/conf/vek");
    EXPECT_EQ(configDirectoryFrom(nullptr, "/home/u"), "/home/u/.config/vek");
    // An empty variable counts as unset, and a relative path is ignored, as the XDG rules ask;
    // both fall back to the home folder.
    EXPECT_EQ(configDirectoryFrom("", "/home/u"), "/home/u/.config/vek");
    EXPECT_EQ(configDirectoryFrom("relative/conf", "/home/u"), "/home/u/.config/vek");
    // With no home folder either, the path starts at the current folder.
    EXPECT_EQ(configDirectoryFrom(nullptr, nullptr), "./.config/vek");
    EXPECT_EQ(dataDirectoryFrom("/x/data", "/home/u"), "/x/data/vek");
    EXPECT_EQ(dataDirectoryFrom(nullptr, "/home/u"), "/home/u/.local/share/vek");
}

TEST(MemoryKeyValueStore, CountsFlushesAndUnflushedWrites) {
    MemoryKeyValueStore store;
    EXPECT_EQ(store.getStringForKey("LOGIN_USER", "none"), "none");
    store.setStringForKey("LOGIN_USER", "hero");
    store.setIntegerForKey("SHOW_PLAYER", 1);
    EXPECT_EQ(store.unflushedWrites(), 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.unflushedWrites(), 0);
    EXPECT_EQ(store.getStringForKey("LOGIN_USER"), "hero");
    EXPECT_EQ(store.getIntegerForKey("SHOW_PLAYER"), 1);

    store.setFlushFails(true);
    store.setStringForKey("last_game_plat_name", "");
    EXPECT_FALSE(store.flush());
    // A failed flush is counted too, while its write stays unflushed, so a caller can tell that
    // the value still has to be saved.
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_EQ(store.unflushedWrites(), 1);
}

class FileKeyValueStoreTest : public ::testing::Test {
protected:
    // Lies two folders deep in the temporary folder, and neither is made in advance. Tests that
    // plant a file create them first; elsewhere flush() has to.
    std::filesystem::path file() const { return folder.path() / "conf" / "vek" / "settings.json"; }

    Runtime runtime;
    servicetest::TempFolder folder;
};

TEST_F(FileKeyValueStoreTest, FlushedValuesSurviveARestart) {
    {
        FileKeyValueStore store(file());
        store.setStringForKey("LOGIN_USER", "少林弟子");
        // Quotes, a line break and a backslash all need escaping in JSON, so this checks writing
        // and reading together.
        store.setStringForKey("quoted", "a \"b\"\n\\c");
        store.setStringForKey("servername_x", "");
        store.setIntegerForKey("SHOW_PLAYER", 0);
        store.setIntegerForKey("negative", -12);
        store.setStringForKey("12345", "9");  // a server id under an account name
        EXPECT_TRUE(store.flush());
    }
    FileKeyValueStore reopened(file());
    EXPECT_EQ(reopened.getStringForKey("LOGIN_USER"), "少林弟子");
    EXPECT_EQ(reopened.getStringForKey("quoted"), "a \"b\"\n\\c");
    // A stored empty string wins over the default, which is for missing keys only; the stored 0
    // below wins over 5 in the same way.
    EXPECT_EQ(reopened.getStringForKey("servername_x", "default"), "");
    EXPECT_EQ(reopened.getIntegerForKey("SHOW_PLAYER", 5), 0);
    EXPECT_EQ(reopened.getIntegerForKey("negative"), -12);
    // Written as the text "9" and read as an integer, so the conversion also works on values
    // loaded from disk.
    EXPECT_EQ(reopened.getIntegerForKey("12345"), 9);
    EXPECT_EQ(reopened.getStringForKey("missing", "d"), "d");

    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileKeyValueStoreTest, UnflushedWritesAreNotOnDisk) {
    {
        FileKeyValueStore store(file());
        store.setStringForKey("kept", "1");
        ASSERT_TRUE(store.flush());
        // Set after the flush, just before the store goes out of scope: destroying a store does
        // not save pending writes.
        store.setStringForKey("lost", "2");
    }
    FileKeyValueStore reopened(file());
    EXPECT_EQ(reopened.getStringForKey("kept"), "1");
    EXPECT_EQ(reopened.getStringForKey("lost", "absent"), "absent");
}

TEST_F(FileKeyValueStoreTest, MissingFileStartsEmptyWithAWarning) {
    FileKeyValueStore store(file());
    EXPECT_EQ(store.getStringForKey("LOGIN_USER", "none"), "none");
    EXPECT_TRUE(logHasWarning("settings"));
    // Opening and reading create nothing; the file comes into being with a flush.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(FileKeyValueStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The first entry is intact, but the text breaks off after it. Nothing is salvaged from such a
    // file, so the name reads as missing.
    const std::string garbage = "{\"LOGIN_USER\": \"hero\", oops";
    std::filesystem::create_directories(file().parent_path());
    writeAll(file(), garbage);

    FileKeyValueStore store(file());
    EXPECT_EQ(store.getStringForKey("LOGIN_USER", "none"), "none");
    EXPECT_TRUE(logHasWarning(".corrupt"));
    std::filesystem::path aside = file();
    aside += ".corrupt";
    // The damaged bytes are kept unchanged under the other name, where they can still be examined.
    EXPECT_EQ(readAll(aside), garbage);

    store.setStringForKey("LOGIN_USER", "again");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileKeyValueStore(file()).getStringForKey("LOGIN_USER"), "again");
    // Saving again writes to the main path and leaves the copy kept aside as it was.
    EXPECT_EQ(readAll(aside), garbage);
}

TEST_F(FileKeyValueStoreTest, NonObjectFilesCountAsCorrupt) {
    // An array and a bare string are valid JSON but hold no named entries; the others are an empty
    // file and bytes that are not UTF-8. From the second round on, the file kept aside before must
    // not stop the next move.
    for (const std::string& bad : std::vector<std::string>{"[1, 2]", "\"text\"", "", std::string("\xff\xfe", 2)}) {
        std::filesystem::create_directories(file().parent_path());
        writeAll(file(), bad);
        FileKeyValueStore store(file());
        EXPECT_EQ(store.getStringForKey("a", "none"), "none");
        EXPECT_FALSE(std::filesystem::exists(file())) << bad;
    }
}

TEST_F(FileKeyValueStoreTest, EntriesOfUnknownKindsAreSkippedAndTheRestKept) {
    std::filesystem::create_directories(file().parent_path());
    // "list", "flag" and "big" cannot be kept as text or an int, 1e40 being far beyond an int's
    // range. They make up the "3 entries" of the warning.
    writeAll(file(), R"({"LOGIN_USER": "hero", "list": [1], "flag": true, "big": 1e40, "SHOW_PLAYER": 1})");
    FileKeyValueStore store(file());
    EXPECT_EQ(store.getStringForKey("LOGIN_USER"), "hero");
    EXPECT_EQ(store.getIntegerForKey("SHOW_PLAYER"), 1);
    EXPECT_EQ(store.getStringForKey("list", "none"), "none");
    EXPECT_EQ(store.getStringForKey("flag", "none"), "none");
    EXPECT_TRUE(logHasWarning("3 entries"));
    // Skipped entries do not make the file corrupt, so it stays in its place.
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(FileKeyValueStoreTest, CrashBetweenWriteAndRenameKeepsTheOldContents) {
    {
        FileKeyValueStore store(file());
        store.setStringForKey("last_game_plat_name", "old");
        ASSERT_TRUE(store.flush());
    }
    const std::string before = readAll(file());
    {
        FileKeyValueStore store(file());
        store.setStringForKey("last_game_plat_name", "new");
        bool reached = false;
        // Runs when the temporary file is complete but has not yet replaced the real one.
        // Returning false makes flush() stop there and report failure, which leaves the disk as a
        // crash at that moment would.
        store.setBeforeReplaceHook([&] {
            reached = true;
            return false;  // the process dies here
        });
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(reached);
    }
    // What the crash left: the old file intact and a complete temporary file beside it.
    EXPECT_EQ(readAll(file()), before);
    ASSERT_TRUE(std::filesystem::exists(temporaryPathFor(file())));
    EXPECT_NE(readAll(temporaryPathFor(file())).find("new"), std::string::npos);

    FileKeyValueStore restarted(file());
    // The leftover temporary file is not read, even though it is complete and newer: only the
    // replacement makes a write count.
    EXPECT_EQ(restarted.getStringForKey("last_game_plat_name"), "old");
    restarted.setStringForKey("last_game_plat_name", "after");
    ASSERT_TRUE(restarted.flush());
    // The next successful flush leaves no temporary file, so the remains of a crash do not pile
    // up.
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(file())));
    EXPECT_EQ(FileKeyValueStore(file()).getStringForKey("last_game_plat_name"), "after");
}

TEST_F(FileKeyValueStoreTest, FlushIntoAnUnwritablePlaceFailsAndKeepsValues) {
    // The parent of the file is a regular file, so no folder can be made there.
    writeAll(folder.path() / "blocker", "x");
    FileKeyValueStore store(folder.path() / "blocker" / "settings.json");
    store.setStringForKey("LOGIN_USER", "hero");
    EXPECT_FALSE(store.flush());
    // A failed flush costs no values in memory, so the program can go on and try again later.
    EXPECT_EQ(store.getStringForKey("LOGIN_USER"), "hero");
    EXPECT_TRUE(rt().get<Log>().contains("flush failed"));
}

TEST_F(FileKeyValueStoreTest, AnOversizedFileIsKeptAsideAndNeverOverwritten) {
    std::filesystem::create_directories(file().parent_path());
    // Well-formed JSON with 17 MiB of padding, so its size alone is what makes the store turn it
    // down.
    const std::string big = "{\"LOGIN_USER\": \"hero\", \"pad\": \"" + std::string(17 * 1024 * 1024, 'p') + "\"}";
    writeAll(file(), big);
    {
        FileKeyValueStore store(file());
        EXPECT_EQ(store.getStringForKey("LOGIN_USER", "none"), "none");
        store.setStringForKey("LOGIN_USER", "again");
        // Can succeed without destroying the big file, since that has already moved away from this
        // path.
        ASSERT_TRUE(store.flush());
    }
    std::filesystem::path aside = file();
    aside += ".corrupt";
    // The full size shows that the file was moved whole and not cut to a limit.
    EXPECT_EQ(std::filesystem::file_size(aside), big.size());
    EXPECT_EQ(FileKeyValueStore(file()).getStringForKey("LOGIN_USER"), "again");
}

TEST_F(FileKeyValueStoreTest, AFileThatCanNeitherBeReadNorKeptAsideIsLeftAlone) {
    std::filesystem::create_directories(file().parent_path());
    const std::string big = "{\"pad\": \"" + std::string(17 * 1024 * 1024, 'p') + "\"}";
    writeAll(file(), big);
    // A folder with something in it stands where the file would be kept aside.
    std::filesystem::path aside = file();
    aside += ".corrupt";
    // A file cannot be renamed onto a folder, and as this one is not empty, a plain remove cannot
    // clear it out of the way.
    std::filesystem::create_directories(aside / "x");
    FileKeyValueStore store(file());
    store.setStringForKey("LOGIN_USER", "hero");
    // The unread file is still at the real path and is the only copy of its contents, so flush()
    // must refuse to replace it.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(rt().get<Log>().contains("could not be read"));
    EXPECT_EQ(std::filesystem::file_size(file()), big.size());
}

TEST_F(FileKeyValueStoreTest, AFifoInPlaceOfTheFileIsTreatedAsAbsent) {
    std::filesystem::create_directories(file().parent_path());
    // No writer ever opens this FIFO, so a plain open for reading would hang the test.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    FileKeyValueStore store(file());  // would block on the FIFO
    EXPECT_EQ(store.getStringForKey("LOGIN_USER", "none"), "none");
    EXPECT_TRUE(logHasWarning("not a regular file"));
    store.setStringForKey("LOGIN_USER", "hero");
    ASSERT_TRUE(store.flush());
    // The flush put a regular file in the FIFO's place, which the next store can read normally.
    EXPECT_TRUE(std::filesystem::is_regular_file(file()));
    EXPECT_EQ(FileKeyValueStore(file()).getStringForKey("LOGIN_USER"), "hero");
}

TEST_F(FileKeyValueStoreTest, KeysAndValuesOverTheLimitsAreRefusedAndTheRestKept) {
    // 3 * 1024 * 1024 = 3145728 bytes, the number expected in the warning below.
    const std::string hugeName(3 * 1024 * 1024, 'n');
    {
        FileKeyValueStore store(file());
        store.setStringForKey("LOGIN_USER", "hero");
        // Repeats the same refused keys, as several logins would, to show that a second attempt
        // does not let them in.
        for (int login = 0; login < 4; ++login) {
            store.setStringForKey(hugeName, "7");                     // the account name as a key
            // The value is short; the key is what exceeds the limit, with 11 more bytes from the
            // prefix.
            store.setStringForKey("servername_" + hugeName, "name");
        }
        // One byte over the limit, the 4097 named in the warning. The refusal leaves the earlier
        // "hero" in place instead of cutting or clearing it.
        store.setStringForKey("LOGIN_USER", std::string(kMaxStoredValueBytes + 1, 'v'));
        store.setIntegerForKey("", 1);
        // Ten more names than the store may hold, with LOGIN_USER already taking a place, so the
        // last ones must be refused as new keys.
        for (size_t k = 0; k < kMaxStoredKeys + 10; ++k) store.setIntegerForKey("k" + std::to_string(k), 1);
        // Refused entries do not make the flush fail; what was accepted is saved.
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(logHasWarning("refused a key of 3145728 bytes"));
        EXPECT_TRUE(logHasWarning("refused a value of 4097 bytes"));
        EXPECT_TRUE(logHasWarning("refused a new key"));
    }
    // Far below the size of a single huge name, so none of them can have reached the disk.
    EXPECT_LT(std::filesystem::file_size(file()), 64u * 1024);
    FileKeyValueStore reopened(file());
    EXPECT_EQ(reopened.getStringForKey("LOGIN_USER"), "hero");
    EXPECT_EQ(reopened.getStringForKey(hugeName, "none"), "none");
    // The same bounds hold in memory.
    MemoryKeyValueStore memory;
    memory.setStringForKey(hugeName, "7");
    EXPECT_FALSE(memory.contains(hugeName));
}

}  // namespace
}  // namespace vek
