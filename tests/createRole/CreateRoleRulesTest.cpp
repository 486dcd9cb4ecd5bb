/*
 * Checks the pure functions behind the role creation screen with tables of inputs and results,
 * without a scene or network. They turn body, head and colour choices into picture numbers and
 * texts, step through the choices with wrapping, and decide by channel and name what the screen
 * does.
 */
#include "createRole/CreateRoleRules.h"

#include <gtest/gtest.h>

#include "core/VekDefine.h"

namespace vek {
namespace {

TEST(CreateRoleRules, HeadNumbers) {
    struct Row {
        int body;
        int head;
        int number;
    };
    // Body 1 counts down from 93 and body 101 counts up from 94: head 5 gives 93 - 5 = 88, head 4
    // gives 94 + 4 = 98.
    const Row rows[] = {{1, 1, 92}, {1, 9, 84}, {1, 5, 88}, {101, 1, 95}, {101, 9, 103}, {101, 4, 98}};
    for (const Row& row : rows) {
        EXPECT_EQ(headNumber(row.body, row.head), row.number) << row.body << "/" << row.head;
        EXPECT_EQ(headFrame(row.body, row.head), "head" + std::to_string(row.number) + ".png");
    }
}

TEST(CreateRoleRules, BodyTexts) {
    EXPECT_EQ(otherBody(1), 101);
    EXPECT_EQ(otherBody(101), 1);
    EXPECT_EQ(bodyText(1), "男");
    EXPECT_EQ(bodyText(101), "女");
    EXPECT_EQ(randomNameSex(1), 1);
    EXPECT_EQ(randomNameSex(101), 0);
}

TEST(CreateRoleRules, HeadWraps) {
    EXPECT_EQ(headLeft(1), 9);
    EXPECT_EQ(headLeft(5), 4);
    EXPECT_EQ(headRight(9), 1);
    EXPECT_EQ(headRight(4), 5);
    EXPECT_EQ(headText(7), "头像7");
}

TEST(CreateRoleRules, ColourWrapsDifferByDirection) {
    int colour = 12;
    const int leftward[] = {10, 8, 6, 4, 2, 12, 10};
    // The result is assigned back inside the check, so each expected value is also the next input.
    for (int expected : leftward) EXPECT_EQ(colour = colourLeft(colour), expected);
    colour = 0;
    const int rightward[] = {2, 4, 6, 8, 10, 0, 2};
    for (int expected : rightward) EXPECT_EQ(colour = colourRight(colour), expected);
    // Left from 0 and left from 2 both lead to 12, so a leftward walk never meets 0.
    EXPECT_EQ(colourLeft(0), 12);
    EXPECT_EQ(colourRight(12), 0);
    EXPECT_EQ(colourText(12), "6");
    EXPECT_EQ(colourText(0), "0");
    const int starts[] = {2, 4, 6, 8, 10};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(initialColour(r), starts[r]);
}

TEST(CreateRoleRules, ChannelChoices) {
    struct Row {
        int channel;
        bool subscriberId;
        bool userCenter;
    };
    // The last row is a channel number outside the named ones; it must fall back to false for both
    // choices.
    const Row rows[] = {{QD_WIN, false, false},     {QD_ADRD_SELF, true, true}, {QD_ADRD_SDK, true, true},
                        {QD_IOS_SELF, false, true}, {QD_IOS_SDK, false, true},  {55, false, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(identifyUsesSubscriberId(row.channel), row.subscriberId) << row.channel;
        EXPECT_EQ(backGoesToUserCenter(row.channel), row.userCenter) << row.channel;
    }
}

TEST(CreateRoleRules, NameRejection) {
    EXPECT_EQ(nameRejection("", "", "empty!"), "empty!");
    // An empty name is reported first, even when a forbidden word is passed as well.
    EXPECT_EQ(nameRejection("", "bad", "empty!"), "empty!");
    EXPECT_EQ(nameRejection("Li bad", "bad", "empty!"), "含有非法字符：bad");
    // An empty result means that the name is accepted.
    EXPECT_EQ(nameRejection("Li", "", "empty!"), "");
}

}  // namespace
}  // namespace vek
