/*
 * Runs a panel with four upgradable slots, a shared pool of points that refills with time, and a
 * paid refill. initLayer stores the art's tier and levels, then drawSlots and drawPointsArea draw
 * from those fields. Upgrades and refills are sent as requests; their replies recount the points
 * from the global data block and redraw. Between recounts a one-second timer lowers seconds_
 * locally, and timer_ being 0 means that none is running. The pure functions at the top hold the
 * arithmetic and the text rules.
 */
#include "wuxue/KJSJLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/TextFill.h"
#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "core/host/SpriteButton.h"
#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueTupuLayer.h"

namespace vek {

namespace {

constexpr Color3B kGold{255, 215, 0};
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kYellow{255, 255, 0};
constexpr Color3B kBlack{0, 0, 0};
constexpr double kTipWidth = 240;
// At 18 per character, a tooltip line of 240 holds 13 characters.
constexpr double kTipCharWidth = 18;
constexpr int kFloatTag = 60;

// Code points of a UTF-8 text.
size_t charCount(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so the six bytes of "口诀"
    // count as 2.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string numberText(double value) {
    if (!std::isfinite(value)) return "0";
    char text[40];
    // Up to 14 significant digits without trailing zeros: 12.50 becomes "12.5" and 3.0 becomes
    // "3".
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

}  // namespace

// Points grow by one when the due time is reached and by one more for each full interval after it.
// With 2 stored, a maximum above 3 and now equal to due, the result is 3 points and a whole
// interval to wait.
MnemonicPoints countMnemonicPoints(long long stored, std::optional<long long> due, long long now) {
    const int kept = static_cast<int>(std::clamp<long long>(stored, 0, kMnemonicPointsMax));
    if (kept >= kMnemonicPointsMax) return {kMnemonicPointsMax, std::nullopt};
    // Without a due time there is nothing to count from, so the stored points stand and no
    // countdown is given.
    if (!due) return {kept, std::nullopt};
    // Far-apart times saturate instead of wrapping.
    long long d = 0;
    if (__builtin_sub_overflow(now, *due, &d)) d = now < *due ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    // Before the due time nothing is gained, and the wait is the distance to it. The smallest long
    // long has no positive counterpart, so it maps to the largest.
    if (d < 0) return {kept, d == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -d};
    // The added 1 is the point earned at the due time itself: 5 seconds past the second full
    // interval gives 2 + 1 = 3.
    const long long gained = d / kMnemonicPointSeconds + 1;
    // The gain is capped before the addition, so a huge time gap cannot overflow the sum.
    const int points = static_cast<int>(std::min<long long>(kMnemonicPointsMax, kept + std::min<long long>(gained, kMnemonicPointsMax)));
    // The remainder is always below the interval, so the wait is between 1 second and a full
    // interval, never 0. It is returned even when the points have just reached the maximum;
    // drawPointsArea then hides it.
    return {points, kMnemonicPointSeconds - d % kMnemonicPointSeconds};
}

std::string mnemonicCountdownText(long long seconds) {
    seconds = std::max(0LL, seconds);
    // 125 seconds give "02 : 05". Minutes are not folded into hours, so 3700 seconds give "61 :
    // 40".
    auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(seconds / 60) + " : " + two(seconds % 60);
}

// Values that grow downwards still give a positive gain: from -5 to -8 is -5 - (-8) = 3.
double mnemonicGain(double before, double current) { return current < 0 ? before - current : current - before; }

std::string mnemonicValueText(double value, bool proportional) {
    // A proportional value is stored in hundredths of a percent, so 250 shows as "2.5%".
    return proportional ? numberText(value / 100) + "%" : numberText(value);
}

MnemonicTooltip mnemonicTooltip(const std::string& desp, int level, const std::string& value) {
    // Below level 1 there is no value to show, so only the first sentence is used.
    if (level < 1) return {firstSentence(desp), "", ""};
    const size_t slot = desp.find("%s");
    if (slot == std::string::npos) return {fillText(desp, {}), "", ""};
    // The text is cut around the first "%s" so that the value can be a label of its own colour;
    // the 2 skips the marker.
    return {fillText(desp.substr(0, slot), {}), value, fillText(desp.substr(slot + 2), {})};
}

// The first refill costs 10 and the third, with 2 bought, 30. Widening before the addition avoids
// overflow at the largest int.
long long refillPrice(int bought) { return (static_cast<long long>(std::max(0, bought)) + 1) * 10; }

Ref<KJSJLayer> KJSJLayer::create() { return makeScreen<KJSJLayer>(); }

void KJSJLayer::bindings(LayoutBindings& b) {
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        b.member("kjBg" + n, kjBg[k]);
        b.member("kjNode" + n, kjNode[k]);
        b.member("kjValue" + n, kjValue[k]);
    }
    b.member("dianNode", dianNode);
    b.member("shenLabel", shenLabel);
    b.member("houLabel", houLabel);
    b.member("manLabel", manLabel);
    b.member("timeNode", timeNode);
    b.member("btnBuy", btnBuy);
    b.handler("onBuy", &KJSJLayer::onBuy);
    b.handler("onExit", &KJSJLayer::onExit);
}

ValueRef KJSJLayer::mnemonic(int slot) const {
    // The slot must be 0 to 3 and ids_ already filled; callers check the slot, not this function.
    return shareMap().getDataFormFile("koujue.data")[std::to_string(ids_[static_cast<size_t>(slot)])];
}

void KJSJLayer::initLayer(int wugongId, int chong, const std::array<int, 4>& kjlv, const Ref<WuxueInfo>& info) {
    owner_ = info;
    // Stored before any drawing, since the draw functions take no arguments and read these fields.
    artId_ = wugongId;
    tier_ = chong;
    levels_ = kjlv;
    CCBReaderLoad(kLayout);
    // The countdown ends whenever the panel leaves the screen.
    registerScriptHandler(register_(this, [](KJSJLayer& self, const Args& args) {
        if (args.value(1)["name"].asString() == "exit") self.stopCountdown();
    }));
    const ValueRef ids = shareMap().getOutFromId(artId_)["_kouJueId"];
    for (size_t k = 0; k < 4; ++k) ids_[k] = ids[k].asInt();
    // This is a count, not a position: levels 3, 1, 0, 0 give 2, which enables the first two
    // backgrounds.
    const auto learned = std::count_if(levels_.begin(), levels_.end(), [](int level) { return level > 0; });
    countPoints();
    for (int k = 0; k < 4; ++k) {
        if (auto bg = std::dynamic_pointer_cast<ControlButton>(kjBg[k])) bg->setEnabled(k < learned);
        if (!kjNode[k]) continue;
        kjNode[k]->removeAllChildren();
        Ref<Sprite> face = Sprite::createWithSpriteFrameName(std::to_string(ids_[static_cast<size_t>(k)]) + ".png");
        // Every face starts grey; drawSlots, called below, removes the grey from the open ones.
        CColorUtil::addGray(face);
        Ref<SpriteButton> button = SpriteButton::createByQul(
            face, register_(this, [](KJSJLayer& self, const Args& a) { self.showTooltip(a.integer(1)); }),
            register_(this, [](KJSJLayer& self, const Args&) { self.hideTooltip(); }), Callback());
        button->setIsNeedSingleClick(false);
        const Size box = kjNode[k]->getContentSize();
        button->setPosition(box.width / 2, box.height / 2);
        // The slot number is the child's tag, which is how drawSlots finds the button again to
        // recolour its face.
        kjNode[k]->addChild(button, 0, k);
    }
    // Runs after the loop because it recolours the buttons created there.
    drawSlots();
    drawPointsArea();
}

void KJSJLayer::drawSlots() {
    const ValueRef table = shareMap().getDataFormFile("koujue.data");
    for (int k = 0; k < 4; ++k) {
        const ValueRef record = table[std::to_string(ids_[static_cast<size_t>(k)])];
        const int level = levels_[static_cast<size_t>(k)];
        const int open = record["open"].asInt();
        const Ref<Node> button = kjNode[k] ? kjNode[k]->getChildByTag(k) : nullptr;
        const Ref<Node> face = button ? std::static_pointer_cast<SpriteButton>(button)->getSprite() : nullptr;
        const Ref<Node>& area = kjValue[k];
        if (!area) continue;
        // Each redraw starts from an empty area, which also removes any gain text still floating
        // in it.
        area->removeAllChildren();
        // With an opening tier of 3 and the art at tier 2 the slot shows only the lock text.
        // Skipping the rest leaves it without an upgrade button.
        if (open > tier_) {
            if (face) CColorUtil::addGray(face);
            Ref<Label> locked = Label::create("第" + std::to_string(open) + "重后学习", "", 18);
            locked->setColor(kBlack);
            area->addChild(locked);
            continue;
        }
        if (face) CColorUtil::removeAllColor(face);
        Ref<Label> name = Label::create(record["name"].asString(), "", 18);
        name->setPosition(0, 20);
        area->addChild(name);
        area->addChild(Label::create("Lv." + std::to_string(level), "", 18));
        Ref<Sprite> copper = Sprite::createWithSpriteFrameName("resource_2.png");
        copper->setScale(0.5);
        copper->setPosition(60, 0);
        area->addChild(copper);
        // Prices are listed from level 1, so level 3 reads entry 2. Level 0 has no entry and shows
        // 0.
        const int price = level > 0 ? record["_money"][static_cast<size_t>(level - 1)].asInt() : 0;
        Ref<Label> cost = Label::create(std::to_string(price), "", 18);
        cost->setPosition(90, 0);
        area->addChild(cost);
        Ref<ControlButton> up = ControlButton::create("升级", "", 18);
        up->setBackgroundFrame("btn_normal5_on.png");
        up->setPreferredSize({70, 40});
        up->setPosition(170, 10);
        up->setName("kjUp" + std::to_string(k + 1));
        // The slot number is captured by value, since the loop variable is gone when the button is
        // pressed.
        up->setCallback(register_(this, [k](KJSJLayer& self, const Args&) { self.onUpgrade(k); }));
        area->addChild(up, 0, kUpgradeTag);
    }
}

// ---------------------------------------------------------------------------------------------
// The points and the countdown

void KJSJLayer::countPoints() {
    const Base2Data& block = GlobalData::getInstance().getBase2Data();
    std::optional<long long> due;
    // An absent or empty time, or one that converts to 0, counts as no due time.
    if (block.jinengCD && !block.jinengCD->empty()) {
        const long long at = UtilTools::getTimeFromString(*block.jinengCD);
        if (at != 0) due = at;
    }
    // Server time is used, so the device clock does not affect the count.
    const MnemonicPoints counted = countMnemonicPoints(block.jineng, due, shareVekMgr().getServerTime());
    points_ = counted.points;
    seconds_ = counted.seconds;
}

void KJSJLayer::drawPointsArea() {
    // The number label is created on the first call and found by its tag later, so repeated calls
    // do not stack labels.
    Ref<StrokeLabel> number = dianNode ? std::dynamic_pointer_cast<StrokeLabel>(dianNode->getChildByTag(kNumberTag)) : nullptr;
    if (dianNode && !number) {
        number = StrokeLabel::create("", "", 24, 1, kBlack);
        number->setColor(kGold);
        dianNode->addChild(number, 0, kNumberTag);
    }
    if (number) number->setString(std::to_string(points_));
    const bool full = points_ >= kMnemonicPointsMax;
    // A countdown shows only while points are still to come and the waiting time is known.
    const bool counting = !full && seconds_.has_value();
    auto show = [](const auto& node, bool shown) {
        if (node) node->setVisible(shown);
    };
    // The refill button and the number exclude each other: the button shows at 0 points, the
    // number above 0.
    show(btnBuy, points_ == 0);
    show(number, points_ > 0);
    show(shenLabel, points_ > 0);
    show(manLabel, full);
    show(houLabel, counting);
    show(timeNode, counting);
    if (!counting) {
        stopCountdown();
        return;
    }
    if (timer_ != 0) return;  // the running countdown takes the new seconds
    if (timeNode) {
        Ref<Label> text = std::dynamic_pointer_cast<Label>(timeNode->getChildByTag(kCountdownTag));
        if (!text) {
            text = StrokeLabel::create("", "", 20, 1, kBlack);
            text->setColor(kWhite);
            timeNode->addChild(text, 0, kCountdownTag);
        }
        // A placeholder stands here until the first tick, one second later, writes the real time.
        text->setString(kTextUnknownTime);
    }
    timer_ = schedule(register_(this, &KJSJLayer::tick), 1.0);
}

void KJSJLayer::refreshPoints() {
    countPoints();
    drawPointsArea();
}

void KJSJLayer::tick(const Args&) {
    if (!seconds_) {
        stopCountdown();
        return;
    }
    // Only the local value is lowered; the stored data is read again once it reaches 0.
    seconds_ = *seconds_ - 1;
    if (*seconds_ <= 0) {
        // The timer must stop first: drawPointsArea returns early while timer_ is not 0, and would
        // not start the next countdown.
        stopCountdown();
        refreshPoints();
        return;
    }
    if (Ref<Label> text = timeNode ? std::dynamic_pointer_cast<Label>(timeNode->getChildByTag(kCountdownTag)) : nullptr) {
        text->setString(mnemonicCountdownText(*seconds_));
    }
}

void KJSJLayer::stopCountdown() {
    // Several paths stop the countdown, so a call with no timer running has to do nothing.
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Upgrade

void KJSJLayer::onUpgrade(int slot) {
    if (slot < 0 || slot > 3) return;
    // Remembered for the reply, which does not tell floatGain the slot itself.
    upgraded_ = slot;
    // Refused here with a toast, so no request goes out without a point to spend.
    if (points_ <= 0) {
        Toast1::createFromCCBI()->addWithStringAndFade(kTextNoPoints);
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", KJ_UP_CMD);
    VekMgr::addJsonInt(request, "kfId", artId_);
    // The slot is sent counting from 0, although the button names count from 1.
    VekMgr::addJsonInt(request, "kjIndex", slot);
    shareVekMgr().sendMsgFromQul(request, register_(this, &KJSJLayer::upgradeBack));
}

void KJSJLayer::upgradeBack(const Args& args) {
    if (!isRunning()) return;  // closed, or its window or book closed, while the request was out
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    refreshPoints();
    // The new levels come from the player data and are not raised locally. If the art is not in
    // the list, the old levels stay.
    for (const SkillBase& art : shareVekMgr().getPlayerData().gOutKF) {
        if (art._id == artId_) {
            levels_ = art._kj;
            break;
        }
    }
    const ValueRef ids = shareMap().getOutFromId(artId_)["_kouJueId"];
    for (size_t k = 0; k < 4; ++k) ids_[k] = ids[k].asInt();
    drawSlots();
    // The list row keeps its own copy of the levels, so it is updated too. The panel may have no
    // row attached, hence the checked cast.
    if (auto row = std::dynamic_pointer_cast<KongfuCell>(getUserObject())) row->entry()._kj = levels_;
    // Comes after drawSlots, which would otherwise clear the floating text with the rest of the
    // area.
    if (upgraded_) floatGain(*upgraded_);
}

void KJSJLayer::floatGain(int slot) {
    const ValueRef record = mnemonic(slot);
    const int level = levels_[static_cast<size_t>(slot)];
    const ValueRef values = record["_lev"];
    // The gain is this level's value against the one before: level 3 reads entries 2 and 1, and
    // level 1 is measured from 0.
    const double current = level >= 1 ? values[static_cast<size_t>(level - 1)].asDouble() : 0;
    const double before = level >= 2 ? values[static_cast<size_t>(level - 2)].asDouble() : 0;
    const double gain = mnemonicGain(before, current);
    const Ref<Node>& area = kjValue[slot];
    if (!area) return;
    const Callback done = register_(this, [](KJSJLayer& self, const Args&) {
        // The attribute and amount labels share one tag, so removal repeats until an area holds
        // none.
        for (const Ref<Node>& area : self.kjValue) {
            while (area && area->getChildByTag(kFloatTag)) area->removeChildByTag(kFloatTag);
        }
        self.upgraded_.reset();
    });
    Ref<Label> attribute = Label::create(record["attribute"].asString(), "", 16);
    attribute->setColor(kGreen);
    attribute->setPosition(0, 40);
    area->addChild(attribute, 1, kFloatTag);
    // Without a gain there is no amount label, so the attribute's own animation has to end with
    // the cleanup.
    if (gain == 0) {
        attribute->runAction(Sequence::create({MoveBy::create(0.8, {0, 40}), FadeOut::create(0.3), CallFunc::create(done)}));
        return;
    }
    // The cleanup is left to the amount label, which ends later: 0.4 + 0.8 + 0.3 = 1.5 seconds
    // against 1.1 here.
    attribute->runAction(Sequence::create({MoveBy::create(0.8, {0, 40}), FadeOut::create(0.3)}));
    Ref<Label> amount = Label::create(mnemonicValueText(gain, record["_ratio"].asInt() != 0), "", 16);
    amount->setColor(kGreen);
    amount->setOpacity(0);
    // Placed just behind the attribute text at 16 per character plus a gap of 8, so a
    // four-character attribute puts it at x 72.
    amount->setPosition(static_cast<double>(charCount(attribute->getString())) * 16 + 8, 40);
    area->addChild(amount, 1, kFloatTag);
    amount->runAction(Sequence::create(
        {FadeIn::create(0.4), MoveBy::create(0.8, {0, 40}), FadeOut::create(0.3), CallFunc::create(done)}));
}

// ---------------------------------------------------------------------------------------------
// The value tooltip

void KJSJLayer::showTooltip(int slot) {
    if (slot < 0 || slot > 3) return;
    // Any open tooltip goes first, so two are not shown together.
    hideTooltip();
    const ValueRef record = mnemonic(slot);
    const int level = levels_[static_cast<size_t>(slot)];
    const double value = level >= 1 ? record["_lev"][static_cast<size_t>(level - 1)].asDouble() : 0;
    // The value is shown without its sign, so the wording of the description has to give the
    // direction.
    const MnemonicTooltip tip =
        mnemonicTooltip(record["desp"].asString(), level, mnemonicValueText(std::fabs(value), record["_ratio"].asInt() != 0));
    const size_t perLine = static_cast<size_t>(kTipWidth / kTipCharWidth);
    // An estimate from the character count: 30 characters without a line break give 30 / 13 + 1 =
    // 3 lines and a height of 3 * 22 + 20 = 86.
    const size_t lines = charCount(tip.text()) / perLine + 1 + static_cast<size_t>(std::count(tip.lead.begin(), tip.lead.end(), '\n'));
    const Size size{kTipWidth + 20, static_cast<double>(lines) * (kTipCharWidth + 4) + 20};
    Ref<Sprite> box = Sprite::createWithSpriteFrameName("window_2.png");
    box->setContentSize(size);
    // Anchored at the top left, so the box extends right and down from its position; the labels
    // inside use the same anchor and measure down from size.height.
    box->setAnchorPoint({0, 1});
    const Point at = kjValue[slot] ? kjValue[slot]->getPosition() : Point{};
    box->setPosition(at.x + 200, at.y + 40);
    auto label = [&](const std::string& text, Color3B colour) {
        Ref<Label> l = Label::create(text, "", kTipCharWidth, {kTipWidth, 0}, TextHAlignment::Left);
        l->setColor(colour);
        l->setAnchorPoint({0, 1});
        return l;
    };
    Ref<Label> lead = label(tip.lead, kYellow);
    lead->setPosition(10, size.height - 10);
    box->addChild(lead);
    if (!tip.value.empty()) {
        // The value follows the text that leads its line, or starts the next line when the
        // lead, the value and the rest would pass the box's width.
        const std::string leadLine = tip.lead.substr(tip.lead.rfind('\n') == std::string::npos ? 0 : tip.lead.rfind('\n') + 1);
        const std::string restLine = tip.rest.substr(0, tip.rest.find('\n'));
        // The column where the lead's last row ends. A lead of 15 characters fills one row of 13
        // and leaves 2, so the row is 1 and the column 2.
        const size_t leading = charCount(leadLine) % perLine;
        const size_t row = static_cast<size_t>(std::count(tip.lead.begin(), tip.lead.end(), '\n')) + charCount(leadLine) / perLine;
        // With column 2, a value of 3 and a rest of 4 characters, 9 * 18 = 162 fits and the value
        // stands at x 36, y 22. A rest of 9 makes 14 * 18 = 252, which passes 240, so the value
        // moves to x 0, y 44.
        const bool wraps = static_cast<double>(leading + charCount(tip.value) + charCount(restLine)) * kTipCharWidth > kTipWidth;
        const double x = wraps ? 0 : static_cast<double>(leading) * kTipCharWidth;
        const double y = static_cast<double>(row + (wraps ? 1 : 0)) * (kTipCharWidth + 4);
        Ref<Label> amount = label(tip.value, kGreen);
        amount->setPosition(10 + x, size.height - 10 - y);
        box->addChild(amount, 0, 1);
        Ref<Label> rest = label(tip.rest, kYellow);
        // The rest starts where the value ends, in the same row.
        rest->setPosition(10 + x + static_cast<double>(charCount(tip.value)) * kTipCharWidth, size.height - 10 - y);
        box->addChild(rest, 0, 2);
    }
    addChild(box, 10, kTooltipTag);
}

// Removes children until none has the tag, so it can be called with no tooltip open.
void KJSJLayer::hideTooltip() {
    while (getChildByTag(kTooltipTag)) removeChildByTag(kTooltipTag);
}

// ---------------------------------------------------------------------------------------------
// Refill and closing

void KJSJLayer::onBuy(const Args&) {
    const long long price = refillPrice(GlobalData::getInstance().getBuyJinengNum());
    Ref<Dialog2> ask = Dialog2::createFromCCBI();
    // The request is sent from the dialog's callback, not from the button press itself.
    ask->setQulCallBack(register_(this, [](KJSJLayer& self, const Args&) {
        Value request = Value::object();
        VekMgr::addJsonInt(request, "cmd", KJ_BUY_CMD);
        shareVekMgr().sendMsgFromQul(request, register_(&self, &KJSJLayer::buyBack));
    }));
    ask->addWithString("您是否确认花费" + std::to_string(price) + "元宝恢复满口诀点");
}

void KJSJLayer::buyBack(const Args& args) {
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) == 0) {
        // The main screen's money is reloaded and the points are recounted from the global data.
        openScreen("MainUILayer.reLoadMoney");
        refreshPoints();
        return;
    }
    // The reply's text is converted to UTF-8 first, because the constant it is compared with would
    // not match the GB2312 bytes.
    if (UtilTools::GB2312ToUTF8(reply["desp"].asString()) == kTextNoGold) {
        Ref<Dialog2> recharge = Dialog2::createFromCCBI();
        // This callback captures nothing from the panel and looks the book up when it runs, so it
        // still works once the panel is gone.
        recharge->setQulCallBack(Callback([](const Args&) {
            // The book is closed before the recharge screen is asked for.
            if (Ref<WuxueLayer> book = getWuXueLayer()) book->onExit();
            openScreen("MainUILayer.onRecharge");
        }));
        recharge->addWithString(shareVekMgr().getStringFromKey("dialog_gold"));
        return;
    }
    showArtRefusal(reply);
}

void KJSJLayer::onExit(const Args&) {
    // A strong reference held to the end of the function, since closeKJ and removeFromParent may
    // drop the others while members are still in use.
    const Ref<KJSJLayer> keep = std::static_pointer_cast<KJSJLayer>(shared_from_this());
    if (Ref<WuxueInfo> owner = owner_.lock()) owner->closeKJ();
    stopCountdown();
    removeFromParent();
}

}  // namespace vek
