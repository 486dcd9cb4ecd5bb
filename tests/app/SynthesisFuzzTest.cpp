// Bounded random input for synthesis: the shipped client's synthesis window and fragment panel
// pressed in any order while their 307s wait, fed random replies, bags, purses, typed counts
// and recipe tables; and random recipe tables through the list rules. Seeds are fixed, so a
// failing case replays; the sanitizers watch every case.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/FuzzInput.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "hc/HcLayer.h"
#include "hc/HcRules.h"
#include "hc/HcType.h"
#include "hc/HcWindow.h"
#include "hc/SuipianHechengLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/text/TextConversion.h"
#include "host/ui/StockDialog.h"
#include "hub/MainUILayer.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using fuzz::FuzzInput;

constexpr uint64_t kCases = 6000;
// Recipes, bags and fragment goods draw from this one small pool, so a random recipe often asks
// for something a random bag holds.
constexpr int kGoods[] = {5001, 5002, 5004, 6001, 6002, 6100, 7301, 7311, 7314, 8301, 8402, 99999};

int anyGoods(FuzzInput& in) { return kGoods[in.below(static_cast<int>(std::size(kGoods)))]; }
// The plain branch gives from up to from + below - 1: the call with 25 and -2 yields -2 to 22, so
// zero and negative amounts turn up among the usable ones.
Value smallOrAny(FuzzInput& in, int below, int from = 0) { return in.chance(85) ? Value(from + in.below(below)) : in.json(0); }

// Either member can be absent or of a wrong kind, each by its own draw, so a material may have an
// id without an amount or the reverse.
Value randomMaterial(FuzzInput& in) {
    if (in.chance(5)) return in.json(1);
    Value m = Value::object();
    if (in.chance(92)) m.set("materialId", in.chance(85) ? Value(anyGoods(in)) : in.json(0));
    if (in.chance(92)) m.set("num", smallOrAny(in, 25, -2));
    return m;
}

// Takes 0 to 6 materials, and nothing stops the same goods from coming twice. The list itself can
// be missing or be something other than an array.
Value randomRecipe(FuzzInput& in) {
    if (in.chance(6)) return in.json(1);
    Value r = Value::object();
    if (in.chance(94)) r.set("goodsId", in.chance(85) ? Value(anyGoods(in)) : in.json(0));
    if (in.chance(90)) r.set("yinbi", in.chance(80) ? Value(in.below(2000)) : in.integer());
    Value materials = Value::array();
    for (int n = in.below(7); n > 0; --n) materials.append(randomMaterial(in));
    if (in.chance(95)) r.set("materials", in.chance(95) ? materials : in.json(1));
    return r;
}

// A sub-list: mostly an array of mostly well-formed recipes, at most 14 entries.
Value randomSubList(FuzzInput& in) {
    if (in.chance(6)) return in.json(1);
    Value list = Value::array();
    for (int n = in.below(15); n > 0; --n) list.append(randomRecipe(in));
    return list;
}

// A table with the groups and sub-lists the window and the fragment panel read.
Value randomTable(FuzzInput& in) {
    if (in.chance(4)) return in.json(2);
    Value table = Value::object();
    const std::map<std::string, std::vector<std::string>> groups = {
        {"1", {"1", "2", "3"}}, {"2", {"4", "5"}}, {"3", {"6", "7", "8", "9", "10", "11", "12", "13", "14"}}};
    for (const auto& [group, keys] : groups) {
        if (!in.chance(90)) continue;
        Value lists = Value::object();
        for (const std::string& key : keys)
            if (in.chance(80)) lists.set(key, randomSubList(in));
        table.set(group, in.chance(95) ? lists : in.json(1));
    }
    return table;
}

// Mostly every goods of the tables in plenty, so that both panels keep sending.
Value randomBag(FuzzInput& in) {
    // Three bags in four hold 10 to 79 of every pool goods; the rest have at most 9 entries, where
    // goods may repeat and counts may be 20000 or any integer.
    Value bag = Value::array();
    if (in.chance(75)) {
        for (int goods : kGoods) bag.append(Value::object().set("i", goods).set("c", 10 + in.below(70)));
        return bag;
    }
    for (int n = in.below(10); n > 0; --n) {
        Value entry = Value::object();
        entry.set("i", in.chance(90) ? Value(anyGoods(in)) : in.json(0));
        entry.set("c", in.chance(80) ? Value(in.below(60)) : (in.chance(50) ? Value(20000) : in.integer()));
        bag.append(in.chance(95) ? entry : in.json(1));
    }
    return bag;
}

Value randomReply(FuzzInput& in) {
    // A random value that happens to be an object still gets the members below; anything else goes
    // out as it is, without a result.
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    // Zero comes up in about 62 of 100 object replies: half outright, and a third of the 35 that
    // draw from 0 to 2.
    reply.set("result", in.chance(50) ? Value(0) : (in.chance(70) ? Value(in.below(3)) : in.json(0)));
    if (in.chance(70)) {
        // The second and fourth texts differ only in the comma, full width against ASCII, so both
        // spellings reach the client.
        const char* texts[] = {"合成成功", "铜钱不足，无法合成！", "材料不足，无法合成！", "铜钱不足,无法合成！", ""};
        reply.set("desp", in.chance(75) ? Value(UTF8ToGB2312(texts[in.below(5)])) : in.json(0));
    }
    return reply;
}

// Plain counts of 1 to 3 make up 40 percent, so that many presses can succeed. The others try the
// edges of parsing: empty, signed, spaced, fractional, and 2147483647 beside 2147483648, the last
// int and the first value past it.
std::string randomCount(FuzzInput& in) {
    static const char* const counts[] = {"", "0", "1", "2", "4", "999", "1000", "-1", "x", "1.5", "99999999999", "-99999999999",
                                         "2147483647", "2147483648", "  3", "+2"};
    if (in.chance(40)) return std::to_string(1 + in.below(3));
    return in.chance(85) ? counts[in.below(static_cast<int>(std::size(counts)))] : in.text();
}

class SynthesisWorld {
public:
    SynthesisWorld() : net(testkit::shippedSettings()) {
        // The order matters: the modules are loaded first, then the role is set, and the city is
        // entered last so that it opens with that role in place.
        testkit::loadShippedClient(kit);
        shareVekMgr().setPlayerData(PlayerData(testkit::json(R"({
            "gBase": {"money": 5000, "gold": 10, "task": 1040, "taskState": 1, "sign": 1040, "energy": 30},
            "gRole": {"lev": 30, "exp": 0, "head": 3, "bone": 2, "player": "hero.s1",
                      "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
            "gPlayer": {"name": "hero", "sceneId": 6601}, "gOutKF": [], "equip": {},
            "bag": [{"i": 5001, "c": 16}, {"i": 5002, "c": 8}, {"i": 7301, "c": 40}, {"i": 7311, "c": 7},
                    {"i": 7314, "c": 12}, {"i": 6001, "c": 25}, {"i": 6002, "c": 6}, {"i": 6100, "c": 30}]})")));
        hub = testkit::enterCity(kit);
    }
    Ref<Scene> scene() { return rt().get<Director>().getRunningScene(); }
    // Null while no window is open, or while it has no accordion or no recipe panel, so callers
    // test the result before pressing anything.
    Ref<HcLayer> panel() {
        const Ref<HcWindow> window = getHcWindow();
        return window && window->accordion() ? window->accordion()->hcLayer() : nullptr;
    }
    Ref<SuipianHechengLayer> fragments() { return testkit::EngineKit::findFirst<SuipianHechengLayer>(scene()); }
    // Sends the members as a server message, so a change of bag or purse takes the client's own
    // receiving path instead of being written into the player data.
    void change(const Value& members) { net.serverMessage(Value::object().set("playerData", members)); }

    // Members are built in this order and destroyed in reverse, so the kit is there before the net
    // and the hub and outlives both.
    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
};

// One world serves all seeds: windows, tables and waiting requests carry over from case to case.
// What a seed does therefore depends on the seeds before it, and a failure is replayed by running
// from seed 1.
TEST(Fuzz, TheSynthesisPanelsTakeAnyReplyBagAndTableWhileTheir307sWait) {
    SynthesisWorld w;
    // Taken before the first setTable, so that the loop and the closing check can put the shipped
    // table back.
    const Value shipped(shareMap().getDataFormFile("hecheng.data"));
    fuzz::WaitingRequests waiting;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Marks where this case's own requests begin; the tracking at the end of the case starts
        // from here.
        const size_t sentBefore = w.net.requestCount();
        const Ref<HcWindow> window = getHcWindow();
        const Ref<HcType> type = window ? window->accordion() : nullptr;
        // A row, filled or not.
        const auto tapAnyRow = [&] {
            if (type && !type->items.empty()) type->items[static_cast<size_t>(in.below(static_cast<int>(type->items.size())))]->onTouched();
        };
        // Actions with several labels are drawn more often: the recipe panel has five of the 22
        // draws, replies two. Draws 20 and 21 have no label and fall to the default, which moves
        // the clock.
        switch (in.below(22)) {
            case 0:
            case 16:
                if (!window) {
                    w.hub->onAchieve(Args());
                } else if (in.chance(15)) {
                    window->onExit();
                }
                break;
            case 1:
                // Mostly a category opened when none is, sometimes one closed or the hidden third.
                if (type && (type->chooseType == 0 || in.chance(25))) {
                    switch (in.below(5)) {
                        case 0:
                        case 1: type->onBtn1(); break;
                        case 2:
                        case 3: type->onBtn2(); break;
                        default: type->onBtn3(); break;
                    }
                    // Usually waits just past the opening move. In the other cases the category is
                    // left in mid-move, and the next seed may press during it.
                    if (in.chance(60)) w.kit.step(HcType::kOpenMove + 0.001);
                }
                break;
            case 2:
                if (window) window->onToggle();
                break;
            case 3:
            case 4:
                tapAnyRow();
                break;
            case 5:
                if (Ref<HcLayer> panel = w.panel()) {
                    panel->countInput()->setRealString(randomCount(in));
                    panel->onChangeNum();
                }
                break;
            case 6:
            case 7:
            case 17:
            case 18:
            case 19:
                if (Ref<HcLayer> panel = w.panel()) {
                    // Two of the four draws land on onHc, the press that sends, so half of the
                    // presses here try a synthesis. Without a panel a row is tapped instead, which
                    // can open one for later seeds.
                    switch (in.below(4)) {
                        case 0: panel->onMax(); break;
                        case 1: panel->onCl4_4(); break;
                        default: panel->onHc(); break;
                    }
                } else {
                    tapAnyRow();
                }
                break;
            case 8:
                if (Ref<SuipianHechengLayer> open = w.fragments(); !open || in.chance(40)) {
                    // The open panel is removed before its successor is opened, so this action
                    // does not stack one on another.
                    if (open) open->removeFromParent();
                    const bool shippedManual = in.chance(85);
                    openScreen("SuipianHechengLayer", nullptr, shippedManual ? 1 : in.below(4), shippedManual ? 1 : in.below(4),
                               shippedManual ? 8301 : anyGoods(in));
                }
                break;
            case 9:
            case 10:
                if (Ref<SuipianHechengLayer> open = w.fragments()) {
                    switch (in.below(5)) {
                        case 0: open->onMax(); break;
                        case 1: open->onCl(); break;
                        case 2: open->countInput()->setRealString(randomCount(in)); break;
                        default: open->onHc(); break;
                    }
                }
                break;
            case 11:
            case 12:
                // Answers come in a later case than their request, so a reply can arrive after the
                // window was closed, another row was chosen or the table was swapped.
                waiting.answerOne(in, w.net, randomReply(in));
                break;
            case 13: {
                // Both members are optional, so an empty change is sent at times as well.
                Value members = Value::object();
                if (in.chance(70)) members.set("bag", in.chance(90) ? randomBag(in) : in.json(1));
                if (in.chance(40)) members.set("gBase", Value::object().set("money", in.chance(70) ? Value(in.below(60000)) : in.integer()));
                w.change(members);
                break;
            }
            case 14:
                // The table is replaced even under an open window, whose rows were then filled
                // from the previous one. About two times in three the shipped table comes back,
                // which keeps the panels usable.
                shareMap().setTable("hecheng.data", in.chance(35) ? randomTable(in) : shipped);
                break;
            case 15:
                if (Ref<StockDialog> dialog = w.kit.topDialog()) fuzz::pressAnyButton(in, *dialog);
                break;
            default: w.kit.step(in.chance(50) ? 0.25 : 1.0 / 60); break;
        }
        waiting.track(w.net, HcLayer::HC_CMD, sentBefore);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Guards against an empty success: if the random presses seldom led to a request, the loop
    // would pass without having tried the replies.
    EXPECT_GT(waiting.answered(), 70) << "the panels sent too few requests to be tried";

    // The window still works on the shipped table: the first row of category 1 sends its 307.
    shareMap().setTable("hecheng.data", shipped);
    // Closing one dialog can bring up another, so this repeats until none is on top.
    for (Ref<StockDialog> dialog = w.kit.topDialog(); dialog; dialog = w.kit.topDialog()) dialog->pressCancel();
    // An open window is closed first, so that the one checked below is built afresh from the
    // shipped table and the bag set next.
    if (Ref<HcWindow> open = getHcWindow()) open->onExit();
    w.change(testkit::json(R"({"bag": [{"i": 5001, "c": 16}, {"i": 5002, "c": 8}], "gBase": {"money": 5000}})"));
    w.hub->onAchieve(Args());
    const Ref<HcWindow> window = getHcWindow();
    ASSERT_TRUE(window);
    window->accordion()->onBtn1();
    w.kit.step(HcType::kOpenMove + 0.001);
    ASSERT_FALSE(window->accordion()->items.empty());
    window->accordion()->items[0]->onTouched();
    ASSERT_TRUE(w.panel());
    EXPECT_EQ(w.panel()->record()->getId(), 5004);
    // The sent count includes everything the random cases sent, so only the difference across this
    // one press is compared.
    const int before = w.net.sentCount(HcLayer::HC_CMD);
    w.panel()->onHc();
    EXPECT_EQ(w.net.sentCount(HcLayer::HC_CMD), before + 1);
}

TEST(Fuzz, RandomRecipeTablesThroughTheListRules) {
    for (uint64_t seed = 1; seed <= 4000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        const Value list = randomSubList(in);
        std::vector<std::string> warnings;
        const std::vector<hcrules::Recipe> recipes = hcrules::readSubList(list, &warnings);
        // Anything but an array must give no recipes, and it is skipped because it has no entries
        // to weigh against rows and warnings.
        if (!list.isArray()) {
            EXPECT_TRUE(recipes.empty());
            continue;
        }
        // Every entry is a row or a warning; a row has a panel layout and no material to divide by 0.
        EXPECT_EQ(recipes.size() + warnings.size(), list.size());
        std::map<int, int> bag;
        for (int goods : kGoods) bag[goods] = in.chance(80) ? in.below(120) : 0;
        // Random ids can lie outside the pool; those count as none held, where a bare at() would
        // throw.
        const auto held = [&bag](int goods) { return bag.count(goods) ? bag.at(goods) : 0; };
        std::vector<int> counts;
        for (const hcrules::Recipe& recipe : recipes) {
            ASSERT_GE(recipe.materials.size(), 1u);
            ASSERT_LE(recipe.materials.size(), static_cast<size_t>(hcrules::kMaxMaterials));
            for (const hcrules::Material& m : recipe.materials) {
                EXPECT_GT(m.id, 0);
                EXPECT_GT(m.num, 0);
            }
            // With 10 held of a goods needed 3 at a time and 5 of one needed 2 at a time, the
            // count must be 2: that uses 6 and 4, while a third would need 6 of the second. The
            // products are taken in 64 bits, since random amounts can be near the int limit.
            const int count = hcrules::makeableCount(recipe.materials, held);
            // The count can be made and one more cannot.
            for (const hcrules::Material& m : recipe.materials) EXPECT_GE(static_cast<long long>(held(m.id)), 1LL * m.num * count);
            EXPECT_TRUE(std::any_of(recipe.materials.begin(), recipe.materials.end(),
                                    [&](const hcrules::Material& m) { return held(m.id) < 1LL * m.num * (count + 1); }));
            counts.push_back(count);
        }
        // Counts of 2, 0, 5, 2 must give the order 2, 0, 3, 1, and 2, 0, 3 when only craftable
        // rows are kept.
        for (bool craftableOnly : {false, true}) {
            const std::vector<size_t> order = hcrules::listOrder(counts, craftableOnly);
            const auto kept = static_cast<size_t>(std::count_if(counts.begin(), counts.end(), [&](int c) { return !craftableOnly || c > 0; }));
            ASSERT_EQ(order.size(), kept);
            for (size_t i = 1; i < order.size(); ++i) {
                const int a = counts[order[i - 1]], b = counts[order[i]];
                // The comparison is strict, so it also fails if an index appears twice; together
                // with the size check, no row can be repeated to stand in for a lost one.
                EXPECT_TRUE(a > b || (a == b && order[i - 1] < order[i])) << "largest first, ties in table order";
            }
        }
    }
}

}  // namespace
}  // namespace vek
