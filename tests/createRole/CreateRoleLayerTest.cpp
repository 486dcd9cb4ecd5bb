/*
 * Drives the role creation screen by its button callbacks and checks what it shows, what it sends
 * and where it leads. Requests go to a scripted network that records them, with cmd 4 asking for a
 * random name and cmd 1 creating the role, and each test supplies the replies itself. Replies
 * carry GB2312 text, which the screen turns into UTF-8. A last test loads the separate animation
 * cell.
 */
#include "createRole/CreateRoleLayer.h"
#include "createRole/CreateAnimation.h"

#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "core/host/UtilTools.h"
#include "core/host/VEKBaseRole.h"
#include "host/engine/Sprite.h"
#include "serverList/LoginWorld.h"

namespace vek {
namespace {

using testkit::json;
using testkit::LoginWorld;

// Role creation opened on the running scene of a login world.
struct RoleScreen {
    explicit RoleScreen(int channel = QD_WIN) : world(channel) {
        // Requests from setting up the world are dropped first, so those found later come from the
        // creation screen.
        world.net().clearRequests();
        addQulCreateRole();
        screen = testkit::EngineKit::findFirst<CreateRoleLayer>(world.kit().scene());
    }

    std::string text(const std::string& member) {
        auto label = screen->getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
    std::string headPicture() {
        const Ref<Node> holder = screen->getNode("headNd");
        // Exactly one child is accepted, so a redraw that leaves the old picture beneath the new
        // one fails too.
        if (!holder || holder->getChildrenCount() != 1) return "<none>";
        auto sprite = std::dynamic_pointer_cast<Sprite>(holder->getChildren().front());
        return sprite ? sprite->getDisplayFrameName() : "<none>";
    }
    Ref<VEKBaseRole> figure() {
        return std::dynamic_pointer_cast<VEKBaseRole>(screen->getNode("rollNd")->getChildByTag(1));
    }
    void typeName(const std::string& name) { screen->getNodeAs<EditBox>("nameInput")->setText(name); }
    std::string name() { return screen->getNodeAs<EditBox>("nameInput")->getText(); }
    bool press(const std::string& callback) { return world.press(*screen, callback); }

    // Declared before the screen so that it is destroyed after it: the screen's reference is
    // released while the world still exists.
    LoginWorld world;
    Ref<CreateRoleLayer> screen;
};

TEST(CreateRole, OpensWithBodyOneHeadOneARandomColourAndAsksForAName) {
    RoleScreen role;
    ASSERT_TRUE(role.screen);
    EXPECT_EQ(role.text("sexTxt"), "男");
    EXPECT_EQ(role.text("headTxt"), "头像1");
    EXPECT_EQ(role.headPicture(), "head92.png");
    const int colour = role.screen->colour();
    // The opening colour is random but one of five even numbers; 0 and 12 can only be reached with
    // the arrows. The text shows half the value, so 6 reads "3".
    EXPECT_TRUE(colour == 2 || colour == 4 || colour == 6 || colour == 8 || colour == 10) << colour;
    EXPECT_EQ(role.text("colorTxt"), std::to_string(colour / 2));
    ASSERT_TRUE(role.figure());
    EXPECT_EQ(role.figure()->look(), (RoleLook{1, 1501, 1401, -1, colour}));

    // The screen asks for a name as it opens, without any press.
    const Value ask = role.world.net().lastRequest(4);
    ASSERT_FALSE(ask.isNull());
    EXPECT_EQ(ask["sex"].asInt(), 1);
    EXPECT_EQ(ask.size(), 4u) << "cmd, sex, id and cid";
}

TEST(CreateRole, RandomNameReplacesTheTypedOneOrShowsTheRefusal) {
    RoleScreen role;
    role.typeName("typed");
    Value named = Value::object();
    named.set("result", 0);
    named.set("name", std::string("\xC0\xEE"));  // "李" in GB2312
    role.world.net().replyToLast(4, named);
    EXPECT_EQ(role.name(), "李");

    // With two bodies either arrow switches to the other one, so the next name request carries sex
    // 0.
    ASSERT_TRUE(role.press("onSexLeft"));
    ASSERT_TRUE(role.press("onRandName"));
    EXPECT_EQ(role.world.net().lastRequest(4)["sex"].asInt(), 0);
    Value refusal = Value::object();
    refusal.set("result", 2);
    refusal.set("desp", std::string("\xC3\xFB\xD7\xD6\xD2\xD1\xD3\xC3\xCD\xEA"));  // "名字已用完"
    role.world.net().replyToLast(4, refusal);
    EXPECT_EQ(role.world.kit().lastToast(), "名字已用完");
    // A refused request leaves the name from the earlier reply in the box.
    EXPECT_EQ(role.name(), "李");
}

TEST(CreateRole, ArrowsWrapAndRedraw) {
    RoleScreen role;
    ASSERT_TRUE(role.press("onHeadLeft"));
    // Going left from head 1 wraps to 9. For body 1 the picture number is 93 - head, so head 9
    // shows head84.png.
    EXPECT_EQ(role.text("headTxt"), "头像9");
    EXPECT_EQ(role.headPicture(), "head84.png");
    // The redraw count is kept so that the head step below can be shown not to touch the figure.
    const int figureUpdates = role.figure()->updates();
    ASSERT_TRUE(role.press("onHeadRight"));
    EXPECT_EQ(role.text("headTxt"), "头像1");
    EXPECT_EQ(role.figure()->updates(), figureUpdates) << "a head step leaves the figure";

    ASSERT_TRUE(role.press("onSexRight"));
    EXPECT_EQ(role.text("sexTxt"), "女");
    // The head is still 1, but body 101 counts upwards from 94, which gives 95.
    EXPECT_EQ(role.headPicture(), "head95.png");
    EXPECT_EQ(role.figure()->look().body, 101);
    ASSERT_TRUE(role.press("onSexLeft"));
    EXPECT_EQ(role.text("sexTxt"), "男");

    while (role.screen->colour() != 2) ASSERT_TRUE(role.press("onColorLeft"));
    // The two directions wrap differently: left from 2 goes to 12 and skips 0, while right from 12
    // goes to 0.
    ASSERT_TRUE(role.press("onColorLeft"));
    EXPECT_EQ(role.screen->colour(), 12);
    EXPECT_EQ(role.text("colorTxt"), "6");
    EXPECT_EQ(role.figure()->look().colour, 12);
    ASSERT_TRUE(role.press("onColorRight"));
    EXPECT_EQ(role.screen->colour(), 0);
    EXPECT_EQ(role.text("colorTxt"), "0");
}

TEST(CreateRole, CreateRequestPerChannel) {
    struct Row {
        int channel;
        const char* identify;
    };
    // The two Android channels identify the player by the subscriber id, the others by the device
    // id. The phone model is the device id in every row.
    const Row rows[] = {{QD_WIN, "device-0001"},     {QD_ADRD_SELF, "imsi-0001"}, {QD_ADRD_SDK, "imsi-0001"},
                        {QD_IOS_SELF, "device-0001"}, {QD_IOS_SDK, "device-0001"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        RoleScreen role(row.channel);
        ASSERT_TRUE(role.press("onHeadLeft"));  // head 9
        role.typeName("李白");
        ASSERT_TRUE(role.press("onCreate"));
        const Value create = role.world.net().lastRequest(1);
        ASSERT_FALSE(create.isNull());
        EXPECT_EQ(create["name"].asString(), UtilTools::UTF8ToGB2312("李白"));
        // The request carries the picture number, 93 - 9 = 84, and not the head's position in the
        // list.
        EXPECT_EQ(create["head"].asInt(), 84);
        EXPECT_EQ(create["clothes"].asInt(), 1501);
        EXPECT_EQ(create["color"].asInt(), role.screen->colour());
        EXPECT_EQ(create["phoneModel"].asString(), "device-0001");
        EXPECT_EQ(create["identify"].asString(), row.identify);
        EXPECT_EQ(create["screenWidth"].asInt(), 960);
        EXPECT_EQ(create["screenHeight"].asInt(), 640);
        EXPECT_EQ(create["systemType"].asString(), "Linux");
        EXPECT_FALSE(create.has("sex"));
        // The name is stored as soon as the request goes out, before any reply, and in UTF-8
        // although the request holds GB2312.
        EXPECT_EQ(role.world.books().getPlayerNameQul(), "李白");
    }
}

TEST(CreateRole, BodySwitchKeepsTheHeadButChangesTheNumberSent) {
    RoleScreen role;
    ASSERT_TRUE(role.press("onSexRight"));
    role.typeName("Yun");
    ASSERT_TRUE(role.press("onCreate"));
    // Head 1 was chosen under body 1, where it would be sent as 92; after the switch the same head
    // is sent as 95.
    EXPECT_EQ(role.world.net().lastRequest(1)["head"].asInt(), 95);
}

TEST(CreateRole, NamesRefusedOnTheDevice) {
    struct Row {
        const char* name;
        const char* toast;
    };
    // An empty name and a name with a forbidden word are both stopped before sending, and the
    // second toast quotes the word found.
    const Row rows[] = {{"", "名字不能为空"}, {"大GM侠", "含有非法字符：GM"}};
    for (const Row& row : rows) {
        RoleScreen role;
        role.typeName(row.name);
        ASSERT_TRUE(role.press("onCreate"));
        EXPECT_EQ(role.world.kit().lastToast(), row.toast);
        EXPECT_TRUE(role.world.net().lastRequest(1).isNull());
    }
}

TEST(CreateRole, FurtherPressesWaitForTheReply) {
    RoleScreen role;
    role.typeName("Yun");
    ASSERT_TRUE(role.press("onCreate"));
    ASSERT_TRUE(role.press("onCreate"));
    ASSERT_TRUE(role.press("onCreate"));
    size_t creates = 0;
    // Each comparison adds 0 or 1, so the sum is the number of create requests; the name request
    // from opening is not counted.
    for (const Value& request : role.world.net().requests()) creates += request["cmd"].asInt() == 1;
    EXPECT_EQ(creates, 1u);

    Value refusal = Value::object();
    refusal.set("result", 5);
    refusal.set("desp", std::string("\xC3\xFB\xD7\xD6\xD6\xD8\xB8\xB4"));  // "名字重复"
    role.world.net().replyToLast(1, refusal);
    EXPECT_EQ(role.world.kit().lastToast(), "名字重复");
    EXPECT_EQ(role.world.mgr().lastReplacedScene(), 0);
    // The refusal has ended the wait, so this press sends a second request.
    ASSERT_TRUE(role.press("onCreate"));
    creates = 0;
    for (const Value& request : role.world.net().requests()) creates += request["cmd"].asInt() == 1;
    EXPECT_EQ(creates, 2u);
}

TEST(CreateRole, SuccessReportsTheRoleAndSwitchesScene) {
    for (bool newPlayer : {true, false}) {
        RoleScreen role;
        role.world.books().setIsNewPlayer(newPlayer);
        role.typeName("Yun");
        ASSERT_TRUE(role.press("onCreate"));
        role.world.net().replyToLast(1, json(R"({"result":0})"));
        EXPECT_EQ(role.world.mgr().createdRoleCount(), 1);
        // The manager is told of the new role in both rounds, but the books count it just for a
        // new player.
        EXPECT_EQ(role.world.books().createRoleCount(), newPlayer ? 1 : 0);
        EXPECT_EQ(role.world.mgr().lastReplacedScene(), 2);
    }
}

TEST(CreateRole, BackLeavesForTheUserCentreOrANewLoginScene) {
    struct Row {
        int channel;
        bool userCentre;
    };
    const Row rows[] = {{QD_WIN, false}, {QD_ADRD_SELF, true}, {QD_ADRD_SDK, true}, {QD_IOS_SELF, true},
                        {QD_IOS_SDK, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        RoleScreen role(row.channel);
        ASSERT_TRUE(role.press("onBack"));
        // The connection is closed on every channel before the paths part.
        EXPECT_EQ(role.world.net().connection().state(), ScriptedConnection::State::Closed);
        bool userCentre = false;
        for (const SdkCall& call : role.world.sdk().calls()) userCentre |= call.name == "TO_USER_CENTER";
        EXPECT_EQ(userCentre, row.userCentre);
        // Exactly one way out is taken: either the SDK gets the user centre call and this screen
        // stays running, or a login scene is opened and the screen is gone.
        EXPECT_EQ(static_cast<bool>(loginAndServerListInstance()), !row.userCentre);
        EXPECT_EQ(static_cast<bool>(role.screen->getParent() && role.screen->isRunning()), row.userCentre);
    }
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

TEST(CreateAnimation, LoadsItsLayoutAsACell) {
    testkit::EngineKit kit;
    auto cell = makeScreen<CreateAnimation>();
    cell->init();
    // One layout root shows that the layout was loaded once, and the cell's size below has to come
    // with it.
    ASSERT_EQ(cell->layoutRoots().size(), 1u);
    EXPECT_EQ(cell->getContentSize(), (Size{240, 80}));
}

}  // namespace
}  // namespace vek
