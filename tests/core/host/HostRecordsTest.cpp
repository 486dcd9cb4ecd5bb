/*
 * Checks three host classes that record requests so they can be read back: the trace target, the
 * dress of a scene role, and the colour looks of nodes. Each test makes requests and compares the
 * whole record, so a field that should not have changed is checked too.
 */
#include <gtest/gtest.h>

#include "core/host/CColorUtil.h"
#include "core/host/TaskTrace.h"
#include "core/host/VEKSceneRole.h"
#include "host/engine/Sprite.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(TaskTrace, RecordsTheLatestTargetUntilCleared) {
    testkit::EngineKit kit;
    TaskTrace& trace = TaskTrace::getInstance();
    EXPECT_EQ(trace.target().kind, TraceTarget::Kind::None);
    trace.taskTraceFuben(10230);
    EXPECT_EQ(trace.target(), (TraceTarget{TraceTarget::Kind::Fuben, 10230, 0, 0}));
    trace.taskTraceNpc(6601, 12);
    // A new request replaces the whole target, so the 10230 of the earlier one is back to 0.
    EXPECT_EQ(trace.target(), (TraceTarget{TraceTarget::Kind::Npc, 0, 6601, 12}));
    trace.isTraceGoods = true;
    trace.clearId();
    EXPECT_EQ(trace.target(), TraceTarget{});
    // The two trace calls are counted; clearId neither adds to the count nor resets it.
    EXPECT_EQ(trace.requests(), 2);
    EXPECT_TRUE(trace.isTraceGoods) << "clearId forgets the target only";
}

TEST(VEKSceneRole, RecordsWhatItWasMadeWithAndEachRedress) {
    testkit::EngineKit kit;
    // The first five arguments are kept in made(), the last five in look().
    Ref<VEKSceneRole> role = VEKSceneRole::create(3, "", "", 0, 1, 2, 4001, 3001, 1001, 5);
    EXPECT_EQ(role->made(), (SceneRoleMade{3, "", "", 0, 1}));
    EXPECT_EQ(role->look(), (RoleLook{2, 4001, 3001, 1001, 5}));
    EXPECT_EQ(role->updates(), 0);
    // The four arguments fill the look after its first field, and a 0 is stored as given.
    role->updateUI(4002, 0, 1002, 1);
    EXPECT_EQ(role->look(), (RoleLook{2, 4002, 0, 1002, 1})) << "the body stays";
    EXPECT_EQ(role->updates(), 1);
}

TEST(CColorUtil, GreyLooksAreReadableAndRemovedTogether) {
    testkit::EngineKit kit;
    Ref<Sprite> picture = Sprite::create();
    Ref<Sprite> other = Sprite::create();
    EXPECT_FALSE(CColorUtil::isGray(picture));
    CColorUtil::addGray(picture);
    CColorUtil::addBtnGray(other);
    CColorUtil::addBtnGrayNormal(other);
    CColorUtil::addHue(other, 90);
    EXPECT_TRUE(CColorUtil::isGray(picture));
    // Looks add up on one node. The first flag is false because addGray was called on picture
    // only.
    EXPECT_EQ(CColorUtil::lookOf(other), (ColorLook{false, true, true, 90}));
    CColorUtil::removeAllColor(picture);
    CColorUtil::removeAllColor(other);
    EXPECT_EQ(CColorUtil::lookOf(picture), ColorLook{});
    EXPECT_EQ(CColorUtil::lookOf(other), ColorLook{});
    CColorUtil::addGray(nullptr);  // nothing to grey
    EXPECT_FALSE(CColorUtil::isGray(nullptr));
}

TEST(CColorUtil, ALookGoesWithItsNode) {
    testkit::EngineKit kit;
    WeakRef<Node> gone;
    {
        Ref<Sprite> picture = Sprite::create();
        CColorUtil::addGray(picture);
        // A weak reference does not keep the sprite alive, so its expiry after the block shows
        // that the stored look does not own the node either.
        gone = picture;
    }
    EXPECT_TRUE(gone.expired());
    // Whatever lands at the old address starts with its own colours.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(CColorUtil::isGray(Sprite::create()));
}

}  // namespace
}  // namespace vek
