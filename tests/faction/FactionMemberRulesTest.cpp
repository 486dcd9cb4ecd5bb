// The members tab's and the join-request dialog's rules: the permission table, the member cap
// and its counter, the rows read from untrusted replies and the plan of a row's removal.

#include <gtest/gtest.h>

#include "core/host/UtilTools.h"
#include "faction/FactionMemberRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

TEST(FactionMemberRules, ThePermissionTableByOwnPositionAndSelectedMember) {
    const PositionMove toElder{"升为长老", 5}, expel{"踢出帮派", 0}, toMember{"降为帮众", 1},
        toVice{"升为副帮主", 7}, viceToElder{"降为长老", 5};
    struct Case {
        int own, selected;
        PositionButtons offered;
    };
    const std::vector<Case> cases = {
        {5, 1, {std::nullopt, expel}},   {5, 5, {}}, {5, 7, {}}, {5, 9, {}},
        {7, 1, {toElder, expel}},        {7, 5, {std::nullopt, toMember}}, {7, 7, {}}, {7, 9, {}},
        {9, 1, {toElder, expel}},        {9, 5, {toVice, toMember}},      {9, 7, {std::nullopt, viceToElder}},
        {9, 9, {}},                      {1, 1, {}}, {1, 5, {}}, {1, 7, {}}, {1, 9, {}},
        // A position outside the table, either side, offers nothing.
        {9, 3, {}},                      {9, 0, {}}, {0, 1, {}}, {8, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("own " + std::to_string(c.own) + " selected " + std::to_string(c.selected));
        EXPECT_EQ(positionButtonsFor(c.own, c.selected), c.offered);
    }
}

TEST(FactionMemberRules, TheMemberCapAndItsCounter) {
    for (const auto& [level, cap] : std::vector<std::pair<int, int>>{
             {1, 20}, {2, 25}, {8, 55}, {9, 60}, {12, 60}, {0, 20}, {-4, 20}, {1000000, 60}}) {
        EXPECT_EQ(memberCap(level), cap) << level;
    }
    EXPECT_EQ(memberCounterText(12, memberCap(1)), "12 / 20");
    EXPECT_EQ(memberCounterText(5, memberCap(2)), "5 / 25");
}

TEST(FactionMemberRules, MembersAndRequestsReadFromAnyReply) {
    const std::vector<MemberRow> members = readMembers(json(R"({"members": [
        {"player": "a.s1", "position": 9, "level": 30, "exploit": 7},
        {"player": 5, "position": "5", "level": null},
        7]})"));
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].player, "a.s1");
    EXPECT_EQ(members[0].position, 9);
    EXPECT_EQ(members[0].exploit, 7);
    EXPECT_EQ(members[1].player, "");
    EXPECT_EQ(members[1].position, 0);
    EXPECT_EQ(members[2].level, 0);
    for (const char* reply : {R"({})", R"({"members": {"a": 1}})", R"({"members": "x"})", R"([1, 2])"}) {
        EXPECT_TRUE(readMembers(json(reply)).empty()) << reply;
    }

    EXPECT_FALSE(readApplys(json(R"({"applys": null})")).has_value());
    EXPECT_FALSE(readApplys(json(R"({})")).has_value());
    ASSERT_TRUE(readApplys(json(R"({"applys": 3})")).has_value());
    EXPECT_TRUE(readApplys(json(R"({"applys": 3})"))->empty());
    const auto applys = readApplys(json(R"({"applys": [{"player": "b.s1", "level": 12}, {}]})"));
    ASSERT_EQ(applys->size(), 2u);
    EXPECT_EQ((*applys)[0].player, "b.s1");
    EXPECT_EQ((*applys)[0].level, 12);
    EXPECT_EQ((*applys)[1].level, 0);

    // A long list gives at most the bound of rows; a long name is cut.
    Value many = Value::object();
    Value rows = Value::array();
    for (int i = 0; i < 1500; ++i) rows.append(json(R"({"player": "p"})"));
    many.set("members", rows);
    EXPECT_EQ(readMembers(many).size(), 1000u);
    Value longName = json(R"({"members": [{}]})");
    longName.update("members", [](Value& m) { m = Value::array(); m.append(Value::object().set("player", std::string(5000, 'x'))); });
    EXPECT_LE(readMembers(longName)[0].player.size(), 128u);
}

TEST(FactionMemberRules, TheRemovalOfARequestRow) {
    // View of nine rows (270): ten requests scrolled to the top, the fourth row answered.
    const RemovalPlan ten = removalPlan(10, 4, -30, 270);
    EXPECT_EQ(ten.shownAfter, 9);
    EXPECT_TRUE(ten.hideHint);
    EXPECT_EQ(ten.movedDown, (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(ten.contentHeight, 270);
    EXPECT_TRUE(ten.scrollToTop);
    EXPECT_EQ(ten.offsetYTo, 0.0);

    // Twelve: the first removal leaves eleven rows and the scroll touches; the offset rises.
    const RemovalPlan twelve = removalPlan(12, 1, -90, 270);
    EXPECT_EQ(twelve.shownAfter, 11);
    EXPECT_FALSE(twelve.hideHint);
    EXPECT_TRUE(twelve.movedDown.empty());
    EXPECT_FALSE(twelve.scrollToTop);
    EXPECT_EQ(twelve.offsetYTo, -60.0);
    // Scrolled to the bottom (offset 0) nothing moves.
    EXPECT_FALSE(removalPlan(12, 12, 0, 270).offsetYTo.has_value());
    EXPECT_EQ(removalPlan(12, 12, 0, 270).movedDown.size(), 11u);
    // The second removal leaves ten: to the top, no scroll touches.
    const RemovalPlan eleven = removalPlan(11, 2, -60, 270);
    EXPECT_EQ(eleven.shownAfter, 10);
    EXPECT_TRUE(eleven.scrollToTop);
    EXPECT_EQ(eleven.offsetYTo, -30.0);
    // The last row: an empty list whose top stands at the view's top.
    const RemovalPlan last = removalPlan(1, 1, 240, 270);
    EXPECT_EQ(last.shownAfter, 0);
    EXPECT_EQ(last.offsetYTo, 270.0);
}

}  // namespace
}  // namespace vek
