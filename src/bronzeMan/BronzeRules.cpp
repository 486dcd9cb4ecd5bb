/*
 * Holds the trial's rules as plain functions without nodes or network: reading and writing the
 * state, planning the strip, judging taps and laying out awards. A server reply and a stored value
 * share commonOf and differ only in how the remaining uses are read. trialStateValue writes the
 * member names that trialStateOf reads, so the two have to change together. drawStrip keeps
 * nothing between calls; its caller passes in the marks that stood before.
 */
#include "bronzeMan/BronzeRules.h"

#include <algorithm>
#include <charconv>

#include "core/Utils.h"

namespace vek {

namespace {

// Room left in the content beyond the arrow position. BronzeListLayer has a constant of the same
// name with another value, which is already part of arrowPos.
constexpr double kArrowLead = 100;
constexpr int kFragmentFirst = 7000;
constexpr int kFragmentEnd = 8000;
constexpr const char* kCopperIcon = "resource_2";
constexpr const char* kScalesIcon = "resource_10";

std::optional<int> inRange(ValueRef v, int low, int high) {
    if (!v.isInt()) return std::nullopt;
    // The fallback lies just below the range and so fails the check. The long long arithmetic
    // keeps low - 1 from overflowing. Values outside are dropped, not clamped: a round of 19 with
    // 18 stages gives nothing.
    const long long n = v.asInt64(low - 1LL);
    if (n < low || n > high) return std::nullopt;
    return static_cast<int>(n);
}

// A whole decimal number and nothing else.
std::optional<int> decimalKey(const std::string& key) {
    int n = 0;
    const char* end = key.data() + key.size();
    const auto [at, fault] = std::from_chars(key.data(), end, n);
    // from_chars stops at the first character that does not fit, so "12a" ends before end and is
    // refused; an empty key or a number too big for int reports an error.
    if (fault != std::errc() || at != end || key.empty()) return std::nullopt;
    return n;
}

TrialBox boxOf(ValueRef v) {
    TrialBox b;
    const int id = v["i"].asInt(0);
    if (id > 0) b.id = id;
    b.canOpen = v["c"].asInt(0);
    b.opened = v["r"].asInt(0);
    b.money = v["m"].asInt(0);
    return b;
}

TrialEnemy enemyOf(ValueRef v) {
    TrialEnemy e;
    e.name = v["p"].isString() ? v["p"].asString() : std::string();
    // Worked out again from the name on each read; the shortName that trialStateValue writes is
    // not read back.
    e.shortName = getShortName(e.name);
    e.lev = v["lev"].asInt(0);
    e.head = v["head"].asInt(0);
    e.round = inRange(v["round"], 1, kTrialStages);
    const ValueRef kf = v["kf"];
    const size_t n = kf.isArray() ? std::min(kf.size(), kTrialArtLimit) : 0;
    for (size_t i = 0; i < n; ++i) e.kf.push_back(TrialArt{kf[i]["id"].asInt(0), kf[i]["lev"].asInt(0)});
    return e;
}

// The members both shapes share.
TrialState commonOf(ValueRef v) {
    TrialState s;
    s.gold = v["gold"].asInt(0);
    s.count = v["count"].asInt(0);
    // Zero is valid here, unlike for an enemy's round, because it makes stage 1 the one to fight.
    s.round = inRange(v["round"], 0, kTrialStages);
    s.hp = v["hp"].asInt(0);
    s.maxHp = v["maxHp"].asInt(0);
    const ValueRef box = v["box"];
    // Entries beyond the number of stages are dropped, so the list fits the fixed arrays of the
    // strip.
    const size_t boxes = box.isArray() ? std::min<size_t>(box.size(), kTrialStages) : 0;
    for (size_t i = 0; i < boxes; ++i) s.box.push_back(boxOf(box[i]));
    const ValueRef enemys = v["enemys"];
    const size_t enemies = enemys.isArray() ? std::min<size_t>(enemys.size(), kTrialStages) : 0;
    for (size_t i = 0; i < enemies; ++i) s.enemys.push_back(enemyOf(enemys[i]));
    return s;
}

int usesLeft(ValueRef v) { return v.isInt() ? v.asInt(0) : 0; }

void setStageMarkless(StripDraw& d, size_t i) { d.marks.stageMark[i] = false; }

}  // namespace

// Round 0 makes stage 1 fightable and round 17 stage 18. Round 18 gives 19, which matches no
// stage, and without a round nothing can be fought.
std::optional<int> TrialState::fightableStage() const {
    if (!round) return std::nullopt;
    return *round + 1;
}

TrialState trialStateOfReply(ValueRef reply, const std::vector<int>& learnedArts) {
    TrialState s = commonOf(reply);
    const ValueRef surplus = reply["surplus"];
    // Each learned art gets an entry, 0 if the reply gives no whole number for it; arts in the
    // reply that are not learned are left out.
    for (const int id : learnedArts) s.surplus[id] = usesLeft(surplus[std::to_string(id)]);
    return s;
}

TrialState trialStateOf(ValueRef stored) {
    TrialState s = commonOf(stored);
    stored["surplus"].forEachMember([&](const std::string& key, ValueRef v) {
        // The stored members were already limited to learned arts, so all keys are taken except
        // those that are not whole numbers.
        if (const std::optional<int> id = decimalKey(key)) s.surplus[*id] = usesLeft(v);
    });
    return s;
}

Value trialStateValue(const TrialState& s) {
    Value v = Value::object();
    v.set("gold", s.gold).set("count", s.count).set("hp", s.hp).set("maxHp", s.maxHp);
    // A missing round is written as an empty value, which inRange turns back into no round on
    // reading.
    v.set("round", s.round ? Value(*s.round) : Value());
    Value box = Value::array();
    for (const TrialBox& b : s.box) {
        box.append(Value::object()
                       .set("i", b.id ? Value(*b.id) : Value())
                       .set("c", b.canOpen)
                       .set("r", b.opened)
                       .set("m", b.money));
    }
    v.set("box", std::move(box));
    Value enemys = Value::array();
    for (const TrialEnemy& e : s.enemys) {
        Value kf = Value::array();
        for (const TrialArt& a : e.kf) kf.append(Value::object().set("id", a.id).set("lev", a.lev));
        enemys.append(Value::object()
                          .set("p", e.name)
                          .set("shortName", e.shortName)
                          .set("lev", e.lev)
                          .set("head", e.head)
                          .set("round", e.round ? Value(*e.round) : Value())
                          .set("kf", std::move(kf)));
    }
    v.set("enemys", std::move(enemys));
    Value surplus = Value::object();
    for (const auto& [id, left] : s.surplus) surplus.set(std::to_string(id), left);
    v.set("surplus", std::move(surplus));
    return v;
}

// ---------------------------------------------------------------------------------------------
// The strip

StripDraw drawStrip(const StripMarks& before, const std::vector<TrialBox>& boxes, size_t enemies, int hp) {
    StripDraw d;
    d.marks = before;
    // The last listed enemy is the current one and those before it are beaten. With 5 listed,
    // stages 1 to 4 carry marks and the arrow goes over stage 5.
    const size_t n = std::min<size_t>(enemies, kTrialStages);

    // Pass 1: the enemies.
    for (size_t i = 0; i < static_cast<size_t>(kTrialStages); ++i) {
        const size_t stage = i + 1;
        if (stage > n) {
            d.enemyEnabled[i] = false;
            // After a reset the list is shorter, and this clears the kill marks of the earlier
            // run.
            setStageMarkless(d, i);
            if (stage == static_cast<size_t>(kTrialStages)) d.marks.finalMark = false;
            continue;
        }
        d.enemyEnabled[i] = true;
        if (stage == n) {
            d.arrow = StripDraw::Arrow::OverEnemy;
            d.arrowStage = static_cast<int>(stage);
            setStageMarkless(d, i);
        } else if (!d.marks.stageMark[i]) {
            d.marks.stageMark[i] = true;
            // Only a stage without a mark gets a timeline, so standing marks do not play again.
            // With 5 enemies and hp above 0, stage 4 gets timeline 1 and stages 1 to 3 get 2; with
            // hp at 0 all four get 2.
            d.newStageMark[i] = stage + 1 == n && hp > 0 ? 1 : 2;
        }
    }

    // Pass 2: the boxes, after the enemies, so an openable box takes the arrow.
    for (size_t i = 0; i < static_cast<size_t>(kTrialStages); ++i) {
        const size_t stage = i + 1;
        // A reference into the marks: until it is assigned below, it still tells whether the box
        // was openable at the last draw.
        bool& openable = d.marks.boxOpenable[i];
        if (i >= boxes.size()) {
            d.giftEnabled[i] = false;
            d.boxTimeline[i] = 0;
            openable = false;
            continue;
        }
        const TrialBox& b = boxes[i];
        d.giftEnabled[i] = true;
        if (b.canOpen == 1 && b.opened == 0) {
            // A later openable box overrides an earlier one, so the arrow ends over the highest.
            d.arrow = StripDraw::Arrow::OverBox;
            d.arrowStage = static_cast<int>(stage);
            d.boxTimeline[i] = 1;
            openable = true;
        } else if (b.canOpen == 1 && b.opened == 1) {
            d.giftEnabled[i] = false;
            // Read before it is cleared: a box openable at the last draw has just been opened and
            // gets timeline 2, while one already open on loading gets 3, as it does on each later
            // redraw.
            d.boxTimeline[i] = openable ? 2 : 3;
            openable = false;
            // Once the last box is opened there is no next goal, so the arrow is hidden and the
            // final mark is added, once.
            if (stage == static_cast<size_t>(kTrialStages)) {
                d.arrow = StripDraw::Arrow::Hidden;
                d.arrowStage = 0;
                if (!d.marks.finalMark) {
                    d.marks.finalMark = true;
                    d.newFinalMark = true;
                }
            }
        } else {
            // The button stays enabled, so a tap on a box that cannot be opened yet still brings
            // up its preview.
            d.boxTimeline[i] = 0;
            openable = false;
        }
    }
    return d;
}

// Puts the arrow position at the view's right edge if it lies beyond it. A view of 700 and a
// position of 1050 give offset -350 and content width 1150; a position of 600 gives offset 0 and
// width 700.
StripScroll scrollToArrow(double viewWidth, double arrowPos) {
    if (viewWidth - arrowPos < 0) return {viewWidth - arrowPos, arrowPos + kArrowLead};
    return {0, viewWidth};
}

double hpPercent(int hp, int maxHp) {
    if (maxHp <= 0) return 0;
    // Computed in double, so 45 of 60 gives 75 and not an integer division's 0; values outside 0
    // to 100 are clamped.
    const double percent = 100.0 * static_cast<double>(hp) / static_cast<double>(maxHp);
    return std::clamp(percent, 0.0, 100.0);
}

// ---------------------------------------------------------------------------------------------
// Taps

EnemyTapResult enemyTapFor(const TrialState& s, int stage) {
    EnemyTapResult r;
    if (stage < 1 || stage > kTrialStages) return r;
    // Checked before the box and the enemy list, so a fallen hero gets this answer for each valid
    // stage.
    if (s.hp <= 0) {
        r.what = EnemyTap::Fallen;
        return r;
    }
    const size_t previous = static_cast<size_t>(stage) - 1;  // the stage before, counted from 1
    // For stage 5 this looks at the box of stage 4, at index 3. Stage 1 has no box before it and
    // skips the check.
    if (previous >= 1 && previous <= s.box.size() && s.box[previous - 1].openable()) {
        r.what = EnemyTap::BoxWaiting;
        return r;
    }
    if (static_cast<size_t>(stage) > s.enemys.size()) return r;
    r.what = EnemyTap::Card;
    // An empty optional equals no stage, so an unknown round makes the card view-only.
    r.fightable = s.fightableStage() == stage;
    return r;
}

BoxTapResult boxTapFor(const TrialState& s, int stage) {
    BoxTapResult r;
    if (stage < 1 || static_cast<size_t>(stage) > s.box.size()) return r;
    const TrialBox& b = s.box[static_cast<size_t>(stage) - 1];
    // The opened flag is not consulted; drawStrip disables the button of an opened box. Without an
    // id there is nothing to send, so the tap is dropped.
    if (b.canOpen == 1) {
        if (!b.id) return r;
        r.what = BoxTap::Open;
        r.bid = *b.id;
        return r;
    }
    r.what = BoxTap::Preview;
    return r;
}

// ---------------------------------------------------------------------------------------------
// The award

std::vector<AwardEntry> awardEntries(ValueRef award, const std::function<int(int goodsId)>& iconOf) {
    std::vector<AwardEntry> entries;
    const long long money = award["money"].asInt64(0);
    if (money > 0) entries.push_back({kCopperIcon, money});
    const long long scales = award["longlin"].asInt64(0);
    if (scales > 0) entries.push_back({kScalesIcon, scales});
    const ValueRef goods = award["prop"];
    const size_t n = goods.isArray() ? std::min(goods.size(), kAwardGoodsLimit) : 0;
    for (size_t i = 0; i < n; ++i) {
        const int id = goods[i]["prop"].asInt(0);
        // Without a lookup or an icon the entry stays with its count but no picture name, and
        // awardSlots then fills in only the text.
        const int icon = iconOf ? iconOf(id) : 0;
        AwardEntry e;
        e.count = goods[i]["count"].asInt64(0);
        if (icon > 0) {
            // Ids from 7000 to 7999 take the prefix: id 7012 with icon 35 gives "ico_35", id 8000
            // with the same icon gives "35".
            e.icon = (id >= kFragmentFirst && id < kFragmentEnd ? "ico_" : "") + std::to_string(icon);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::array<AwardSlot, kAwardSlots> awardSlots(const std::vector<AwardEntry>& entries) {
    std::array<AwardSlot, kAwardSlots> slots{};
    for (size_t i = 0; i < slots.size() && i < entries.size(); ++i) {
        // A count of zero or less leaves its slot empty; later entries do not move up. Entries
        // beyond the last slot are not shown.
        if (entries[i].count <= 0) continue;
        slots[i].text = "x" + std::to_string(entries[i].count);
        if (!entries[i].icon.empty()) slots[i].frame = entries[i].icon + ".png";
    }
    return slots;
}

}  // namespace vek
