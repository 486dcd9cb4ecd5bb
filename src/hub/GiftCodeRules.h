#pragma once
// The gift-code request to the game-tools web service and the reading of its reply.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/services/http/UrlEncoding.h"

namespace vek {

inline constexpr const char* kGiftCodePath = "/gametool/gameapi/use_card.php";
inline constexpr const char* kTextGiftCodeError = "激活过程出现错误!";
inline constexpr const char* kTextGiftCodeOk = "你成功领取了一个礼包!";
inline constexpr const char* kTextGiftCodeKindUsed = "此种类型的卡您已经使用过一张了!";
inline constexpr const char* kTextGiftCodeBad = "卡号错误或已经使用!";

struct GiftCodeInput {
    std::string card;          // the typed code
    std::string platUserName;  // m_game_plat_name
    std::string serverId;      // m_serverId
    std::string player;        // the role name in UTF-8
};

// The query fields in the order the service reads them.
std::vector<FormField> giftCodeQuery(const GiftCodeInput& input);

// The reply's "code": the member of a JSON object when the text is one, else the number that
// directly follows "code": in the text (an optional sign, then digits). None when neither.
std::optional<int> giftCodeOf(std::string_view text);

struct GiftCodeOutcome {
    std::string toast;
    bool closes = false;
};

// Transport failure or no code: the error text, the dialog stays. 0 and above: success, closes.
// -17: that kind of card was used already. Anything else: a wrong or used card.
GiftCodeOutcome giftCodeOutcome(bool transferOk, std::string_view text);

}  // namespace vek
