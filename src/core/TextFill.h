#pragma once
// Fills a string-table text with values: "%s", "%d" and "%.Nf" (N one or two digits, at most
// 20) take the next value in order; "%%" shows one "%". A placeholder without a value and any
// other "%" show as they stand, and the values are copied in as they are: neither the text nor
// a value is ever handed to a formatting function.

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vek {

// One value for a placeholder: a whole number, a real or a text.
class TextValue {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    TextValue(T number) : value_(static_cast<long long>(number)) {}
    TextValue(double number) : value_(number) {}
    TextValue(std::string text) : value_(std::move(text)) {}
    TextValue(std::string_view text) : value_(std::string(text)) {}
    TextValue(const char* text) : value_(std::string(text ? text : "")) {}

    // The value as "%s" shows it: whole numbers in decimal, reals in their shortest form.
    std::string asText() const;
    // As "%d": reals cut towards zero (non-finite ones read 0), a text as it is.
    std::string asWhole() const;
    // As "%.Nf": numbers with `decimals` places, a text as it is.
    std::string asFixed(int decimals) const;

private:
    std::variant<long long, double, std::string> value_;
};

std::string fillText(std::string_view text, const std::vector<TextValue>& values);
inline std::string fillText(std::string_view text, std::initializer_list<TextValue> values) {
    return fillText(text, std::vector<TextValue>(values));
}

}  // namespace vek
