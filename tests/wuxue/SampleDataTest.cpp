// The sample martial-arts data under resources/data holds together: the catalogue's arts have
// records, ultimates name arts that exist, fragments and manuals are goods of their kinds, and
// the fight preparation offers the sample's ordinary arts (whose "assemble" is an empty list).

#include <gtest/gtest.h>

#include <set>

#include "core/ArtRecord.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/KfSchemeModel.h"
#include "host/base/Runtime.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Walks each catalogue id to its record, and from there to its fragment goods, its manual and the
// parts of an ultimate. The loop gathers weapon types and part counts in sets, which are compared
// once it has ended.
TEST(WuxueSampleData, CatalogueRecordsGoodsAndTierNamesHoldTogether) {
    Runtime runtime;
    DataMap& data = shareMap();
    const ValueRef catalogue = data.getTujian();
    // An empty catalogue would let the loop pass without checking a single art, so the test ends
    // here instead.
    ASSERT_GT(catalogue.size(), 0u);
    std::set<int> types, partCounts;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const int id = catalogue[i].asInt();
        SCOPED_TRACE(id);
        const ValueRef art = data.getOutFromId(id);
        // ASSERT rather than EXPECT: the fields read below mean nothing without a record.
        ASSERT_TRUE(art.isObject());
        EXPECT_EQ(art["_id"].asInt(), id);
        EXPECT_FALSE(art["_kfName"].asString().empty());
        types.insert(art["_weaponType"].asInt());
        EXPECT_EQ(data.getPropFromId(art["propId"].asInt())["t"].asInt(), 33) << "fragments";
        EXPECT_EQ(data.getPropFromId(art["book"].asInt())["t"].asInt(), 13) << "manual";
        const std::vector<int> parts = ultimateParts(art);
        // An art without parts adds no count, so the set holds the sizes found on ultimates alone.
        if (!parts.empty()) partCounts.insert(static_cast<int>(parts.size()));
        for (int part : parts) {
            EXPECT_TRUE(data.getOutFromId(part).isObject()) << part;
            // A part must itself be an ordinary art; an ultimate built from another ultimate fails
            // here.
            EXPECT_FALSE(isUltimate(data.getOutFromId(part))) << part;
        }
    }
    // Both sets must match exactly, so a new weapon type or an ultimate with four parts fails just
    // as a lost one does.
    EXPECT_EQ(types, (std::set<int>{0, 20, 21}));
    EXPECT_EQ(partCounts, (std::set<int>{2, 3}));
    for (int tier = 1; tier <= 9; ++tier) EXPECT_FALSE(shareVekMgr().getStringFromKey(tierNameKey(tier)).empty()) << tier;
    EXPECT_TRUE(data.getPropFromId(kBreakthroughGoodsLow).isObject());
    EXPECT_TRUE(data.getPropFromId(kBreakthroughGoodsHigh).isObject());
}

TEST(WuxueSampleData, EveryArtHasFourMnemonicsOpeningAtTiersOneTwoFourAndSevenAndItsStarBases) {
    Runtime runtime;
    DataMap& data = shareMap();
    const ValueRef mnemonics = data.getDataFormFile("koujue.data");
    const ValueRef catalogue = data.getTujian();
    std::set<int> units;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const ValueRef art = data.getOutFromId(catalogue[i].asInt());
        SCOPED_TRACE(art["_id"].asInt());
        const ValueRef ids = art["_kouJueId"];
        ASSERT_EQ(ids.size(), 4u);
        // The order of _kouJueId counts: the id in slot k must open at opens[k], so slot 2 opens
        // at tier 4.
        const int opens[] = {1, 2, 4, 7};
        for (size_t k = 0; k < 4; ++k) {
            const ValueRef m = mnemonics[std::to_string(ids[k].asInt())];
            ASSERT_TRUE(m.isObject()) << ids[k].asInt();
            EXPECT_EQ(m["open"].asInt(), opens[k]);
            EXPECT_FALSE(m["name"].asString().empty());
            EXPECT_NE(m["desp"].asString().find("。\n"), std::string::npos) << "a first sentence, then the effect";
            EXPECT_GT(m["_lev"].size(), 1u);
            // The comparison inserts 0 or 1 whatever the size of _ratio. The set must end with
            // both, so the sample has to keep plain and proportional mnemonics alike.
            units.insert(m["_ratio"].asInt() != 0);
            // Proportional values are whole ten-thousandths.
            if (m["_ratio"].asInt() != 0) {
                for (size_t l = 0; l < m["_lev"].size(); ++l) EXPECT_TRUE(m["_lev"][l].isInt());
            }
        }
        // Star-up scales two bases: the art's own, or its buff's when it has no outer or inner attack.
        EXPECT_GE(starBases(art, data.getBuffFromId(art["_buffToSelfId"].asInt())).size(), 2u);
    }
    EXPECT_EQ(units, (std::set<int>{0, 1}));
}

TEST(WuxueSampleData, TheFightPreparationOffersTheSampleArtsButNoUltimate) {
    Runtime runtime;
    std::vector<SkillBase> learned;
    // Each art is built from an id alone, for instance {"_id": 301}, so this JSON says nothing of
    // its name or parts.
    for (int id : {301, 401, 311, 402}) learned.push_back(SkillBase::fromJson(testkit::json("{\"_id\": " + std::to_string(id) + "}")));
    std::vector<int> offered;
    for (const SkillBase& art : offeredArts(learned, shareMap().getDataFormFile("out.data"), SlotIds{}, KfOffer{})) {
        offered.push_back(art._id);
    }
    // The ids that remain keep the order in which they were learned; 401 and 402 drop out.
    EXPECT_EQ(offered, (std::vector<int>{301, 311}));
}

}  // namespace
}  // namespace vek
