// The faction window's rules as tables: reading the info record and the list, positions,
// controls by position, the list's buttons, the home flags' moves and the founding checks.

#include <gtest/gtest.h>

#include "core/host/UtilTools.h"
#include "faction/FactionRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// The rule functions take server text in GB2312, while the literals in these tests are UTF-8.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

TEST(FactionRules, PositionsAndTheirTexts) {
    struct Case {
        int position;
        bool memberRow;
        const char* text;
    };
    // Only 9, 7, 5 and 1 have a title. 0 has a text in a member row alone, where it names an
    // expulsion, and is empty elsewhere. Values between or outside these, such as 3, -1 and 10,
    // give "" and not the title of a neighbour.
    for (const Case& c : std::vector<Case>{{9, false, "帮主"},
                                           {7, false, "副帮主"},
                                           {5, false, "长老"},
                                           {1, false, "普通帮众"},
                                           {0, true, "踢出帮会"},
                                           {0, false, ""},
                                           {3, false, ""},
                                           {-1, true, ""},
                                           {10, false, ""}}) {
        EXPECT_EQ(positionText(c.position, c.memberRow), c.text) << c.position << " " << c.memberRow;
    }
}

TEST(FactionRules, OwnControlsFollowThePosition) {
    struct Case {
        int myp;
        OwnControls controls;
    };
    // The first flag needs position 9. The second and the fifth go together and need 5, 7 or 9.
    // The third and fourth hold in each case here, down to a position outside the table.
    for (const Case& c : std::vector<Case>{{9, {true, true, true, true, true}},
                                           {7, {false, true, true, true, true}},
                                           {5, {false, true, true, true, true}},
                                           {1, {false, false, true, true, false}},
                                           // Outside the table: a member's controls.
                                           {0, {false, false, true, true, false}},
                                           {42, {false, false, true, true, false}}}) {
        EXPECT_EQ(ownControlsFor(c.myp), c.controls) << c.myp;
    }
}

TEST(FactionRules, ListButtonsByTheHomeFlags) {
    // The order of the fields is apply, back, create. Create needs both flags off, and either flag
    // alone is enough for back. Apply starts hidden in each combination, since it is a tap on a
    // row that brings it out.
    EXPECT_EQ(listButtonsFor(false, false), (ListButtons{false, false, true}));
    EXPECT_EQ(listButtonsFor(true, false), (ListButtons{false, true, false}));
    EXPECT_EQ(listButtonsFor(false, true), (ListButtons{false, true, false}));
    EXPECT_EQ(listButtonsFor(true, true), (ListButtons{false, true, false}));
    EXPECT_TRUE(rowTapShowsApply(false));
    EXPECT_FALSE(rowTapShowsApply(true));
    // The limit lies between 11 and 12 rows: 11 still hides the hint and 12 shows it.
    EXPECT_TRUE(listHintHidden(0));
    EXPECT_TRUE(listHintHidden(11));
    EXPECT_FALSE(listHintHidden(12));
}

TEST(FactionRules, HomeFlagsMoveAsTheirTableSays) {
    using E = HomeEvent;
    using P = HomePage;
    // One row of the table: the flags before, the event, whether the player has a guild, and then
    // all that the step returns. The flags stand in the order of having a faction and having just
    // founded it.
    struct Case {
        const char* what;
        HomeFlags before;
        E event;
        bool guild;
        HomeFlags after;
        P page;
        std::vector<int> requests;
        bool tabs;
    };
    // Opening sets both flags afresh from the guild, so {false, true} with a guild becomes {true,
    // false}. Founding sets both, and as long as the second one stands the own list button asks
    // for command 9 again. Going back from the list clears the second flag and keeps the first.
    // Dismissing or leaving clears both and is the one event here that reports the tabs'
    // visibility.
    const std::vector<Case> cases = {
        {"opening with a faction", {false, true}, E::Opening, true, {true, false}, P::Own, {8, 9}, false},
        {"opening without", {true, true}, E::Opening, false, {false, false}, P::List, {8, 9}, false},
        {"list back", {true, true}, E::ListBack, false, {true, false}, P::Own, {}, false},
        {"list back without a faction", {false, false}, E::ListBack, false, {false, false}, P::Own, {}, false},
        {"founded", {false, false}, E::Founded, false, {true, true}, P::Own, {8}, false},
        {"own list button after founding", {true, true}, E::OwnListButton, false, {true, true}, P::List, {9}, false},
        {"own list button otherwise", {true, false}, E::OwnListButton, false, {true, false}, P::List, {}, false},
        {"dismissed or left", {true, true}, E::DismissedOrLeft, false, {false, false}, P::List, {9}, true},
    };
    for (const Case& c : cases) {
        const HomeStep step = homeStep(c.before, c.event, c.guild);
        EXPECT_EQ(step.flags, c.after) << c.what;
        EXPECT_EQ(step.page, c.page) << c.what;
        // Compared as a whole vector, so the order of the commands counts and an extra one fails
        // the case.
        EXPECT_EQ(step.requests, c.requests) << c.what;
        EXPECT_EQ(step.tabVisibility, c.tabs) << c.what;
    }
    EXPECT_EQ(ownListTag(true), 2);
    EXPECT_EQ(ownListTag(false), 0);
}

TEST(FactionRules, FoundingChecksInTheirOrder) {
    struct Case {
        const char* what;
        long long gold;
        std::string name;
        std::string word;
        FoundingCheck check;
    };
    // The first failing check decides, in the order gold, empty name, characters, forbidden word.
    // The second row fails on both gold and word and must still give the gold prompt. 300 is
    // enough and 299 is not. The word is the forbidden one already found in the name by the
    // caller, and "" means that none was found.
    const std::vector<Case> cases = {
        {"299 gold prompts before any name check", 299, "", "", FoundingCheck::GoldPrompt},
        {"299 gold with a forbidden name", 299, "坏人帮", "坏人", FoundingCheck::GoldPrompt},
        {"300 gold and an empty name", 300, "", "", FoundingCheck::EmptyName},
        {"a name outside GB2312", 300, "\xF0\x9F\x98\x80帮", "", FoundingCheck::IllegalName},
        {"a forbidden word", 500, "坏人帮", "坏人", FoundingCheck::ForbiddenWord},
        {"a good name", 300, "青龙会", "", FoundingCheck::Send},
    };
    for (const Case& c : cases) {
        const FoundingVerdict v = checkFounding(c.gold, c.name, c.word);
        EXPECT_EQ(v.check, c.check) << c.what;
        // The word is compared only for this verdict; for the others the table makes no promise
        // about it.
        if (c.check == FoundingCheck::ForbiddenWord) {
            EXPECT_EQ(v.word, c.word);
        }
    }
    // An empty notice is replaced by the default text. The default is handed in as UTF-8 and
    // converted, while a notice that is already GB2312 passes unchanged, so it is not converted
    // twice.
    EXPECT_EQ(foundingTitle("", "欢迎"), gb("欢迎"));
    EXPECT_EQ(foundingTitle(gb("同心"), "欢迎"), gb("同心"));
    // The match is exact, down to the two spaces before 300; the same sentence with one space
    // counts as an ordinary refusal.
    EXPECT_TRUE(isFoundingGoldRefusal("创建帮派需要  300 元宝!"));
    EXPECT_FALSE(isFoundingGoldRefusal("创建帮派需要 300 元宝!"));
}

TEST(FactionRules, TheInfoRecordReadsEveryMemberWithItsDefault) {
    // The Chinese texts are added after parsing, because the literal is UTF-8 and the reader
    // expects the GB2312 bytes of a server reply.
    Value reply = json(R"({"jinxiang": 1, "baishanmen": 0, "group": {"members": 5, "prestige": 2600, "level": 2,
                            "domain": "d", "exploit": 12, "myp": 9}})");
    reply.update("group", [](Value& g) {
        g.set("groupname", gb("天剑盟"));
        g.set("leader", gb("逍遥子.s1"));
        g.set("notice", gb("同心协力"));
    });
    const FactionInfoRecord full = readFactionInfo(reply);
    ASSERT_TRUE(full.group);
    EXPECT_EQ(full.group->groupname, gb("天剑盟"));
    EXPECT_EQ(full.group->leader, gb("逍遥子.s1"));
    EXPECT_EQ(full.group->members, 5);
    EXPECT_EQ(full.group->prestige, 2600);
    EXPECT_EQ(full.group->level, 2);
    EXPECT_EQ(full.group->domain, "d");
    EXPECT_EQ(full.group->exploit, 12);
    EXPECT_EQ(full.group->myp, 9);
    EXPECT_EQ(full.group->notice, gb("同心协力"));
    // The hint lists baishanmen before jinxiang, the reverse of the reply above, so jinxiang 1 and
    // baishanmen 0 give {0, 1}.
    EXPECT_EQ(full.hint, (ActivityHint{0, 1}));

    // "group" that is not an object reads as null; mistyped members read their defaults.
    for (const char* text : {R"({"group": null})", R"({"group": 3})", R"({"group": [1]})", R"({})"}) {
        EXPECT_FALSE(readFactionInfo(json(text)).group) << text;
    }
    // No value is converted from another type: the string "5" reads as 0 members and the string
    // "1" as no hint. The group itself still counts as present, because it is an object.
    const FactionInfoRecord odd =
        readFactionInfo(json(R"({"jinxiang": "1", "group": {"groupname": 7, "members": "5", "myp": null}})"));
    ASSERT_TRUE(odd.group);
    EXPECT_EQ(odd.group->groupname, "");
    EXPECT_EQ(odd.group->members, 0);
    EXPECT_EQ(odd.group->myp, 0);
    EXPECT_EQ(odd.hint.jinxiang, 0);

    // Texts are bounded on a character boundary.
    Value longer = json(R"({"group": {}})");
    std::string huge;
    // Two bytes each in GB2312, so 2000 of them make 4000 bytes.
    for (int i = 0; i < 2000; ++i) huge += gb("帮");
    longer.update("group", [&](Value& g) {
        g.set("groupname", huge);
        g.set("notice", huge);
    });
    const FactionInfoRecord bounded = readFactionInfo(longer);
    EXPECT_LE(bounded.group->groupname.size(), kMaxFactionNameBytes);
    // Each character here takes two bytes, so an odd length would mean that the cut had left half
    // of one at the end.
    EXPECT_EQ(bounded.group->groupname.size() % 2, 0u);
    EXPECT_LE(bounded.group->notice.size(), kMaxFactionNoticeBytes);
}

TEST(FactionRules, TheListReadsRowsInOrderAndItsApplication) {
    Value first = json(R"({"level": 3, "members": 2, "prestige": 4100})");
    first.set("groupname", gb("铁剑门"));
    Value reply = Value::object();
    Value groups = Value::array();
    groups.append(first);
    // A name of the wrong type and, below it, a row that is no object at all. Both still count as
    // rows, so the rows after them would keep their numbers.
    groups.append(json(R"({"groupname": 5})"));
    groups.append(Value(7));
    reply.set("groups", groups);
    reply.set("myApply", gb("铁剑门"));
    const FactionList list = readFactionList(reply);
    ASSERT_TRUE(list.groups);
    ASSERT_EQ(list.groups->size(), 3u);
    EXPECT_EQ((*list.groups)[0].groupname, gb("铁剑门"));
    EXPECT_EQ((*list.groups)[0].level, 3);
    EXPECT_EQ((*list.groups)[0].members, 2);
    EXPECT_EQ((*list.groups)[0].prestige, 4100);
    // Rows missing members read 0 or "".
    EXPECT_EQ((*list.groups)[1].groupname, "");
    EXPECT_EQ((*list.groups)[2].level, 0);
    EXPECT_EQ(list.myApply, gb("铁剑门"));

    // Anything but an array leaves the groups unset, which callers can tell from an array with no
    // rows. A null application reads as "", the same as a missing one.
    for (const char* text : {R"({"groups": null, "myApply": null})", R"({"groups": {"a": 1}})", R"({})"}) {
        const FactionList none = readFactionList(json(text));
        EXPECT_FALSE(none.groups) << text;
        EXPECT_EQ(none.myApply, "") << text;
    }

    Value many = json(R"({"groups": []})");
    many.update("groups", [](Value& groups) {
        // Empty objects are enough, since a row without members still counts; the 50 beyond the
        // limit are to be dropped.
        for (size_t i = 0; i < kMaxFactionRows + 50; ++i) groups.append(Value::object());
    });
    EXPECT_EQ(readFactionList(many).groups->size(), kMaxFactionRows);
}

}  // namespace
}  // namespace vek
