/*
 * Turns loosely typed server replies into plain mail records and attachment lists, and derives the
 * button states from a record. Nothing here keeps state; wrong types fall back to 0 or empty, and
 * the size limits bound what a reply can add.
 */
#include "mail/MailRules.h"

#include <array>
#include <utility>

#include "core/host/UtilTools.h"

namespace vek::mail {

namespace {

int intOf(ValueRef value) { return value.isInt() ? value.asInt(0) : 0; }

// GB2312 text in UTF-8; ASCII is the same in both, so it needs no converter.
std::string textOf(ValueRef value) {
    if (!value.isString()) return std::string();
    // Cut before conversion, so the limit counts source bytes.
    const std::string text = value.asString().substr(0, kMaxTextBytes);
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return UtilTools::GB2312ToUTF8(text);
    }
    return text;
}

// The order here is the order of display. "huen" and "xiulian" share id 2008, so a mail carrying
// both gets two entries.
constexpr std::array<std::pair<const char*, int>, 10> kCurrencies{{
    {"gold", 2003},
    {"wudou", 2029},
    {"money", 2002},
    {"energy", 2001},
    {"yue", 2005},
    {"wu", 2006},
    {"prestige", 2010},
    {"qi", 2007},
    {"huen", 2008},
    {"xiulian", 2008},
}};

}  // namespace

MailRecord mailRecordOf(ValueRef entry) {
    MailRecord record;
    record.Id = intOf(entry["id"]);
    record.Title = textOf(entry["n"]);
    record.Name = textOf(entry["s"]);
    record.Date = textOf(entry["d"]);
    record.Type = intOf(entry["type"]);
    record.Read = intOf(entry["v"]);
    record.isGet = intOf(entry["get"]);
    return record;
}

std::vector<MailRecord> mailRecordsOf(ValueRef reply) {
    std::vector<MailRecord> records;
    const ValueRef list = reply["list"];
    if (!list.isArray()) return records;
    for (size_t i = 0; i < list.size() && records.size() < kMaxMails; ++i) records.push_back(mailRecordOf(list[i]));
    return records;
}

std::vector<GoodsEntry> mailAttachments(ValueRef attach) {
    std::vector<GoodsEntry> entries;
    if (!attach.isObject()) return entries;
    for (const auto& [member, goods] : kCurrencies) {
        const int value = intOf(attach[member]);
        if (value > 0) entries.push_back({goods, value});
    }
    const ValueRef props = attach["props"];
    if (!props.isArray()) return entries;
    // The limit includes the currencies already added: with all ten present, 54 goods still fit.
    for (size_t i = 0; i < props.size() && entries.size() < kMaxAttachments; ++i) {
        entries.push_back({intOf(props[i]["id"]), intOf(props[i]["count"])});
    }
    return entries;
}

MailButtons mailButtons(const MailRecord* shown) {
    MailButtons buttons;
    if (!shown) return buttons;
    buttons.delShown = true;
    // A letter, Type 0, has nothing to collect and counts as collected. Type 3 with isGet 0 shows
    // an enabled collect button; isGet 1 disables it and changes its title.
    const bool collected = shown->isGet == 1 || shown->Type == 0;
    buttons.sureShown = shown->Type != 0;
    buttons.sureEnabled = !collected;
    buttons.sureTitle = collected ? kTextCollected : kTextCollect;
    return buttons;
}

}  // namespace vek::mail
