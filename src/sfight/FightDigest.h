#pragma once
// The digest of the end message: lower-case hex MD5 of the summary text followed by the salt.

#include <string>
#include <string_view>

namespace vek::sfight {

std::string fightDigest(std::string_view text, std::string_view salt);

}  // namespace vek::sfight
