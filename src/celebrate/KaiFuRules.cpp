/*
 * Turns server replies and plain numbers into what the events hub and its dialogs draw, without
 * touching a node or keeping state. openEventIds filters the list reply through cardRecord, so
 * every id it returns can be looked up there again. eventRecordOf reads an event's reply into
 * reward rows and leaves their goods to goodsListOf. Replies are read leniently: wrong types
 * become defaults, and list lengths are capped.
 */
#include "celebrate/KaiFuRules.h"

#include <array>
#include <cctype>

#include "core/host/UtilTools.h"

namespace vek::kaifu {

namespace {

struct CardText {
    int id;
    const char* title;
    const char* content;  // null: the same as the title
};

constexpr std::array<CardText, 12> kCards{{
    {1, "序列号送不停", "序列号填这里"},
    {2, "武学驰骋江湖", "武学修炼，超值回馈"},
    {3, "强化铸神装", "强化多多，赠送多多"},
    {4, "vip至尊礼包", "福利大回馈"},
    {5, "", ""},
    {6, "全民大礼包", "全民充值领礼包"},
    {302, "单笔充值奖励", nullptr},
    {303, "日累计充值奖励", nullptr},
    {306, "累计充值奖励", nullptr},
    {401, "累计登陆礼包", nullptr},
    {402, "累计消费礼包", nullptr},
    {404, "武林大会", "武林大会礼包"},
}};

// Tells a character's byte count from its first byte: 0xE6 shifted right by 4 is 0xE, so 3 bytes.
// A stray continuation or invalid byte counts as 1, which keeps the caller's loop moving forward.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int intOf(ValueRef value) { return value.isInt() ? value.asInt(0) : 0; }

}  // namespace

std::string verticalText(const std::string& text) {
    std::string out;
    bool lastAscii = false;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Limited to the bytes left, so a character cut off at the end of the text does not carry
        // i past it.
        const size_t n = std::min(utf8Length(lead), text.size() - i);
        const bool ascii = n == 1 && std::isalpha(lead);
        // No break goes before the first character or between two ASCII letters: "vip至尊" becomes
        // the three lines "vip", "至" and "尊". Digits are not letters and each take a line.
        if (!out.empty() && !(ascii && lastAscii)) out += '\n';
        out.append(text, i, n);
        lastAscii = ascii;
        i += n;
    }
    return out;
}

std::optional<CardRecord> cardRecord(int eventId) {
    for (const CardText& card : kCards) {
        if (card.id != eventId) continue;
        const std::string title = verticalText(card.title);
        return CardRecord{card.id, title, card.content ? verticalText(card.content) : title};
    }
    return std::nullopt;
}

std::vector<int> openEventIds(ValueRef reply) {
    std::vector<int> ids;
    const ValueRef list = reply["activitiesIsOpen"];
    if (!list.isArray()) return ids;
    // The cap counts the ids kept, so closed or unknown entries do not use it up.
    for (size_t i = 0; i < list.size() && ids.size() < kMaxOpenEvents; ++i) {
        const ValueRef entry = list[i];
        if (intOf(entry["state"]) != 1 || !entry["id"].isInt()) continue;
        if (cardRecord(entry["id"].asInt())) ids.push_back(entry["id"].asInt());
    }
    return ids;
}

// Shifted to 0-based for the remainder and back again: position 5 gives picture 5, position 6
// gives picture 1.
std::string cardPicture(int position) { return "pic_activity" + std::to_string((position - 1) % 5 + 1) + ".png"; }

Arrows arrowsFor(int cards, double offsetX, double viewWidth, double contentWidth) {
    if (cards <= kCardsInView) return {};
    // The offset runs from 0 at the start down to viewWidth - contentWidth at the end, with 10
    // points of tolerance at both. Eight cards give 775 - 1240 = -465: offset -5 shows only the
    // right arrow, -200 both, -460 only the left.
    if (offsetX > -10) return {false, true};
    if (offsetX < viewWidth - contentWidth + 10) return {true, false};
    return {true, true};
}

bool cardTouchInside(Point local) { return local.x > 0 && local.x < 140 && local.y > 0 && local.y < 310; }

// Counts in both directions; a slide of exactly 20 is still a touch.
bool cardSlideCancels(double startX, double x) { return x - startX > 20 || startX - x > 20; }

EventRecord eventRecordOf(ValueRef reply) {
    EventRecord record;
    const ValueRef msg = reply["activitiesMsg"];
    record.activitiesId = intOf(msg["activitiesId"]);
    if (msg["icon"].isString()) record.period = UtilTools::GB2312ToUTF8(msg["icon"].asString());
    const ValueRef rows = msg["consumptions"];
    if (!rows.isArray()) return record;
    for (size_t i = 0; i < rows.size() && record.rows.size() < kMaxRows; ++i) {
        const ValueRef row = rows[i];
        RewardRow out;
        out.orderId = intOf(row["orderId"]);
        out.limitNum = intOf(row["limitNum"]);
        out.need = intOf(row["key"]);
        out.count = intOf(row["count"]);
        out.status = intOf(row["state"]);
        out.props = goodsListOf(row["props"]);
        record.rows.push_back(std::move(out));
    }
    return record;
}

std::vector<GoodsEntry> goodsListOf(ValueRef props) {
    std::vector<GoodsEntry> out;
    if (!props.isArray()) return out;
    for (size_t k = 0; k < props.size() && out.size() < kMaxRowGoods; ++k) {
        // Elements that are not objects are dropped, so a goods entry's index may differ from its
        // index in the reply.
        if (props[k].isObject()) out.push_back(goodsEntryOf(props[k]));
    }
    return out;
}

RowLook rowLook(int state) {
    if (state == 1) return {"领 取", true, true};
    if (state == 2) return {"已领取", false, false};
    return {"不可领取", false, false};
}

std::vector<FormField> giftCodeQuery(const GiftCodeFields& f) {
    return {
        {"card", f.card},
        {"plat_user_name", f.platName},
        {"s_id", std::to_string(f.serverId)},
        {"user_name", f.roleName},
        {"ticket", f.ticket},
        {"time", std::to_string(f.time)},
    };
}

}  // namespace vek::kaifu
