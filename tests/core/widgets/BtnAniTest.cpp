/*
 * Puts four cell types through one check: each is created, initialised and added to a scene, and
 * must then hold a layout root of its own size and a named timeline that has already been played.
 */
#include "core/widgets/BtnAni.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/widgets/BtnAniCell.h"
#include "core/widgets/EquipAni.h"
#include "core/widgets/QhPlusAni.h"
#include "host/layout/AnimationManager.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

// The returned Ref<Cell> converts to the common base, which lets one table hold makers for
// different cell types.
template <class Cell>
Ref<CCBICellBase> made() {
    Ref<Cell> cell = Cell::create();
    cell->init();
    return cell;
}

TEST(AnimationCells, EachLoadsItsLayoutAndPlaysItsOwnTimeline) {
    struct Case {
        const char* name;
        std::function<Ref<CCBICellBase>()> make;
    };
    const std::vector<Case> cases = {
        {"BtnAni", made<BtnAni>},
        {"BtnAniCell", made<BtnAniCell>},
        {"EquipAni", made<EquipAni>},
        {"QhPlusAni", made<QhPlusAni>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new kit for each row keeps the cells and scene of one row out of the next.
        testkit::EngineKit kit;
        Ref<CCBICellBase> cell = c.make();
        kit.scene()->addChild(cell);
        Ref<Node> root = cell->getChildByTag(CCBICellBase::kRootTag);
        ASSERT_NE(root, nullptr) << "the layout was not found";
        EXPECT_EQ(cell->getContentSize(), root->getContentSize());
        Ref<AnimationManager> timelines = AnimationManager::forNode(*root);
        ASSERT_NE(timelines, nullptr);
        EXPECT_FALSE(timelines->getAutoPlaySequenceName().empty());
        EXPECT_FALSE(timelines->played().empty());
    }
}

}  // namespace
}  // namespace vek
