// The player card: the parse of the reply to command 60, and the card it opens on the running
// scene with the goods records of the client's own tables.

#include <gtest/gtest.h>

#include "core/host/UtilTools.h"
#include "host/engine/Scene.h"
#include "letter/PlayerCard.h"
#include "letter/PlayerInfoLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// The tests' literals are UTF-8 while replies carry their text in GB2312, so reply text goes
// through here. A parsed card keeps the received bytes and is compared with gb(...); labels and
// toasts are compared with plain literals, because the text has been converted by then.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// A full reply: 3101 is a sword, 3701 clothes, 3201 a cap in the sample goods.
Value fullReply() {
    // The fourteen values from health to dang all differ, so a parse that swaps two of them fails
    // the comparison in the first test.
    Value info = testkit::json(R"({"head": 85, "lev": 16, "zhiye": 2, "bone": 2, "hair": 3, "color": 4,
        "health": 5200, "blue": 900, "waiGong": 410, "neiGong": 380, "zhong": 95, "bao": 60, "po": 33,
        "speed": 120, "blueSpeed": 7, "waiFang": 210, "neiFang": 190, "shanBi": 44, "shou": 21, "dang": 18,
        "equip": [3101, 3201, 0, 3701, 0, 0, 0, 0]})");
    // Name and guild are set after the JSON is parsed, so that they hold GB2312 bytes and not the
    // UTF-8 of this source.
    info.set("name", gb("慕容博.s1"));
    info.set("guild", gb("天剑盟"));
    Value reply = Value::object();
    reply.set("result", 0);
    reply.set("info", info);
    return reply;
}

std::string labelText(const PlayerInfoLayer& card, const char* member) {
    const auto label = card.getNodeAs<Label>(member);
    return label ? label->getString() : "<none>";
}

struct CardWorld {
    testkit::EngineKit kit;
    testkit::NetKit net;

    // The opener's road: the parse, then the card on the running scene.
    Ref<PlayerInfoLayer> open(ValueRef reply) {
        // A refused reply ends here with a null card: openPlayerCard is called only with a parsed
        // record.
        const std::optional<PlayerCard> card = playerCardFromReply(reply);
        return card ? openPlayerCard(*card) : nullptr;
    }
    // The search covers the running scene and not one remembered pointer, so it also proves that
    // no card was opened, that one was removed, or that two stand together.
    std::vector<Ref<PlayerInfoLayer>> cards() { return testkit::EngineKit::findAll<PlayerInfoLayer>(kit.scene()); }
};

TEST(PlayerCard, TheParseReadsEveryMemberOfInfo) {
    const PlayerCard card = readPlayerCard(fullReply()["info"]);
    EXPECT_EQ(card.name, gb("慕容博.s1"));
    EXPECT_EQ(card.faction, gb("天剑盟"));
    EXPECT_EQ(card.head, 85);
    EXPECT_EQ(card.level, 16);
    EXPECT_EQ(card.job, 2);
    EXPECT_EQ(card.bone, 2);
    EXPECT_EQ(card.hair, 3);
    EXPECT_EQ(card.color, 4);
    // The two arrays are matched by position, so a new value has to be inserted at the same place
    // in both and the loop's bound of 14 raised with it.
    const long long values[] = {card.qx, card.nl, card.wg, card.ng, card.mz, card.bj, card.ct,
                                card.sd, card.hn, card.wf, card.nf, card.sb, card.jr, card.gd};
    const long long sent[] = {5200, 900, 410, 380, 95, 60, 33, 120, 7, 210, 190, 44, 21, 18};
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(values[i], sent[i]) << i;
    // The reply's equip list counts from 0 and the card's slots from 1: 3701 is the list's item 3
    // and lands in equip[4].
    EXPECT_EQ(card.equip[1], 3101);
    EXPECT_EQ(card.equip[2], 3201);
    EXPECT_EQ(card.equip[4], 3701);
    EXPECT_EQ(card.equip[8], 0);
}

TEST(PlayerCard, BadInfoGivesWhatItCan) {
    // The expected equip has nine places because slot 0 is never filled. A mistyped item becomes 0
    // in its own slot and does not move the later ones: in [3101, "3201", null, 3701] slots 2 and
    // 3 are 0 and 3701 still reaches slot 4.
    const struct {
        const char* info;
        std::array<int, 9> equip;
        int level;
    } cases[] = {
        {R"({})", {}, 0},
        {R"({"lev": "16", "equip": {"0": 3101}})", {}, 0},
        {R"({"lev": 3, "equip": [3101, "3201", null, 3701]})", {0, 3101, 0, 0, 3701, 0, 0, 0, 0}, 3},
        // Longer than eight: the first eight.
        {R"({"equip": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
    };
    for (const auto& c : cases) {
        const PlayerCard card = readPlayerCard(testkit::json(c.info));
        EXPECT_EQ(card.equip, c.equip) << c.info;
        EXPECT_EQ(card.level, c.level) << c.info;
        EXPECT_EQ(card.name, "") << c.info;
    }
    // Only 1 and 2 have a job name; the values on both sides of them, a negative one included,
    // fall back to the same text.
    EXPECT_EQ(jobText(0), "无");
    EXPECT_EQ(jobText(1), "剑客");
    EXPECT_EQ(jobText(2), "刀客");
    EXPECT_EQ(jobText(3), "无");
    EXPECT_EQ(jobText(-1), "无");
}

// The toast has to come from the parse, since the opener is not reached on a refusal. The desp
// text arrives in GB2312 and is shown converted.
TEST(PlayerCard, ARefusalToastsItsTextAndOpensNothing) {
    CardWorld world;
    Value reply = Value::object();
    reply.set("result", 1);
    reply.set("desp", gb("玩家不存在"));
    EXPECT_FALSE(world.open(reply));
    EXPECT_EQ(world.kit.lastToast(), "玩家不存在");
    EXPECT_TRUE(world.cards().empty());
    // A reply without a result is no success either.
    EXPECT_FALSE(playerCardFromReply(testkit::json(R"({"info": {"lev": 3}})")));
}

TEST(PlayerCard, TheCardShowsTheRecordAsSent) {
    CardWorld world;
    const Ref<PlayerInfoLayer> card = world.open(fullReply());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getParent(), world.kit.scene().get());
    EXPECT_EQ(card->getZOrder(), kCardZOrder);
    // Both name labels drop the server suffix: "慕容博.s1" is cut at the dot, while the record keeps
    // the full name.
    EXPECT_EQ(labelText(*card, "nameLabel"), "慕容博");
    EXPECT_EQ(labelText(*card, "playerName"), "慕容博");
    EXPECT_EQ(labelText(*card, "playerFaction"), "天剑盟");
    EXPECT_EQ(labelText(*card, "playerLevel"), "16");
    EXPECT_EQ(labelText(*card, "playerJob"), "刀客");
    EXPECT_EQ(labelText(*card, "qxValue"), "5200");
    EXPECT_EQ(labelText(*card, "hnValue"), "7");
    EXPECT_EQ(labelText(*card, "gdValue"), "18");
    EXPECT_EQ(card->getNodeAs<Sprite>("playerIcon")->getDisplayFrameName(), "head85.png");

    // Icons on slots 1, 2 and 4, centred on their backgrounds at 0.8.
    for (int slot = 1; slot <= kCardSlots; ++slot) EXPECT_EQ(card->iconOf(slot) != nullptr, slot == 1 || slot == 2 || slot == 4) << slot;
    const Ref<Sprite> sword = card->iconOf(1);
    EXPECT_EQ(sword->getDisplayFrameName(), "3101.png");
    // The icon is a child of its slot's background, so its position counts from that node's corner
    // and half the background's width is the middle.
    EXPECT_EQ(sword->getParent(), card->getNode("zb1").get());
    EXPECT_DOUBLE_EQ(sword->getScale(), 0.8);
    EXPECT_DOUBLE_EQ(sword->getPositionX(), card->getNode("zb1")->getContentSize().width / 2);

    // The figure: head, the fixed arguments, body, clothes (slot 4), hair, weapon (slot 1), colour.
    const Ref<VEKSceneRole> figure = card->figure();
    ASSERT_TRUE(figure);
    // What the figure is made with is checked apart from its look: only the head, 85, comes from
    // the record here, and the other four arguments are the same for each card.
    EXPECT_EQ(figure->made(), (SceneRoleMade{85, "", "", 0, 1}));
    EXPECT_EQ(figure->look().body, 2);
    EXPECT_EQ(figure->look().clothes, 3701);
    EXPECT_EQ(figure->look().hair, 3);
    EXPECT_EQ(figure->look().weapon, 3101);
    EXPECT_EQ(figure->look().colour, 4);
    const Ref<Node> stone = card->getNode("stone");
    EXPECT_EQ(figure->getParent(), stone.get());
    EXPECT_DOUBLE_EQ(figure->getPositionX(), stone->getContentSize().width / 2);
    // The height of 60 is a fixed offset on the stone, unlike x, which follows the stone's width.
    EXPECT_DOUBLE_EQ(figure->getPositionY(), 60);
}

TEST(PlayerCard, NamesWithAndWithoutASuffixAndOnlyAWeaponWorn) {
    CardWorld world;
    Value reply = testkit::json(R"({"result": 0, "info": {"zhiye": 7, "equip": [3101, 0, 0, 0, 0, 0, 0, 0]}})");
    // The name is added to the nested info in place, again because it must be GB2312. The guild
    // stays absent and must give an empty label.
    reply.update("info", [](Value& info) { info.set("name", gb("段正淳")); });
    const Ref<PlayerInfoLayer> card = world.open(reply);
    ASSERT_TRUE(card);
    EXPECT_EQ(labelText(*card, "nameLabel"), "段正淳");
    EXPECT_EQ(labelText(*card, "playerJob"), "无");
    EXPECT_EQ(labelText(*card, "playerFaction"), "");
    // Counting over all slots shows that the zeros in equip make no icon; looking at slot 1 alone
    // would miss a stray one.
    int icons = 0;
    for (int slot = 1; slot <= kCardSlots; ++slot) icons += card->iconOf(slot) != nullptr;
    EXPECT_EQ(icons, 1);
    ASSERT_TRUE(card->iconOf(1));
    EXPECT_EQ(card->iconOf(1)->getParent(), card->getNode("zb1").get());
    EXPECT_EQ(card->figure()->look().weapon, 3101);
    EXPECT_EQ(card->figure()->look().clothes, 0);

    // A name with two dots shows the part before the first; a goods id without a record shows
    // no icon, and the figure still wears it as sent.
    Value odd = testkit::json(R"({"result": 0, "info": {"equip": [999999, 0, 0, 3701]}})");
    odd.update("info", [](Value& info) { info.set("name", gb("阿朱.s1.x")); });
    const Ref<PlayerInfoLayer> second = world.open(odd);
    ASSERT_TRUE(second);
    EXPECT_EQ(labelText(*second, "playerName"), "阿朱");
    EXPECT_FALSE(second->iconOf(1));
    EXPECT_TRUE(second->iconOf(4));
    // The icon needs a goods record but the figure does not: 999999 passes straight through to the
    // weapon.
    EXPECT_EQ(second->figure()->look().weapon, 999999);
    // Opening a second card leaves the first one standing.
    EXPECT_EQ(world.cards().size(), 2u);
}

TEST(PlayerCard, ATouchOutsideTheContentRectangleClosesTheCard) {
    CardWorld world;
    const Ref<PlayerInfoLayer> card = world.open(fullReply());
    ASSERT_TRUE(card);
    const Ref<Node> bg = card->getNode("mainBg");
    const Point p = bg->getPosition();
    const Size s = bg->getContentSize();
    const Rect allow = card->getAllowRect();
    // The background is scaled about its centre by 1.43 across and 1.25 up, then trimmed by 30 on
    // the left and right and 20 at the top and bottom. For a width of 100 the left edge is p.x -
    // 71.5 + 30 = p.x - 41.5 and the width 143 - 60 = 83, so the rectangle stays centred on p.x.
    EXPECT_DOUBLE_EQ(allow.origin.x, p.x - s.width / 2 * 1.43 + 30);
    EXPECT_DOUBLE_EQ(allow.origin.y, p.y - s.height / 2 * 1.25 + 20);
    EXPECT_DOUBLE_EQ(allow.size.width, s.width * 1.43 - 60);
    EXPECT_DOUBLE_EQ(allow.size.height, s.height * 1.25 - 40);

    world.kit.touch(allow.midX(), allow.midY());
    EXPECT_EQ(world.cards().size(), 1u);
    // Only x is outside, five points left of the edge, with y kept in the middle, so the left edge
    // alone decides.
    world.kit.touch(allow.origin.x - 5, allow.midY());
    EXPECT_TRUE(world.cards().empty());
}

TEST(PlayerCard, TheRequestSendsTheFullNameAsReceived) {
    CardWorld world;
    std::optional<PlayerCard> got;
    // The reply reaches the handler as argument 2. The result is written through a pointer to the
    // local above, which outlives the opener.
    struct Opener : Object {
        std::optional<PlayerCard>* out;
        void onReply(const Args& args) { *out = playerCardFromReply(args.value(2)); }
    };
    auto opener = std::make_shared<Opener>();
    opener->out = &got;
    // The request needs the full name with its suffix; the shortened text on the labels would not
    // match what the server sent.
    requestPlayerCard(gb("慕容博.s1"), register_(opener, &Opener::onReply));
    const Value sent = world.net.lastRequest(SCAN_INFO);
    // A waiting overlay would be a child of the scene tagged 10000 plus the request's id, so its
    // absence has to be checked before the reply is delivered.
    EXPECT_EQ(sent["name"].asString(), gb("慕容博.s1"));
    // No waiting overlay on this road.
    EXPECT_FALSE(world.kit.scene()->getChildByTag(10000 + sent["id"].asInt()));
    world.net.replyToLast(SCAN_INFO, fullReply());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->level, 16);
}

}  // namespace
}  // namespace vek
