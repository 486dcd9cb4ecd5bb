/*
 * Checks that readDataTable() gives a table for a regular JSON file below the given folder, and
 * for the listed bad names a null table with an error that tells the reason. The fixture puts
 * outside.data next to data/, so the names that climb out point at a file that does exist.
 */
#include "host/base/DataTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../services/TempFolder.h"

namespace vek {
namespace {

class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "data" / "sub");
        std::ofstream(folder.path() / "data" / "sub" / "good.data") << R"({"1": {"n": "x"}})";
        std::ofstream(folder.path() / "data" / "bad.data") << "{";
        std::ofstream(folder.path() / "outside.data") << R"({"secret": 1})";
    }
    std::string dir() const { return (folder.path() / "data").string(); }

    servicetest::TempFolder folder;
};

TEST_F(DataTableTest, ATableIsReadOnlyFromARegularFileUnderItsFolder) {
    const DataTableRead good = readDataTable(dir(), "sub/good.data");
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.table["1"]["n"].asString(), "x");

    // Opening a FIFO for reading normally blocks until a writer comes, and here none does.
    ASSERT_EQ(::mkfifo((folder.path() / "data" / "pipe.data").c_str(), 0600), 0);
    // The length 15 keeps the NUL byte and the x after the 13 characters of the good name; a C
    // string would end at the NUL and name the good file.
    const struct {
        std::string name;
        const char* error;
    } cases[] = {
        {"../outside.data", "refused"},
        {"sub/../../outside.data", "refused"},
        {folder.path().string() + "/outside.data", "refused"},
        {"sub\\good.data", "refused"},
        {std::string("sub/good.data\0x", 15), "refused"},
        {"", "refused"},
        {"pipe.data", "unreadable"},  // a FIFO is never waited on
        {"sub", "unreadable"},
        {"nothere.data", "not found"},
        {"bad.data", "is not JSON"},
    };
    for (const auto& c : cases) {
        const DataTableRead read = readDataTable(dir(), c.name);
        EXPECT_TRUE(read.table.isNull()) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

}  // namespace
}  // namespace vek
