/*
 * Checks that a role figure records the look it was given, whether or not it builds visible parts.
 * The last five arguments of both create functions form the look and the one before them is the
 * role id. The plain figure stays without children, while the fight figure has body, cloth and
 * name nodes.
 */
#include "core/host/VEKBaseRole.h"

#include <gtest/gtest.h>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(VEKBaseRole, TheCreationFigureRecordsItsLookAndBuildsNoParts) {
    testkit::EngineKit kit;
    const Ref<VEKBaseRole> figure = VEKBaseRole::create(90, "", "2", 3, 4, 101, 1501, 1401, -1, 12);
    EXPECT_EQ(figure->look(), (RoleLook{101, 1501, 1401, -1, 12}));
    EXPECT_EQ(figure->getRoleId(), 4);
    EXPECT_EQ(figure->getBodyId(), 101);
    EXPECT_EQ(figure->getChildrenCount(), 0u);
    EXPECT_EQ(figure->updates(), 0);
    EXPECT_EQ(figure->describe(), "VEKBaseRole pos=(0,0) body=101 colour=12\n");

    // Replaces the whole look at once. Creation does not count as an update, so the counter goes
    // from 0 to 1 here.
    figure->updateUI(1, 1502, 1402, 7, 3);
    EXPECT_EQ(figure->look(), (RoleLook{1, 1502, 1402, 7, 3}));
    EXPECT_EQ(figure->updates(), 1);
}

TEST(VEKBaseRole, TheFightFigureKeepsItsLookBesideItsParts) {
    testkit::EngineKit kit;
    const Ref<VEKBaseRole> figure = VEKBaseRole::createFightRole(0, "hero", "", 0, 9, 1, 1501, 1401, 0, 2);
    EXPECT_EQ(figure->look(), (RoleLook{1, 1501, 1401, 0, 2}));
    EXPECT_EQ(figure->getRoleId(), 9);
    EXPECT_TRUE(figure->part(vek_zorder_role_body));
    EXPECT_TRUE(figure->part(vek_zorder_role_cloth));
    EXPECT_FALSE(figure->part(vek_zorder_role_weapon_back)) << "no weapon id, no weapon parts";
    EXPECT_TRUE(figure->getChildByTag(vek_zorder_role_name));
    EXPECT_EQ(figure->updates(), 0);
}

}  // namespace
}  // namespace vek
