// Bounded random input for the where-to-obtain lists: random "propTrace.data" and shop
// catalogues read through both weapon classes, random schools, quests and progress, which
// also change between the building of a list and the tap on one of its rows. Seeds are fixed,
// so a failing case replays; the sanitizers watch every case.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "package/FindWorld.h"
#include "package/FindRules.h"

namespace vek {
namespace {

using findtest::FindWorld;
using fuzz::FuzzInput;

// Each case installs a random trace table and shop catalogue, builds a FindFubenLayer panel or a
// FindLayer dialog for one of six goods, and taps it. If the tap starts a trace, its target must
// be a stage id that is reached by the progress in force at that moment. One world serves all
// cases, so tables and progress are overwritten at the start of a case and the scene is cleared
// down to the hub at its end. The totals of rows and traces show that the checks were really
// exercised.
constexpr uint64_t kCases = 600;
// The same ids key the trace table, fill the catalogue and are asked for, so that lookups often
// succeed. The draws with below(6) rely on there being six.
constexpr int kGoods[] = {6001, 6201, 8314, 7311, 5001, 3101};

// A stage id near the ranges, or anything.
Value stageId(FuzzInput& in) {
    // Three draws in eight give 10000 to 10990 in tens, two give 20000 to 20990 in tens, and one
    // gives anything from 10000 to 20999, which is mostly off the tens.
    switch (in.below(8)) {
        case 0:
        case 1:
        case 2: return Value(10000 + 10 * in.below(100));
        case 3:
        case 4: return Value(20000 + 10 * in.below(100));
        case 5: return Value(10000 + in.below(11000));
        case 6: return in.integer();
        default: return in.json(0);
    }
}

Value entry(FuzzInput& in) {
    if (in.chance(8)) return in.json(1);
    Value e = Value::object();
    if (in.chance(95)) e.set("fid", stageId(in));
    if (in.chance(95)) e.set("setName", in.chance(85) ? Value(in.text()) : in.json(0));
    if (in.chance(95)) e.set("name", in.chance(85) ? Value(in.text()) : in.json(0));
    if (in.chance(80)) e.set("strong", in.chance(80) ? Value(in.below(3)) : in.json(0));
    return e;
}

// The shape is goods id, then class, then a list of entries; each level is sometimes left out or
// replaced by in.json, so a reader must check its type at every step.
Value traceTable(FuzzInput& in) {
    if (in.chance(5)) return in.json(2);
    Value table = Value::object();
    for (int goods : kGoods) {
        if (!in.chance(80)) continue;
        Value classes = Value::object();
        for (const char* cls : {"20", "21", "0", "x"}) {
            if (!in.chance(60)) continue;
            Value list = Value::array();
            // Gives 0 to 8 entries, so empty lists occur as well.
            for (int i = in.below(9); i > 0; --i) list.append(entry(in));
            classes.set(cls, in.chance(92) ? list : in.json(1));
        }
        table.set(std::to_string(goods), in.chance(95) ? classes : in.json(1));
    }
    return table;
}

Value catalogue(FuzzInput& in) {
    if (in.chance(5)) return in.json(2);
    Value shop = Value::object();
    for (const char* tab : {"1", "2"}) {
        Value ids = Value::array();
        for (int i = in.below(5); i > 0; --i) {
            // Of 100 ids about 70 are numbers, 15 the same ids as strings and 15 come from
            // in.json.
            ids.append(in.chance(70) ? Value(kGoods[in.below(6)]) : in.chance(50) ? Value(std::to_string(kGoods[in.below(6)])) : in.json(0));
        }
        shop.set(tab, in.chance(90) ? ids : in.json(1));
    }
    return shop;
}

// Called before a list is built and perhaps again before the tap. It draws from the same ranges as
// stageId, so stages fall on both sides of the progress.
void randomProgress(FuzzInput& in, FindWorld& w) {
    PlayerData& player = w.player();
    player.nowFightFubenId = in.chance(80) ? 10000 + 10 * in.below(100) : in.integer().asInt(0);
    player.nowJYFubenId = in.chance(80) ? (in.chance(30) ? 0 : 20000 + 10 * in.below(100)) : in.integer().asInt(0);
    player.gBase.set("task", in.chance(80) ? Value(1005 + in.below(10)) : in.json(0));
}

TEST(ObtainFuzz, TheListsTakeAnyTableAndProgressAndTraceOnlyStagesReachedAtTheTap) {
    FindWorld w;
    int traced = 0;
    int rows = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        shareMap().setTable("propTrace.data", traceTable(in));
        shareMap().setTable("shangCheng.data", catalogue(in));
        w.net.push("g.base2", Value::object().set("zhiye", in.chance(85) ? Value(in.below(4)) : in.json(0)));
        randomProgress(in, w);

        const int goods = kGoods[in.below(6)];
        const bool panel = in.chance(30);
        const int rootTag = panel ? FindFubenLayer::kRootTag : (in.chance(50) ? 400 : 300);
        w.scene()->removeChildByTag(rootTag);
        Ref<Node> holder = w.rootWindow(rootTag, {static_cast<double>(in.below(300)), static_cast<double>(in.below(300))});
        Ref<FindLayer> dialog;
        Ref<FindFubenLayer> list;
        int size = 0;
        if (panel) {
            list = FindFubenLayer::create();
            holder->addChild(list);
            list->setPosition(200, 0);
            list->initLayer(goods, in.below(20), in.chance(50));
            size = list->_size;
        } else {
            dialog = w.openDialog(holder, rootTag, goods);
            ASSERT_TRUE(dialog);
            size = dialog->_size;
        }
        rows += size;
        const std::vector<findrules::TraceEntry>& table = panel ? list->fbTable : dialog->fbTable;
        // Ids that are no stage must be dropped while the list is built, before a tap can choose
        // them.
        for (const findrules::TraceEntry& e : table) EXPECT_TRUE(findrules::isStageId(e.fid)) << e.fid;

        // Progress moves on (or back) before the tap.
        if (in.chance(50)) randomProgress(in, w);
        // The request count lives in a singleton and grows across cases, so only its rise tells of
        // a trace. The flag is cleared so that finding it set later is the work of this tap.
        const int requests = TaskTrace::getInstance().requests();
        TaskTrace::getInstance().isTraceGoods = false;
        // Reaches past the rows on purpose: a list of 3 gives tags 0 to 4, and 9999 is far
        // outside.
        const int tag = in.chance(15) ? 9999 : in.below(size + 2);
        if (in.chance(15)) {
            w.kit.touch(in.below(960), in.below(640));
        } else if (panel) {
            list->onTouch(tag);
        } else {
            dialog->onTouch(tag);
        }
        w.kit.step(1.0 / 60);
        if (TaskTrace::getInstance().requests() > requests) {
            ++traced;
            const int stage = TaskTrace::getInstance().target().stage;
            EXPECT_TRUE(findrules::isStageId(stage)) << stage;
            // Compared with the progress after the possible change above, so a row that was open
            // when the list was built must not be traced if its stage has since become locked.
            EXPECT_TRUE(findrules::isReached(stage, w.player().nowFightFubenId, w.player().nowJYFubenId)) << stage;
            EXPECT_TRUE(TaskTrace::getInstance().isTraceGoods);
            // A started trace must also have taken its window off the scene.
            EXPECT_FALSE(w.scene()->getChildByTag(rootTag));
        }
        // Whatever opened goes before the next case.
        const std::vector<Ref<Node>> children = w.scene()->getChildren();
        // `children` is a copy, because removeFromParent changes the scene's own list during the
        // walk.
        for (const Ref<Node>& child : children) {
            if (child != w.hub) child->removeFromParent();
        }
        // Only fatal failures stop the run; a failed EXPECT lets the remaining seeds go on.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Without these two floors, a list that always came out empty would pass every check above.
    EXPECT_GT(rows, 300) << "too few rows were built to be tried";
    EXPECT_GT(traced, 20) << "too few traces were made to be tried";
}

}  // namespace
}  // namespace vek
