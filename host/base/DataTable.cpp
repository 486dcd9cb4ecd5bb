#include "host/base/DataTable.h"

#include <fstream>
#include <sstream>

namespace vek {

DataTableRead readDataTable(const std::string& dir, const std::string& name) {
    DataTableRead read;
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        read.error = "refused table name \"" + name + "\"";
        return read;
    }
    std::ifstream in(dir + "/" + name, std::ios::binary);
    if (!in) {
        read.error = "table \"" + name + "\" not found";
        return read;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Value::parse(text.str(), read.table)) {
        read.table = Value();
        read.error = "table \"" + name + "\" is not JSON";
    }
    return read;
}

}  // namespace vek
