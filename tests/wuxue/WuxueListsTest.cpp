/*
 * Checks how learned and catalogued arts become the ordered lists of readWuxueLists, and the
 * arithmetic that places and times their rows. A Fixture holds plain inputs; read() packs them
 * into WuxueFacts with two lookup callbacks and builds new lists, so a test can change a field and
 * read again. The ids overloads reduce results to id sequences, so that order is what gets
 * compared. The grid tests need no fixture: they pass counts and sizes to free functions and
 * compare the numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "testkit/NetKit.h"
#include "wuxue/WuxueLists.h"

namespace vek {
namespace {

using testkit::json;

// Fist arts 1xx, sword arts 2xx, blade arts 3xx; fragments of art n are goods 8000 + n.
const Value& records() {
    // Function-local static, so the JSON is parsed once and the returned reference stays valid.
    // Rows with "assemble" are ultimates built from the listed arts. 507 is a fist ultimate with a
    // sword component, 508 has four parts and 509 none. Id 999 has no row on purpose: the tests
    // use it as an unknown art.
    static const Value table = json(R"({
        "101": {"_weaponType": 0, "propId": 8101, "studyNum": 10},
        "102": {"_weaponType": 0, "propId": 8102, "studyNum": 10},
        "103": {"_weaponType": 0, "propId": 8103, "studyNum": 2},
        "104": {"_weaponType": 0, "propId": 8104, "studyNum": 10},
        "105": {"_weaponType": 0, "propId": 8105, "studyNum": 20},
        "106": {"_weaponType": 0, "propId": 8106, "studyNum": 3},
        "10059": {"_weaponType": 0, "propId": 18059, "studyNum": 10},
        "201": {"_weaponType": 20, "propId": 8201, "studyNum": 10},
        "202": {"_weaponType": 20, "propId": 8202, "studyNum": 10},
        "203": {"_weaponType": 20, "propId": 8203, "studyNum": 10},
        "301": {"_weaponType": 21, "propId": 8301, "studyNum": 10},
        "501": {"_weaponType": 0, "assemble": [101, 102], "propId": 8501, "studyNum": 20},
        "502": {"_weaponType": 0, "assemble": [101, 102, 103], "propId": 8502, "studyNum": 20},
        "503": {"_weaponType": 0, "assemble": [101, 104, 105]},
        "504": {"_weaponType": 0, "assemble": [104, 105]},
        "505": {"_weaponType": 0, "assemble": [103, 104]},
        "506": {"_weaponType": 20, "assemble": [201, 101]},
        "507": {"_weaponType": 0, "assemble": [201, 104]},
        "508": {"_weaponType": 0, "assemble": [101, 102, 103, 104]},
        "509": {"_weaponType": 0, "assemble": []}})");
    return table;
}

// The defaults describe a player with nothing learned, an empty bag, school 0 and no guide, so a
// test sets only what it is about.
struct Fixture {
    std::vector<int> catalogue;
    std::vector<SkillBase> learned;
    std::map<int, int> bag;
    int school = 0;
    bool guide = false;

    // `best` is the best tier known before this read. The result may raise it.
    WuxueLists read(int best = 0) const {
        WuxueFacts facts;
        facts.catalogue = catalogue;
        facts.record = [](int id) { return records()[std::to_string(id)]; };
        facts.learned = learned;
        // Captures this, so the callback reads the fixture's own bag; facts is local to read(),
        // which keeps the pointer valid. Goods absent from the bag count as 0, without find()
        // adding an entry.
        facts.bag = [this](int goods) {
            auto it = bag.find(goods);
            return it == bag.end() ? 0 : it->second;
        };
        facts.school = school;
        facts.guideRunning = guide;
        return readWuxueLists(facts, best);
    }
};

SkillBase art(int id, int tier, int level = 0) {
    SkillBase a;
    a._id = id;
    a._bigLev = tier;
    a._lev = level;
    return a;
}

std::vector<int> ids(const std::vector<SkillBase>& list) {
    std::vector<int> out;
    for (const SkillBase& a : list) out.push_back(a._id);
    return out;
}

std::vector<int> ids(const std::vector<UnlearnedEntry>& list) {
    std::vector<int> out;
    for (const UnlearnedEntry& e : list) out.push_back(e.id);
    return out;
}

// The first slot of an ultimate is the ultimate itself and its components follow, so front() gives
// the id of the row.
std::vector<int> ids(const std::vector<UltimateEntry>& list) {
    std::vector<int> out;
    for (const UltimateEntry& e : list) out.push_back(e.slots.front().id());
    return out;
}

TEST(WuxueLists, ArtsPageOrder) {
    struct Case {
        const char* what;
        int school;
        bool guide;
        std::vector<SkillBase> learned;
        std::vector<int> arts;
    };
    // Fist arts run from the highest tier down and keep their learned order within a tier. The
    // weapon arts at the head run the other way: sorted downwards, 202 (5), 201 (3), 203 (3) would
    // be the order, and the page shows exactly its reverse, 203, 201, 202.
    const Case cases[] = {
        {"the sword example: A 3, B 5, C 3 head the page as C, A, B", 1, false,
         {art(201, 3), art(101, 2), art(202, 5), art(203, 3), art(102, 4)}, {203, 201, 202, 102, 101}},
        {"blade arts head the page of school 2; sword arts are absent", 2, false,
         {art(201, 3), art(301, 1), art(101, 2)}, {301, 101}},
        {"school 0: fist arts only, highest tier first", 0, false,
         {art(201, 3), art(101, 2), art(301, 1), art(102, 6)}, {102, 101}},
        {"the guide's 10059 leads the fist arts of its tier", 0, true,
         {art(101, 2), art(10059, 2), art(102, 3)}, {102, 10059, 101}},
        {"without a guide 10059 keeps its place", 0, false,
         {art(101, 2), art(10059, 2), art(102, 3)}, {102, 101, 10059}},
        {"a stored tier 0 sorts as tier 1", 0, false, {art(101, 0), art(102, 1), art(103, 2)}, {103, 101, 102}},
        {"ultimates, a second listing and unknown arts are left out", 0, false,
         {art(101, 1), art(501, 3), art(101, 4), art(999, 2), art(0, 3)}, {101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.school = c.school;
        f.guide = c.guide;
        f.learned = c.learned;
        EXPECT_EQ(ids(f.read().arts), c.arts);
    }
}

TEST(WuxueLists, UnlearnedOrderIsHeldCountThenLearnableInReverseCatalogueOrder) {
    Fixture f;
    // The catalogue holds 102 twice and the unknown 999; each must leave no extra row. 201 and 301
    // are weapon arts, hidden while the school is 0.
    f.catalogue = {101, 102, 103, 104, 105, 106, 201, 301, 999, 102};
    // held/needed: 101 3/10, 102 10/10, 103 3/2, 104 0/10, 105 10/20, 106 3/3.
    f.bag = {{8101, 3}, {8102, 10}, {8103, 3}, {8105, 10}, {8106, 3}, {8201, 50}};
    const WuxueLists lists = f.read();
    // Held count decides first: 102 and 105 with 10, then three arts with 3, then 104 with 0.
    // Within 10 the learnable 102 goes before 105. Within 3 the learnable 106 and 103 come in
    // reverse catalogue order, then 101, which lacks 7.
    EXPECT_EQ(ids(lists.unlearned), (std::vector<int>{102, 105, 106, 103, 101, 104}));
    EXPECT_TRUE(lists.unlearned[0].learnable());  // equal counts suffice
    EXPECT_EQ(lists.unlearned[0].held, 10);
    EXPECT_EQ(lists.unlearned[0].needed, 10);
    EXPECT_FALSE(lists.unlearned[1].learnable());

    f.school = 1;
    f.learned = {art(102, 1)};
    // School 1 lets in 201, whose 50 fragments put it first, and 102 drops out because it is now
    // learned.
    EXPECT_EQ(ids(f.read().unlearned), (std::vector<int>{201, 105, 106, 103, 101, 104}));
}

TEST(WuxueLists, UltimatesByLearnedThenScore) {
    Fixture f;
    f.catalogue = {509, 505, 504, 503, 502, 501, 506, 507, 508};
    // 103 is stored with tier 0 and still counts as a learned component. 505 leads for being
    // learned itself, whatever the others score.
    f.learned = {art(101, 2), art(102, 1), art(103, 0), art(104, 1), art(505, 1)};
    const WuxueLists lists = f.read();
    // 505 learned; then 502 all of three (4), 501 both of two (3), 503 two of three (2), 504
    // and 507 one each (1), in catalogue order.
    EXPECT_EQ(ids(lists.ultimates), (std::vector<int>{505, 502, 501, 503, 504, 507}));
    struct Score {
        size_t at;
        int score;
    };
    // The score is the number of learned components plus one when the set is complete: 502 gets 3
    // + 1 and 501 gets 2 + 1, while 503 with two of three stays at 2. That bonus puts 501 ahead of
    // 503.
    for (const Score s : {Score{1, 4}, Score{2, 3}, Score{3, 2}, Score{4, 1}, Score{5, 1}}) {
        EXPECT_EQ(lists.ultimates[s.at].score(), s.score) << s.at;
    }
    // A slot holds the learned entry, tier clamped to 1, or the unlearned one.
    const UltimateEntry& three = lists.ultimates[1];
    // One slot for the ultimate and three for its components in "assemble" order, so slots[3] is
    // art 103.
    ASSERT_EQ(three.slots.size(), 4u);
    EXPECT_FALSE(three.slots[0].learned);
    EXPECT_TRUE(three.slots[3].learned);
    EXPECT_EQ(three.slots[3].art._bigLev, 1);
    // A school-0 fist ultimate shows a learned sword component as learned.
    f.learned.push_back(art(201, 4));
    const WuxueLists again = f.read();
    // With 201 learned, 507 has both parts and rises from 1 to 3. It ties with 501 and follows it,
    // as in the catalogue.
    EXPECT_EQ(ids(again.ultimates), (std::vector<int>{505, 502, 501, 507, 503, 504}));
    const UltimateEntry& mixed = again.ultimates[3];
    EXPECT_TRUE(mixed.slots[1].learned);
    EXPECT_EQ(mixed.score(), 3);
    EXPECT_EQ(again.bestTier, 4);
    // 506 (a sword ultimate) needs school 1; an empty or four-part "assemble" is no ultimate.
    f.school = 1;
    // The six rows from before plus 506; 508 and 509 are still absent.
    EXPECT_EQ(ids(f.read().ultimates).size(), 7u);
}

TEST(WuxueLists, BestTierIsRaisedByEveryLearnedArtBeforeTheClampAndNeverLowered) {
    struct Case {
        std::vector<SkillBase> learned;
        int before, after;
    };
    // The clamp serves display only: a stored tier 0 leaves a best tier of 0 at 0. An ultimate's
    // tier counts as well, and a lower tier or an empty list keeps the value passed in.
    const Case cases[] = {
        {{art(101, 0)}, 0, 0},
        {{art(101, 0), art(201, 3)}, 0, 3},  // a sword art without the school counts too
        {{art(101, 2)}, 5, 5},
        {{art(501, 7)}, 1, 7},
        {{}, 2, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.learned = c.learned;
        EXPECT_EQ(f.read(c.before).bestTier, c.after);
    }
    Fixture f;
    f.learned = {art(101, 0), art(101, -3)};
    EXPECT_EQ(f.read().arts.front()._bigLev, 1);
}

TEST(WuxueLists, SchoolCountAndSchoolPages) {
    Fixture f;
    // Two sword arts, one blade art and one fist art: the count takes only the arts of the chosen
    // school's weapon, hence 0 without a school and 2 for school 1.
    f.learned = {art(201, 1), art(202, 2), art(301, 1), art(101, 1)};
    EXPECT_EQ(f.read().schoolArtCount(), 0);
    f.school = 1;
    const WuxueLists sword = f.read();
    EXPECT_EQ(sword.schoolArtCount(), 2);
    // The sword page itself runs from the highest tier down, unlike the sword arts at the head of
    // the arts page.
    EXPECT_EQ(ids(sword.swordArts), (std::vector<int>{202, 201}));
    EXPECT_TRUE(sword.bladeArts.empty());
}

TEST(WuxueGrid, PlacesAndTimes) {
    // Two cells share a row of 100. The fixed 90 is three bands of 30: top margin, header and
    // bottom margin. For 3 learned and 3 unlearned arts that is 90 + 200 + 200 = 490.
    EXPECT_DOUBLE_EQ(artsContentHeight(0, 0), 90);
    EXPECT_DOUBLE_EQ(artsContentHeight(3, 0), 290);  // an odd count leaves the right cell empty
    EXPECT_DOUBLE_EQ(artsContentHeight(3, 3), 490);
    EXPECT_DOUBLE_EQ(artsContentHeight(4, 1), 390);

    // Three learned rows, then the header band, then the unlearned rows from a new line.
    const double h = artsContentHeight(3, 3);
    // The y axis points up, so rows are measured down from h: 30 of margin plus half a row gives h
    // - 80. The two columns are centred at a quarter and three quarters of the width.
    EXPECT_EQ(artsCellCentre(0, 3, 800, h), (Point{200, h - 80}));
    EXPECT_EQ(artsCellCentre(1, 3, 800, h), (Point{600, h - 80}));
    EXPECT_EQ(artsCellCentre(2, 3, 800, h), (Point{200, h - 180}));
    // Two learned rows end at h - 230, so the band of 30 has its centre at h - 245 and the next
    // row starts at h - 260.
    EXPECT_EQ(artsHeaderCentre(3, 800, h), (Point{400, h - 245}));
    EXPECT_EQ(artsCellCentre(4, 3, 800, h), (Point{200, h - 310}));
    EXPECT_EQ(artsCellCentre(7, 3, 800, h), (Point{600, h - 410}));
    EXPECT_DOUBLE_EQ(h - 410 - 50, 30);  // the bottom margin
    EXPECT_EQ(artsHeaderCentre(0, 800, 90), (Point{400, 45}));

    EXPECT_DOUBLE_EQ(ultimatesContentHeight(2), 260);
    EXPECT_EQ(ultimateRowCentre(1, 800, 260), (Point{400, 80}));

    // Rows of the three kinds: 0.04 n; 0.04 (p + S); 0.15 j + 0.04 Q.
    EXPECT_DOUBLE_EQ(learnedRowDelay(3), 0.12);
    EXPECT_DOUBLE_EQ(unlearnedRowDelay(4, 3), 0.28);
    // Odd counts are filled up to a pair, so two of the 3s enter as 4 and the sum is 10, the base
    // passed to ultimateRowDelay below. With no rows only the -1 is left.
    EXPECT_EQ(ultimateStageBase(3, 3, 3), 4 + 3 - 1 + 4);
    EXPECT_EQ(ultimateStageBase(0, 0, 0), -1);
    EXPECT_DOUBLE_EQ(ultimateRowDelay(2, 10), 0.7);
}

TEST(WuxueGrid, ScrollBackToTheTopOnlyWhenEmptySpaceWouldShowAbove) {
    const double view = 500;
    // The offset that shows the top is view height minus content height: 500 - 890 = -390. After a
    // resize the old offset is kept unless it lies below the new top offset; 790 gives -290, so
    // -390 has to move up and -100 may stay.
    EXPECT_EQ(topOffset(view, 890), (Point{0, -390}));
    EXPECT_EQ(offsetAfterResize({0, -390}, view, 790), (Point{0, -290}));  // shrunk at the top
    EXPECT_EQ(offsetAfterResize({0, -100}, view, 790), (Point{0, -100}));  // scrolled down: stays
    EXPECT_EQ(offsetAfterResize({0, -390}, view, 990), (Point{0, -390}));  // grown: stays
    EXPECT_EQ(offsetAfterResize({0, 0}, view, 300), (Point{0, 200}));     // shorter than the view
}

}  // namespace
}  // namespace vek
