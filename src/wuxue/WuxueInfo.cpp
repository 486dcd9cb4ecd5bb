/*
 * Runs the detail window of one art: it shows the art's record with the player's tier, level and
 * grade, and sends the practice and star-up requests. Replies serve only as a success check; the
 * new state is then read from the player data, stored in the window's fields and copied into the
 * learned row kept as the window's user object. The text and bonus methods read those fields, so
 * they must be set first. A shared weak reference names the window opened last, and reply handlers
 * use it to drop answers that arrive too late.
 */
#include "wuxue/WuxueInfo.h"

#include <cmath>
#include <cstdio>

#include "core/ArtRecord.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/GuideClick.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItemSprite.h"
#include "host/ui/Dialog1.h"
#include "host/ui/Toast1.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/WuxueLayer.h"

namespace vek {

namespace {

// Holds the window weakly, so this record does not keep a closed one alive; getWuxueInfo then
// returns null.
struct OpenInfo {
    WeakRef<WuxueInfo> window;
};

constexpr Color3B kGreen{0, 255, 0};
constexpr double kRowPipMargin = 3;
constexpr double kWindowPipMargin = 7;
constexpr int kGuideStep = 50004;

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// The result points into the caller's `arts`, which must outlive it and stay unchanged while it is
// used. Null means the player has not learned the art.
const SkillBase* learnedEntry(int artId, std::vector<SkillBase>& arts) {
    arts = shareVekMgr().getPlayerData().gOutKF;
    for (const SkillBase& art : arts) {
        if (art._id == artId) return &art;
    }
    return nullptr;
}

void drawPips(const Ref<Node>& bar, const char* frame, double margin, int count) {
    if (!bar) return;
    // Old pips are dropped first, so the bar can be redrawn for a lower level, as after a
    // breakthrough, without leftovers.
    bar->removeAllChildren();
    const Size size = bar->getContentSize();
    const int lit = std::clamp(count, 0, kArtBreakthroughLevel);
    for (int i = 0; i < lit; ++i) {
        Ref<Sprite> pip = Sprite::createWithSpriteFrameName(frame);
        pip->setPosition(levelPipX(size.width, margin, i), size.height / 2);
        bar->addChild(pip, 0, WuxueInfo::kPipTagBase + i);
    }
}

void pulse(const Ref<Label>& label) {
    if (!label) return;
    label->setColor(kGreen);
    label->runAction(Sequence::create({ScaleTo::create(0.1, 1.4), ScaleTo::create(0.1, 1.0)}));
}

}  // namespace

std::string cooldownText(double cd) {
    // An infinite or NaN cooldown counts as 0, and the clamp below keeps the product within the
    // range of long long, since converting a larger double would be undefined.
    if (!std::isfinite(cd)) cd = 0;
    // Cut, not rounded; the small lift keeps 2.3 (22.999… tenths) at 2.3.
    const long long tenths = static_cast<long long>(std::floor(std::clamp(cd, -1e15, 1e15) * 10 + 1e-6));
    std::string text = std::to_string(tenths / 10);
    // Integer division loses the sign of values between -1 and 0: -0.5 gives -5 tenths and a whole
    // part of 0, so the minus is put back to read "-0.5秒". A zero tenth is left out, so 2.0 reads
    // "2秒".
    if (tenths < 0 && tenths / 10 == 0) text = "-0";
    if (const long long rest = std::llabs(tenths % 10)) text += "." + std::to_string(rest);
    return text + "秒";
}

double levelPipX(double width, double margin, int i) {
    // The margins come off both ends and the rest is split into equal cells, each pip in the
    // middle of its own. Width 114 and margin 7 give s = 20, so pip 0 stands at 17 and pip 4 at
    // 97.
    const double s = (width - 2 * margin) / kArtBreakthroughLevel;
    return margin + s / 2 + i * s;
}

Ref<WuxueInfo> getWuxueInfo() { return rt().get<OpenInfo>().window.lock(); }

Ref<WuxueInfo> WuxueInfo::create() { return makeScreen<WuxueInfo>(); }

void WuxueInfo::bindings(LayoutBindings& b) {
    b.member("titleLb", titleLb);
    b.member("leixingLb", leixingLb);
    b.member("desLb", desLb);
    b.member("cdLb", cdLb);
    b.member("countLb", countLb);
    b.member("xiaohaoLb", xiaohaoLb);
    b.member("lbCostDesp", lbCostDesp);
    b.member("lbCost", lbCost);
    b.member("chongLb", chongLb);
    b.member("chongSp", chongSp);
    b.member("btnXiuLiang", btnXiuLiang);
    b.member("icon", icon);
    b.member("nengliLb1", nengliLb1);
    b.member("nengliLb2", nengliLb2);
    b.member("zhanliLb1", zhanliLb1);
    b.member("zhanliLb2", zhanliLb2);
    b.member("lbJuezhao", lbJuezhao);
    b.member("hcNode", hcNode);
    b.member("infoNd", infoNd);
    b.member("kjNd", kjNd);
    b.handler("onXiulian", &WuxueInfo::onXiulian);
    b.handler("onShenjie", &WuxueInfo::onShenjie);
    b.handler("onShenji", &WuxueInfo::onShenji);
    b.handler("onKoujue", &WuxueInfo::onKoujue);
    b.handler("onAdd", &WuxueInfo::onAdd);
    b.handler("onFind", &WuxueInfo::onFind);
    b.handler("onJuezhao", &WuxueInfo::onJuezhao);
    b.handler("onConfirmJuez", &WuxueInfo::onConfirmJuez);
    b.handler("removeMeFunc", &WuxueInfo::removeMeFunc);
    b.handler("onExit", &WuxueInfo::onExit);
}

ValueRef WuxueInfo::record() const { return shareMap().getOutFromId(artId_); }

int WuxueInfo::heldFragments() const {
    // A record without a positive goods id counts as holding no fragments, and the bag is not
    // asked.
    const int goods = record()["propId"].asInt();
    return goods > 0 ? shareVekMgr().getPlayerData().getGoodsNumFromBag(goods) : 0;
}

// Null when no user object is set or it is not a KongfuCell; callers must handle both.
Ref<KongfuCell> WuxueInfo::learnedRow() const { return std::dynamic_pointer_cast<KongfuCell>(getUserObject()); }

void WuxueInfo::init(int artId, int tier, int level, int grade, bool isUltimateView) {
    // Registered before anything else, replacing an earlier window, whose pending replies are then
    // ignored. The learned row must already be the user object here, or the first getNengLi shows
    // bonuses without mnemonics.
    rt().get<OpenInfo>().window = std::static_pointer_cast<WuxueInfo>(shared_from_this());
    artId_ = artId;
    tier_ = tier;
    level_ = level;
    grade_ = grade;
    ultimateView_ = isUltimateView;
    slideIn_ = false;
    CCBReaderLoad(kLayout);
    if (ultimateView_) setText(lbJuezhao, "释放条件");
    const ValueRef art = record();
    const std::string name = art["_kfName"].asString();
    setText(titleLb, name);
    setText(lbCostDesp, "消耗" + name + "残卷：");
    updateJieData();
    setText(leixingLb, weaponLabel(art["_weaponType"].asInt()));
    if (desLb) desLb->setDimensions({150, 55});
    setText(desLb, art["desp"].asString());
    setText(cdLb, cooldownText(art["cd"].asDouble()));
    updateLvData(tier, level);
    getNengLi();
    if (icon) {
        Ref<Sprite> face = Sprite::createWithSpriteFrameName(learnedArtFrame(artId_));
        const Size box = icon->getContentSize();
        face->setPosition(box.width / 2, box.height / 2);
        icon->addChild(face);
    }
    const size_t parts = ultimateParts(art).size();
    // An art with ultimate parts gets a different icon ring, one frame for exactly two parts and
    // another for any other count, and its cost, cooldown and count fields are hidden.
    if (parts > 0) {
        if (auto ring = std::dynamic_pointer_cast<Sprite>(icon)) {
            ring->setDisplayFrame(parts == 2 ? "bg_head2_3.png" : "bg_head2.png");
        }
        for (const char* hidden : {"lbXh", "xiaohaoLb", "lbLq", "cdLb", "lbSz", "countLb"}) {
            if (Ref<Node> node = getNode(hidden)) node->setVisible(false);
        }
    }
}

void WuxueInfo::updateLvData(int tier, int level) {
    tier_ = tier;
    level_ = level;
    // At the last tier the button is disabled, all five pips are lit whatever the level, and the
    // need is 0, so 12 held fragments read "12/0". Below it, level 5 turns the button from
    // practice to breakthrough.
    const bool full = tier >= kArtLastTier;
    if (btnXiuLiang) {
        btnXiuLiang->setTitle(full ? "已满级" : level == kArtBreakthroughLevel ? "突破" : "修炼");
        btnXiuLiang->setEnabled(!full);
    }
    setText(chongLb, shareVekMgr().getStringFromKey(tierNameKey(tier)));
    drawPips(chongSp, kPipFrame, kWindowPipMargin, full ? kArtBreakthroughLevel : level);
    const int need = full ? 0 : practiceCost(record(), tier, level);
    setText(lbCost, std::to_string(heldFragments()) + "/" + std::to_string(need));
}

void WuxueInfo::updateJieData() {
    const ValueRef art = record();
    count_ = art["times"][0].asInt();
    setText(countLb, std::to_string(count_));
    // The list starts at tier 1, so tier 3 reads element 2. Tier 0 has no element and shows "0";
    // without the test the index would wrap around to a huge value.
    setText(xiaohaoLb, tier_ >= 1 ? std::to_string(art["_blue"][static_cast<size_t>(tier_ - 1)].asInt()) : "0");
}

void WuxueInfo::getNengLi() {
    const ValueRef art = record();
    std::vector<ArtAttribute> shown = bonusAttributes(art, tier_, level_);
    // Mnemonic levels come from the learned row's entry, so the row must be updated before this
    // call. Without a row the bonuses stand for tier and level alone.
    if (Ref<KongfuCell> row = learnedRow()) {
        applyMnemonics(shown, art, shareMap().getDataFormFile("koujue.data"), row->entry()._kj);
    }
    const Ref<Label> labels[2] = {nengliLb1, nengliLb2};
    const Ref<Label> values[2] = {zhanliLb1, zhanliLb2};
    // There are two places: attributes beyond the second are not shown, and a place without one is
    // hidden.
    for (size_t i = 0; i < 2; ++i) {
        const bool shownHere = i < shown.size();
        if (labels[i]) labels[i]->setVisible(shownHere);
        if (values[i]) values[i]->setVisible(shownHere);
        if (!shownHere) continue;
        setText(labels[i], artAttributeLabel(shown[i].index));
        setText(values[i], std::to_string(shown[i].value));
    }
}

// ---------------------------------------------------------------------------------------------
// Practice and breakthrough

void WuxueInfo::onXiulian(const Args&) {
    if (tier_ >= kArtLastTier) return;
    // A full level needs the breakthrough screen, so no practice command is sent from here.
    if (level_ == kArtBreakthroughLevel) {
        openScreen("WuxueTupuLayer", std::static_pointer_cast<WuxueInfo>(shared_from_this()), artId_, level_, tier_, 1);
        return;
    }
    if (practising_) return;  // a second 250 would reach the server at level 5 as a breakthrough
    practising_ = true;
    requestArtCommand(LV_UP_CMD, artId_, register_(this, &WuxueInfo::xiulianBack));
}

void WuxueInfo::redrawRow(const SkillBase& updated) {
    // Grade is not copied here; shenjieBack writes it into the row itself.
    Ref<KongfuCell> row = learnedRow();
    if (!row) return;
    SkillBase& entry = row->entry();
    entry._lev = updated._lev;
    entry._bigLev = updated._bigLev;
    entry._kj = updated._kj;
    row->showPractice(kRowPipMargin);
}

void WuxueInfo::xiulianBack(const Args& args) {
    // Cleared before any early return, so a refusal or a late reply does not leave the button
    // blocked.
    practising_ = false;
    if (getWuxueInfo().get() != this || !getParent()) return;  // closed while the request was out
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and so counts as a refusal.
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    std::vector<SkillBase> arts;
    if (const SkillBase* entry = learnedEntry(artId_, arts)) {
        // This sets tier_ first, because updateJieData picks its value by tier_.
        updateLvData(entry->_bigLev, entry->_lev);
        updateJieData();
        // Rows of the ultimate-move menu, if it is still alive, are told the new tier and level
        // too; other menu items are skipped by the casts.
        if (Ref<Menu> menu = juezMenu_.lock()) {
            for (const Ref<Node>& item : menu->getChildren()) {
                auto sprite = std::dynamic_pointer_cast<MenuItemSprite>(item);
                if (auto row = sprite ? std::dynamic_pointer_cast<JuezCell>(sprite->getNormalImage()) : nullptr) {
                    row->updateInfo(artId_, entry->_bigLev, entry->_lev);
                }
            }
        }
        // Must come before getNengLi, which reads the mnemonic levels from this row.
        redrawRow(*entry);
    }
    getNengLi();
    pulse(zhanliLb1);
    pulse(zhanliLb2);
}

// ---------------------------------------------------------------------------------------------
// Star-up

void WuxueInfo::onShenjie(const Args&) {
    if (starring_) return;
    starring_ = true;
    requestArtCommand(STAR_UP_CMD, artId_, register_(this, &WuxueInfo::shenjieBack));
}

void WuxueInfo::shenjieBack(const Args& args) {
    starring_ = false;
    if (getWuxueInfo().get() != this || !getParent()) return;
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    std::vector<SkillBase> arts;
    // If the art is not found, the old grade stays and is passed on.
    if (const SkillBase* entry = learnedEntry(artId_, arts)) grade_ = entry->_grade;
    // Refreshes count_, which the star-up screen below receives.
    updateJieData();
    if (Ref<KongfuCell> row = learnedRow()) row->entry()._grade = grade_;
    openScreen("WuxueShenjieLayer", std::static_pointer_cast<WuxueInfo>(shared_from_this()), artId_, grade_, count_, tier_);
    getNengLi();
}

// ---------------------------------------------------------------------------------------------
// Synthesis, where to obtain, mnemonics, the ultimate button

void WuxueInfo::onAdd(const Args&) {
    const ValueRef art = record();
    const int weapon = art["_weaponType"].asInt();
    const int type = weapon == kArtSword ? 2 : weapon == kArtBlade ? 3 : 1;
    openScreen("SuipianHechengLayer", hcNode, 1, type, art["book"].asInt());
}

void WuxueInfo::onFind(const Args&) {
    openScreen("FindLayer", std::static_pointer_cast<WuxueInfo>(shared_from_this()), WuxueLayer::kRootWindowTag,
               record()["propId"].asInt(), heldFragments(), false);
}

// Picks the tier and mnemonic levels handed to the mnemonic panel. Without ultimate-move info the
// learned row supplies both. With it, the tier comes from that info and the levels from the player
// data, all zero if the art is not learned. With neither, the tier is the window's own.
std::pair<int, std::array<int, 4>> WuxueInfo::panelState() const {
    if (Ref<KongfuCell> row = learnedRow(); row && !hasJuezInfo_) return {row->entry()._bigLev, row->entry()._kj};
    std::array<int, 4> levels{};
    std::vector<SkillBase> arts;
    if (const SkillBase* entry = learnedEntry(artId_, arts)) levels = entry->_kj;
    if (hasJuezInfo_) return {juezInfo_._bigLev, levels};
    if (Ref<KongfuCell> row = learnedRow()) return {row->entry()._bigLev, row->entry()._kj};
    return {tier_, levels};
}

void WuxueInfo::onShenji(const Args&) {
    const auto [tier, levels] = panelState();
    Value kj = Value::array();
    for (int level : levels) kj.append(level);
    openScreen("KJSJLayer", std::static_pointer_cast<WuxueInfo>(shared_from_this()), artId_, tier, kj, learnedRow(), false);
}

void WuxueInfo::onKoujue(const Args&) {
    // The button is a toggle: a second press closes the panel.
    if (slideIn_) {
        closeKJ();
        return;
    }
    const auto [tier, levels] = panelState();
    Value kj = Value::array();
    for (int level : levels) kj.append(level);
    // When the panel does not open, the method leaves before moving anything, so slideIn_ stays
    // false and the next press tries again.
    if (!openScreen("KJSJLayer", std::static_pointer_cast<WuxueInfo>(shared_from_this()), artId_, tier, kj,
                    learnedRow(), true)) {
        return;
    }
    if (infoNd) {
        // A move still running from a quick close would pull the node towards its old target, so
        // it is stopped first.
        infoNd->stopAllActions();
        infoNd->runAction(MoveTo::create(0.2, {180, 0}));
    }
    if (kjNd) {
        kjNd->stopAllActions();
        kjNd->setPosition(300, 8);
        kjNd->runAction(MoveTo::create(0.2, {0, 8}));
    }
    slideIn_ = true;
}

// The slide-in panel closed: the content moves back and the mnemonic button works again.
void WuxueInfo::closeKJ() {
    if (!slideIn_) return;
    if (infoNd) {
        infoNd->stopAllActions();
        infoNd->runAction(MoveTo::create(0.2, {0, 0}));
    }
    if (kjNd) {
        kjNd->stopAllActions();
        kjNd->runAction(MoveTo::create(0.2, {300, 8}));
        // The panel is the child tagged 1. It goes at once, while its empty holder takes 0.2
        // seconds to slide out.
        if (Ref<Node> panel = kjNd->getChildByTag(1)) panel->removeFromParent();
    }
    slideIn_ = false;
}

void WuxueInfo::onJuezhao(const Args&) {
    const std::string text = ultimateView_ ? condition_ : record()["assembledsc"][0].asString();
    Dialog1::createFromCCBI()->addWithString(text);
}

void WuxueInfo::removeMeFunc(const Args&) {
    VekMgr& mgr = shareVekMgr();
    // Moves the guide on only from its own step, 50004 to 50005; at other steps closing leaves it
    // alone.
    if (mgr.getIsGuideExist() && mgr.getCurGuideId() == kGuideStep) GuideClick::shareGuide(mgr.getCurGuideId() + 1);
}

void WuxueInfo::onExit(const Args&) {
    // Holds the window until the method ends, since removal from the parent may drop the last
    // other reference.
    Ref<WuxueInfo> keep = std::static_pointer_cast<WuxueInfo>(shared_from_this());
    juezMenu_.reset();
    // The book is found through the parent, so this has to run before removeFromParent.
    if (auto* book = dynamic_cast<WuxueLayer*>(getParent())) book->onExitWuxueInfo();
    setUserObject(nullptr);
    OpenInfo& open = rt().get<OpenInfo>();
    // A newer window may have registered itself meanwhile; its entry must not be cleared by this
    // one closing.
    if (open.window.lock() == keep) open.window.reset();
    removeFromParent();
}

}  // namespace vek
