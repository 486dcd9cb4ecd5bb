#pragma once

#include <optional>
#include <string>

namespace vek {

// The wall clock in Unix seconds.
long long unixNow();
// "YYYY-MM-DD HH:MM:SS" of Unix seconds, in UTC, the form the client reads time texts in.
std::string utcTimeText(long long unixSeconds);
// The Unix seconds of such a text; none for a text of another form.
std::optional<long long> utcSecondsOf(const std::string& text);

}  // namespace vek
