/*
 * Builds the query for redeeming a gift code and turns the reply into a toast and a decision to
 * close. giftCodeOutcome asks giftCodeOf for the number, which tries the text as JSON first and
 * falls back to scanCode.
 */
#include "hub/GiftCodeRules.h"

#include <cctype>
#include <climits>

#include "host/base/Value.h"

namespace vek {

std::vector<FormField> giftCodeQuery(const GiftCodeInput& input) {
    return {
        {"card", input.card},
        {"plat_user_name", input.platUserName},
        {"s_id", input.serverId},
        {"player", input.player},
    };
}

namespace {

// Finds the first "code": directly followed by a number, so "code":-17 gives -17; a match without
// digits, such as one with a space after the colon, is passed over.
std::optional<int> scanCode(std::string_view text) {
    static constexpr std::string_view key = "\"code\":";
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        size_t i = at + key.size();
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negative = text[i] == '-';
            ++i;
        }
        const size_t digitsStart = i;
        long long value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i] - '0');
            // Checked after each digit, so the long long cannot overflow. A number above INT_MAX
            // ends the whole scan with none, whatever its sign.
            if (value > INT_MAX) return std::nullopt;
            ++i;
        }
        if (i > digitsStart) return static_cast<int>(negative ? -value : value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> giftCodeOf(std::string_view text) {
    Value reply;
    // A "code" that is no integer also falls through to the scan: {"code":"x","data":{"code":3}}
    // gives 3.
    if (Value::parse(text, reply) && reply.isObject() && reply["code"].isInt()) return reply["code"].asInt();
    return scanCode(text);
}

GiftCodeOutcome giftCodeOutcome(bool transferOk, std::string_view text) {
    if (!transferOk) return {kTextGiftCodeError, false};
    const std::optional<int> code = giftCodeOf(text);
    if (!code) return {kTextGiftCodeError, false};
    if (*code >= 0) return {kTextGiftCodeOk, true};
    if (*code == -17) return {kTextGiftCodeKindUsed, false};
    return {kTextGiftCodeBad, false};
}

}  // namespace vek
