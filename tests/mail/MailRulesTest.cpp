// The mail window's rules as tables: the attachment list, the mail record of a list reply and
// the collect and delete buttons by what is shown.

#include <gtest/gtest.h>

#include "core/host/UtilTools.h"
#include "mail/MailRules.h"
#include "testkit/NetKit.h"

namespace vek::mail {
namespace {

using testkit::json;

// Feeds parsed JSON and hand-built records to the mail rules and compares what comes back with
// expected tables, with no window or connection involved. For attachments a small helper cuts an
// entry down to its (i, c) pair, so the tables fix order and amounts and leave other fields of an
// entry unchecked. Records are read from a list reply, and the buttons follow from the one record
// passed in, or from null when nothing is shown.
std::vector<std::pair<int, int>> pairs(const std::vector<GoodsEntry>& entries) {
    std::vector<std::pair<int, int>> out;
    for (const GoodsEntry& e : entries) out.emplace_back(e.i, e.c);
    return out;
}

// Two currencies may share an id and still stay separate entries: in the first case huen 5 and
// xiulian 3 give {2008, 5} and {2008, 3}, while gold 0 is dropped. Goods under props are kept even
// at count 0, and a missing count reads as 0.
TEST(MailAttachments, FixedOrderCurrenciesAboveZeroThenEveryGoods) {
    const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> cases = {
        {R"({"money": 500, "gold": 0, "huen": 5, "xiulian": 3, "props": [{"id": 1001, "count": 2}]})",
         {{2002, 500}, {2008, 5}, {2008, 3}, {1001, 2}}},
        {R"({"xiulian": 1, "huen": 1, "qi": 1, "prestige": 1, "wu": 1, "yue": 1, "energy": 1, "money": 1,
             "wudou": 1, "gold": 1})",
         {{2003, 1}, {2029, 1}, {2002, 1}, {2001, 1}, {2005, 1}, {2006, 1}, {2010, 1}, {2007, 1}, {2008, 1}, {2008, 1}}},
        {R"({"props": [{"id": 5001, "count": 0}, {"id": 5002}]})", {{5001, 0}, {5002, 0}}},
        {R"({"gold": -5, "money": "500", "jineng": 3, "lev": 9, "props": "x"})", {}},
        {R"([1, 2])", {}},
        {R"(null)", {}},
    };
    for (const auto& [attach, entries] : cases) EXPECT_EQ(pairs(mailAttachments(json(attach))), entries) << attach;

    Value props = Value::array();
    for (int i = 0; i < 200; ++i) props.append(Value::object().set("id", 5001).set("count", 1));
    EXPECT_EQ(mailAttachments(Value::object().set("props", props)).size(), kMaxAttachments);
}

TEST(MailRecords, ReadFromTheListWithTextsConverted) {
    // The title goes in as GB2312 and must come out as UTF-8, so a missing or doubled conversion
    // fails the comparison.
    const std::string gbTitle = UtilTools::UTF8ToGB2312("开服礼包");
    const std::vector<MailRecord> records = mailRecordsOf(json(R"({"list": [
        {"id": 9, "n": ")" + gbTitle + R"(", "s": "x", "d": "2026-12-20", "type": 1, "v": 1, "get": 1},
        {"id": "3", "n": 5, "type": "1"}, 4]})"));
    // The bare 4 still yields a record, so a record's index matches its place in the list. Values
    // of the wrong type fall back to defaults: id "3" becomes 0 and title 5 becomes empty.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Id, 9);
    EXPECT_EQ(records[0].Title, "开服礼包");
    EXPECT_EQ(records[0].Date, "2026-12-20");
    EXPECT_EQ(records[0].Type, 1);
    EXPECT_EQ(records[0].Read, 1);
    EXPECT_EQ(records[0].isGet, 1);
    EXPECT_FALSE(records[0].info);
    EXPECT_EQ(records[1].Id, 0);
    EXPECT_EQ(records[1].Title, "");
    EXPECT_EQ(records[1].Type, 0);
    EXPECT_EQ(records[2].Id, 0);
    for (const char* bad : {R"({})", R"({"list": {"id": 1}})", R"({"list": "a"})"}) {
        EXPECT_TRUE(mailRecordsOf(json(bad)).empty()) << bad;
    }
}

TEST(MailButtonsTable, ByWhatIsShown) {
    MailRecord letter;
    MailRecord gift;
    gift.Type = 1;
    MailRecord collected = gift;
    collected.isGet = 1;
    // A letter has nothing to collect, so setting isGet on it must not change its buttons.
    MailRecord collectedLetter = letter;
    collectedLetter.isGet = 1;
    struct Case {
        const char* what;
        const MailRecord* shown;
        MailButtons buttons;
    };
    const std::vector<Case> cases = {
        {"nothing", nullptr, {false, false, "", false}},
        {"a letter", &letter, {false, false, kTextCollected, true}},
        {"a collected letter", &collectedLetter, {false, false, kTextCollected, true}},
        {"a mail not collected", &gift, {true, true, kTextCollect, true}},
        {"a collected mail", &collected, {true, false, kTextCollected, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(mailButtons(c.shown), c.buttons) << c.what;
}

}  // namespace
}  // namespace vek::mail
