#pragma once
// Reads one static data table (a JSON document by file name) from a folder. The client's data
// store and the game-server peer both read the tables of resources/data through it, so they
// read the same rules, costs and prices.

#include <string>

#include "host/base/Value.h"

namespace vek {

struct DataTableRead {
    Value table;        // null when the table could not be read
    std::string error;  // empty when it was read
};

// Refuses names that leave the folder (see isConfinedName); reads only a regular file of at
// most 16 MB, never waiting on a FIFO or device.
DataTableRead readDataTable(const std::string& dir, const std::string& name);

}  // namespace vek
