/*
 * Fills the placeholders of a text in one pass from left to right. The scan copies plain
 * characters, looks ahead at each "%" to recognise a placeholder, and lets the next value write
 * itself in the form that the kind letter picks. Reals go through std::to_chars, so the result
 * does not depend on the locale.
 */
#include "core/TextFill.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vek {

namespace {

constexpr int kMaxDecimals = 20;

std::string wholeText(long long number) { return std::to_string(number); }

long long cutTowardsZero(double number) {
    if (!std::isfinite(number)) return 0;
    // Casting a double outside the range of long long is undefined, so values from 9.2e18 on (the
    // true top is about 9.22e18) saturate before the cast.
    constexpr double kLimit = 9.2e18;  // inside the range of long long
    if (number >= kLimit) return std::numeric_limits<long long>::max();
    if (number <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(number);
}

// Negative `decimals` asks for the shortest text that reads back as the same double; `format` is
// then ignored.
std::string realText(double number, std::chars_format format, int decimals) {
    // The longest case is a sign, 309 digits, a point and 20 places: 331 characters.
    char buffer[400];  // fixed notation of the largest double with 20 places fits
    const std::to_chars_result end = decimals < 0
                                         ? std::to_chars(buffer, buffer + sizeof buffer, number)
                                         : std::to_chars(buffer, buffer + sizeof buffer, number, format, decimals);
    if (end.ec != std::errc()) return "";
    return std::string(buffer, end.ptr);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string TextValue::asText() const {
    if (const auto* number = std::get_if<long long>(&value_)) return wholeText(*number);
    if (const auto* number = std::get_if<double>(&value_)) return realText(*number, std::chars_format::general, -1);
    return std::get<std::string>(value_);
}

std::string TextValue::asWhole() const {
    if (const auto* number = std::get_if<long long>(&value_)) return wholeText(*number);
    if (const auto* number = std::get_if<double>(&value_)) return wholeText(cutTowardsZero(*number));
    return std::get<std::string>(value_);
}

std::string TextValue::asFixed(int decimals) const {
    if (const auto* number = std::get_if<long long>(&value_)) {
        // Beyond 2^53 the step through double may round a whole number.
        return realText(static_cast<double>(*number), std::chars_format::fixed, decimals);
    }
    if (const auto* number = std::get_if<double>(&value_)) return realText(*number, std::chars_format::fixed, decimals);
    return std::get<std::string>(value_);
}

std::string fillText(std::string_view text, const std::vector<TextValue>& values) {
    std::string out;
    out.reserve(text.size());
    size_t next = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("%%")) {
            out += '%';
            i += 2;
            continue;
        }
        // The placeholder's length and how it shows a value; 0 when "%" starts none.
        size_t length = 0;
        int decimals = -1;
        char kind = 0;
        if (rest.size() >= 2 && (rest[1] == 's' || rest[1] == 'd')) {
            length = 2;
            kind = rest[1];
        } else if (rest.size() >= 4 && rest[1] == '.' && isDigit(rest[2])) {
            // "%.12f" gives two digits, 12 decimals and length 5. "%.25f" exceeds the limit, so
            // length stays 0 and it counts as no placeholder.
            size_t digits = 1;
            if (rest.size() >= 5 && isDigit(rest[3])) digits = 2;
            if (rest.size() > 2 + digits && rest[2 + digits] == 'f') {
                decimals = rest[2] - '0';
                if (digits == 2) decimals = decimals * 10 + (rest[3] - '0');
                if (decimals <= kMaxDecimals) {
                    length = 3 + digits;
                    kind = 'f';
                }
            }
        }
        if (length == 0 || next >= values.size()) {
            // A placeholder that finds no value is copied whole. Otherwise only the "%" is copied
            // and the scan resumes right behind it, so in "%5%d" the "%d" is still filled.
            const size_t shown = length == 0 ? 1 : length;
            out.append(rest.substr(0, shown));
            i += shown;
            continue;
        }
        // The scan moves over `text` alone, so a "%s" inside an inserted value is not filled
        // again.
        const TextValue& value = values[next++];
        if (kind == 's') out += value.asText();
        else if (kind == 'd') out += value.asWhole();
        else out += value.asFixed(decimals);
        i += length;
    }
    return out;
}

}  // namespace vek
