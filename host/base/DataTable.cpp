#include "host/base/DataTable.h"

#include "host/base/FileRead.h"

namespace vek {

namespace {
// Tables are small; a larger file is refused.
constexpr size_t kMaxTableBytes = 16u << 20;
}  // namespace

DataTableRead readDataTable(const std::string& dir, const std::string& name) {
    DataTableRead read;
    if (!isConfinedName(name)) {
        read.error = "refused table name \"" + name + "\"";
        return read;
    }
    // Only a regular file, never waited on, and of a bounded size.
    const FileReadResult file = readWholeFile(dir + "/" + name, kMaxTableBytes);
    if (file.status != FileReadResult::Status::Ok) {
        read.error = "table \"" + name + "\" not found or unreadable";
        return read;
    }
    if (!Value::parse(file.bytes, read.table)) {
        read.table = Value();
        read.error = "table \"" + name + "\" is not JSON";
    }
    return read;
}

}  // namespace vek
