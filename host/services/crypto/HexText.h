#pragma once

#include <string>
#include <string_view>

namespace vek {

// `bytes` as lower-case hex, two digits a byte.
std::string hexText(std::string_view bytes);

}  // namespace vek
