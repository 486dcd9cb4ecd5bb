#include "core/host/DataMap.h"

#include <cstdlib>

#include "host/base/DataTable.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {

DataMap::DataMap() : dir_(resourceDir() + "/data") {}

std::string DataMap::resourceDir() {
    const char* env = std::getenv("VEK_RESOURCES");
    return (env && *env) ? std::string(env) : std::string(VEK_RESOURCE_DIR);
}

void DataMap::setDataDir(std::string dir) {
    dir_ = std::move(dir);
    tables_.clear();
}

void DataMap::setTable(const std::string& name, Value table) { tables_[name] = std::move(table); }

ValueRef DataMap::getDataFormFile(const std::string& name) {
    auto found = tables_.find(name);
    if (found != tables_.end()) return found->second;

    // A failed read is kept as null too, so a missing table warns once and is not read again.
    DataTableRead read = readDataTable(dir_, name);
    if (!read.error.empty()) logWarn("DataMap: " + read.error);
    Value& table = tables_[name];
    table = std::move(read.table);
    return table;
}

DataMap& shareMap() { return rt().get<DataMap>(); }

}  // namespace vek
