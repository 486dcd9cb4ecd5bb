/*
 * Checks the rules behind the hub's dialogs as plain functions, with no scene, network or clock:
 * inputs go in as values and the results are compared directly. The feedback and gift code tests
 * cover both directions of a request, the fields that are sent and the meaning of the reply. The
 * announcement tests follow one text from strSeparate through the column widths to the finished
 * layout. The chat ticker tests look up a style by channel and place a message.
 */
#include <gtest/gtest.h>

#include "hub/AnnounceRules.h"
#include "hub/ChatTickerRules.h"
#include "hub/FeedbackRules.h"
#include "hub/GiftCodeRules.h"
#include "host/services/crypto/Md5.h"

namespace vek {
namespace {

using Pieces = std::vector<std::string>;

// The order of the fields is fixed as well as their names. The time is passed in with the input,
// so the ticket can be worked out here a second time.
TEST(Feedback, FormFieldsInOrderWithTheTicketOfTheSameSecond) {
    const std::string salt = "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z";
    FeedbackInput input{"7", "player@plat", "大侠", "Complain", "", 1700000000};
    const std::vector<FormField> fields = feedbackFields(input, salt);
    const char* names[] = {"ac", "s_id", "plat_user_name", "user_name", "title", "content", "contact", "time", "ticket"};
    ASSERT_EQ(fields.size(), std::size(names));
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].name, names[i]);
    EXPECT_EQ(fields[0].value, "submit");
    EXPECT_EQ(fields[1].value, "7");
    EXPECT_EQ(fields[3].value, "大侠");
    EXPECT_EQ(fields[4].value, "Complain");
    EXPECT_EQ(fields[5].value, "");  // an empty text is sent empty
    EXPECT_EQ(fields[6].value, "");
    EXPECT_EQ(fields[7].value, "1700000000");
    // The ticket is the MD5 of user name, time and salt joined with nothing between them. The time
    // must be the one sent in the field before it, or a receiver that repeats the sum would get
    // another value; one second more already changes it.
    EXPECT_EQ(fields[8].value, md5Hex("player@plat1700000000" + salt));
    EXPECT_NE(feedbackTicket("player@plat", 1700000001, salt), fields[8].value);
}

// A reply that arrives is a success when it is empty or plain text, or when its JSON has code 0. A
// JSON reply with a negative code, or with no code at all, is a failure. If the request itself
// failed, the text does not matter.
TEST(Feedback, FailuresReadAsFailures) {
    EXPECT_TRUE(feedbackSucceeded(true, "ok"));
    EXPECT_TRUE(feedbackSucceeded(true, R"({"code": 0})"));
    EXPECT_TRUE(feedbackSucceeded(true, ""));
    EXPECT_FALSE(feedbackSucceeded(false, ""));
    EXPECT_FALSE(feedbackSucceeded(true, R"({"code": -3})"));
    EXPECT_FALSE(feedbackSucceeded(true, R"({"result": 1})"));
}

// A reply that is JSON is read by its member. Text that is not JSON is scanned for "code": with
// the number right behind the colon, where a sign is allowed and a blank is not. A number too
// large for an int gives no code rather than a wrapped one.
TEST(GiftCode, CodeFromTheJsonReplyOrFromTheText) {
    struct Case {
        const char* text;
        std::optional<int> code;
    };
    const Case cases[] = {
        {R"({"code": 3, "msg": "ok"})", 3},
        {R"({"msg": "x", "code":-17})", -17},
        {R"({"msg": "\"code\":5", "code": -1})", -1},  // the member, not a text that looks like it
        {R"(noise "code":-17 trailing)", -17},            // not JSON: scanned
        {R"(noise "code":+4)", 4},
        {R"(noise "code": 4)", std::nullopt},            // a blank after the colon
        {R"({"code": "3"})", std::nullopt},              // neither an integer member nor a number after it
        {"", std::nullopt},
        {R"("code":99999999999)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(giftCodeOf(c.text), c.code);
    }
}

// The request's own success is looked at first: with ok false, even code 0 gives the error text.
// Codes 0 and 3 both count as a gift received and close the dialog; the failures leave it open for
// another try. Code -17 has a message of its own, and a reply without a code reads like a failed
// request.
TEST(GiftCode, OutcomeByCode) {
    struct Case {
        bool ok;
        const char* text;
        const char* toast;
        bool closes;
    };
    const Case cases[] = {
        {false, R"({"code": 0})", "激活过程出现错误!", false},
        {true, R"({"code": 0})", "你成功领取了一个礼包!", true},
        {true, R"({"code": 3})", "你成功领取了一个礼包!", true},
        {true, R"({"code": -17})", "此种类型的卡您已经使用过一张了!", false},
        {true, R"({"code": -2})", "卡号错误或已经使用!", false},
        {true, "no code here", "激活过程出现错误!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GiftCodeOutcome outcome = giftCodeOutcome(c.ok, c.text);
        EXPECT_EQ(outcome.toast, c.toast);
        EXPECT_EQ(outcome.closes, c.closes);
    }
    const std::vector<FormField> query = giftCodeQuery({"CARD", "plat", "3", "hero"});
    ASSERT_EQ(query.size(), 4u);
    EXPECT_EQ(query[0].name, "card");
    EXPECT_EQ(query[1].name, "plat_user_name");
    EXPECT_EQ(query[2].name, "s_id");
    EXPECT_EQ(query[3].name, "player");
}

TEST(Announce, SplittingKeepsEmptyPieces) {
    EXPECT_EQ(strCur("", '|'), (Pieces{""}));
    EXPECT_EQ(strCur("a||b|", '|'), (Pieces{"a", "", "b", ""}));
    // Three separators are at work: "|" between the titles, a line break between the rows and "&"
    // between the cells of a row. A row may be shorter than the titles, but cells beyond them are
    // dropped.
    const AwardTable table = strSeparate("rank|award;1&gold&extra\n2\n&x");
    EXPECT_EQ(table.titles, (Pieces{"rank", "award"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (Pieces{"1", "gold"}));  // cut to the titles
    EXPECT_EQ(table.rows[1], (Pieces{"2"}));
    EXPECT_EQ(table.rows[2], (Pieces{"", "x"}));
    const AwardTable whole = strSeparate("0");  // no ";": the text serves as both
    EXPECT_EQ(whole.titles, (Pieces{"0"}));
    ASSERT_EQ(whole.rows.size(), 1u);
    EXPECT_EQ(whole.rows[0], (Pieces{"0"}));
}

TEST(Announce, ColumnsAndRows) {
    // The widest cell of the first column, "longer-than-10", has 14 characters, and that of the
    // second has 12. The 13 for short columns is no lower bound, as the 12 stays 12.
    const AwardTable table = strSeparate("a|b|c;x&0123456789AB&y\nlonger-than-10&z&0");
    const std::vector<size_t> widths = awardColumnWidths(table);
    EXPECT_EQ(widths, (std::vector<size_t>{14, 12, 13}));  // short columns count as 13
    const std::vector<double> xs = awardColumnX(widths);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_DOUBLE_EQ(xs[0], 30.0);
    // Each column starts 30 plus 7.7 per character after the one before: 60 + 107.8 = 167.8, then
    // 167.8 + 30 + 92.4 = 290.2.
    EXPECT_DOUBLE_EQ(xs[1], 30.0 + 30.0 + 7.7 * 14);
    EXPECT_DOUBLE_EQ(xs[2], xs[1] + 30.0 + 7.7 * 12);

    const AwardLayout layout = layoutAward(table);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.rows[0].y, 30.0);
    EXPECT_DOUBLE_EQ(layout.rows[1].y, 60.0);
    EXPECT_EQ(layout.rows[1].cells, (Pieces{"longer-than-10", "z"}));  // "0" ends the row
    EXPECT_DOUBLE_EQ(layout.titles.y, 60.0);  // one full row, then 30 more
    EXPECT_DOUBLE_EQ(layout.height, 90.0);
}

// The text "0" is a row that ends at its first cell, so no titles and no cells are left, and the
// height is the bare margin of 30.
TEST(Announce, AwardZeroLeavesOnlyTheMargin) {
    const AwardLayout layout = layoutAward(strSeparate("0"));
    EXPECT_TRUE(layout.titles.cells.empty());
    ASSERT_EQ(layout.rows.size(), 1u);
    EXPECT_TRUE(layout.rows[0].cells.empty());
    EXPECT_DOUBLE_EQ(layout.height, 30.0);
}

// Channels 1, 2, 4 and 8 have a style. Others, such as 0 and 16, have none, so a caller must test
// the result before using it.
TEST(ChatTicker, ChannelsAndLines) {
    EXPECT_EQ(tickerStyleOf(8)->iconFrame, "sign_chat3.png");
    EXPECT_TRUE(tickerStyleOf(8)->systemSender);
    EXPECT_EQ(tickerStyleOf(8)->wordsColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(tickerStyleOf(1)->iconFrame, "sign_chat1.png");
    EXPECT_EQ(tickerStyleOf(4)->iconFrame, "sign_chat2.png");
    EXPECT_EQ(tickerStyleOf(2)->iconFrame, "sign_chat4.png");
    EXPECT_EQ(tickerStyleOf(2)->senderColour, (Rgb{230, 230, 0}));
    EXPECT_FALSE(tickerStyleOf(0));
    EXPECT_FALSE(tickerStyleOf(16));

    EXPECT_EQ(tickerSenderName("hero.s12"), "hero");
    // The name is cut at the first dot, not the last, and a name without a dot stays whole.
    EXPECT_EQ(tickerSenderName("a.b.c"), "a");
    EXPECT_EQ(tickerSenderName("plain"), "plain");

    // With neither flag set the message takes the upper place. With the first set it does not, and
    // nothing moves; with both set a shift is asked for.
    EXPECT_TRUE(placeTickerMessage(false, false).upper);
    EXPECT_FALSE(placeTickerMessage(true, false).upper);
    EXPECT_FALSE(placeTickerMessage(true, false).shiftUp);
    EXPECT_TRUE(placeTickerMessage(true, true).shiftUp);
    EXPECT_DOUBLE_EQ(tickerSenderX(40), 125.0);
    EXPECT_DOUBLE_EQ(tickerWordsX(40, 60), 175.0);
}

}  // namespace
}  // namespace vek
