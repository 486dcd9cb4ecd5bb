#pragma once
// Where layout files are found and the parsed files kept: rt().get<LayoutCache>().
//
// A layout path such as "dialog/c_dialog2.ccbi" names the file "<root>/dialog/c_dialog2.ccbi.json"
// under the first layout root that has it. Roots, searched in this order: those added with
// addSearchPath (the latest first), then the resources' "layouts" folder: the environment
// variable VEK_RESOURCES when set, else the build's resource folder. Names are confined to the
// roots: absolute names and names that climb with ".." are refused.

#include <map>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

class LayoutCache {
public:
    void addSearchPath(const std::string& directory);
    std::vector<std::string> searchPaths() const;
    // Full file name of a layout path; empty when no root has it or the name is not confined
    // (a file reached through a link that leads out of its root does not count).
    std::string resolve(const std::string& layoutPath) const;
    // The parsed layout document, read on first use; null (and a logged warning) when the
    // file is missing or is not a JSON object with a "root" object.
    const Value* document(const std::string& layoutPath);
    // Reads a layout into the cache ahead of use; false when it cannot be read.
    bool addCCBFile(const std::string& layoutPath) { return document(layoutPath) != nullptr; }
    void clear() { documents_.clear(); }

private:
    std::vector<std::string> extraRoots_;
    std::map<std::string, Value> documents_;
};

}  // namespace vek
