#pragma once
// Conversion between the game server's Chinese text encoding and UTF-8. Bytes that do not
// convert become a replacement character and the conversion goes on.

#include <string>
#include <string_view>

namespace vek {

// GB2312 text (decoded as GB18030, which contains it) to UTF-8; undecodable bytes become
// U+FFFD ("\xEF\xBF\xBD").
std::string GB2312ToUTF8(std::string_view text);

// UTF-8 text to GBK (which contains GB2312); a character GBK lacks, or a byte that is not
// UTF-8, becomes "?".
std::string UTF8ToGB2312(std::string_view text);

}  // namespace vek
