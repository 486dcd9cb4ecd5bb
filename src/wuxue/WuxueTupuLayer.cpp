/*
 * Fills and runs two pop-ups over the art detail window: the breakthrough preview and the star-up
 * result. The preview's init works out attributes, cost and any new mnemonic from the art's
 * record. Its onSure sends the command and raises sending_, which blocks closing and a second send
 * until onSureBack lowers it. A success hands the reply to the parent window, starts the animation
 * there and removes the preview; a refusal leaves it up. The star-up result sends nothing: its
 * init fills a before and an after column.
 */
#include "wuxue/WuxueTupuLayer.h"

#include <algorithm>

#include "core/ArtRecord.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"

namespace vek {

namespace {

constexpr double kAllowX = 180, kAllowY = 66, kAllowWidth = 613, kAllowHeight = 483;
constexpr double kDespWidth = 415, kDespHeight = 40;
constexpr const char* kTextAccuracy = "命中：";
constexpr const char* kSentenceEnd = "。";

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// The position is relative to the holder, so half its content size is its centre: an 80 by 60
// holder gives (40, 30). Without a holder the child is simply not added.
void centreIn(const Ref<Node>& holder, const Ref<Node>& child) {
    if (!holder) return;
    const Size box = holder->getContentSize();
    child->setPosition(box.width / 2, box.height / 2);
    holder->addChild(child);
}

// An id of 0 or less stands for no goods and counts as 0 without asking the bag.
int held(int goods) { return goods > 0 ? shareVekMgr().getPlayerData().getGoodsNumFromBag(goods) : 0; }

}  // namespace

// find gives a byte offset, and the mark takes three bytes in UTF-8. Adding its full length keeps
// it whole, where adding 1 would cut the character apart.
std::string firstSentence(const std::string& desp) {
    const size_t end = desp.find(kSentenceEnd);
    return end == std::string::npos ? desp : desp.substr(0, end + std::char_traits<char>::length(kSentenceEnd));
}

Ref<WuxueTupoAnimation> WuxueTupoAnimation::create() { return makeScreen<WuxueTupoAnimation>(); }
Ref<ShenjieAnimation> ShenjieAnimation::create() { return makeScreen<ShenjieAnimation>(); }

// ---------------------------------------------------------------------------------------------
// The breakthrough preview

Ref<WuxueTupuLayer> WuxueTupuLayer::create() { return makeScreen<WuxueTupuLayer>(); }

void WuxueTupuLayer::bindings(LayoutBindings& b) {
    b.member("labWaiGongA", labWaiGongA);
    b.member("labWaiGongB", labWaiGongB);
    b.member("befWaiGong", befWaiGong);
    b.member("aftWaiGong", aftWaiGong);
    b.member("labNeiGongA", labNeiGongA);
    b.member("labNeiGongB", labNeiGongB);
    b.member("befNeiGong", befNeiGong);
    b.member("aftNeiGong", aftNeiGong);
    b.member("clIcon1", clIcon1);
    b.member("clDesp1", clDesp1);
    b.member("clNum1", clNum1);
    b.member("labKouJue", labKouJue);
    b.member("kjBg2", kjBg2);
    b.member("xinKJ", xinKJ);
    b.member("kjDesp", kjDesp);
    b.handler("onSure", &WuxueTupuLayer::onSure);
    b.handler("onGoods", &WuxueTupuLayer::onGoods);
    b.handler("onExit", &WuxueTupuLayer::onExit);
}

void WuxueTupuLayer::init(int artId, int level, int tier, int /*grade*/) {
    CCBReaderLoad(kLayout);
    setAllowSize(kAllowX, kAllowY, kAllowWidth, kAllowHeight);
    glow_ = BtnAni::create();
    glow_->init();
    glow_->setVisible(false);
    // As a child of the confirm button the glow moves with it and sits at its centre. If the
    // layout connects no such control, the layer holds the glow, so later visibility changes still
    // have a node to act on.
    const std::vector<Ref<Node>> sure = connectedControls("onSure");
    if (!sure.empty()) {
        const Size box = sure.front()->getContentSize();
        glow_->setPosition(box.width / 2, box.height / 2);
        sure.front()->addChild(glow_);
    } else {
        addChild(glow_);
    }
    artId_ = artId;
    level_ = level;
    tier_ = tier;

    const ValueRef art = shareMap().getOutFromId(artId_);
    const std::vector<BreakthroughValue> values = breakthroughPreview(art, tier_);
    const Ref<Label> labels[2][2] = {{labWaiGongA, labWaiGongB}, {labNeiGongA, labNeiGongB}};
    const Ref<Label> numbers[2][2] = {{befWaiGong, aftWaiGong}, {befNeiGong, aftNeiGong}};
    // The layout has room for two attributes, so further values are dropped; with fewer, the
    // remaining row keeps the layout's own text.
    for (size_t row = 0; row < std::min<size_t>(2, values.size()); ++row) {
        for (const Ref<Label>& label : labels[row]) setText(label, artAttributeLabel(values[row].index));
        setText(numbers[row][0], std::to_string(values[row].before));
        setText(numbers[row][1], std::to_string(values[row].after));
    }

    // Tiers count from 1 but the cost list from 0, so tier 3 reads element 2. The guard keeps tier
    // 0 from wrapping to a huge index and gives a need of 0; a negative cost also becomes 0.
    const int need = tier_ >= 1 ? std::max(0, art["_chong_propC"][static_cast<size_t>(tier_ - 1)].asInt()) : 0;
    const int fragments = art["propId"].asInt();
    const int heldFragments = held(fragments);
    setText(clDesp1, art["_kfName"].asString() + "残卷");
    setText(clNum1, std::to_string(heldFragments) + "/" + std::to_string(need));
    if (clIcon1) {
        const std::string iconId = std::to_string(shareMap().getPropFromId(fragments)["iconId"].asInt());
        Ref<Sprite> face = Sprite::createWithSpriteFrameName("ico_" + iconId + ".png");
        // The face goes in before the badge, so that the badge is drawn over it.
        centreIn(clIcon1, face);
        Ref<Sprite> badge = Sprite::createWithSpriteFrameName("sign_suipian.png");
        badge->setScale(0.5);
        centreIn(clIcon1, badge);
    }
    // Lit when both reach the need, as the book learns with an equal count.
    material_ = breakthroughMaterial(tier_);
    // One need applies to both goods: with a need of 20, 20 fragments and 19 of the material leave
    // the glow off. The glow only informs; onSure sends whatever it shows, and the reply decides.
    glow_->setVisible(heldFragments >= need && held(material_) >= need);

    // The mnemonic's id is both its key in the data and its picture's name: id 12 would read
    // record "12" and show "12.png".
    const std::optional<int> mnemonic = newMnemonicAt(art, tier_);
    if (mnemonic) {
        const ValueRef record = shareMap().getDataFormFile("koujue.data")[std::to_string(*mnemonic)];
        if (kjBg2) centreIn(kjBg2, Sprite::createWithSpriteFrameName(std::to_string(*mnemonic) + ".png"));
        setText(xinKJ, record["name"].asString());
        if (kjDesp) {
            kjDesp->setDimensions({kDespWidth, kDespHeight});
            kjDesp->setString(firstSentence(record["desp"].asString()));
            kjDesp->setVisible(true);
        }
    } else {
        // With no new mnemonic at this tier the whole section is hidden, its caption labKouJue
        // included.
        for (const Ref<Node>& node : {Ref<Node>(kjBg2), Ref<Node>(xinKJ), Ref<Node>(kjDesp), Ref<Node>(labKouJue)}) {
            if (node) node->setVisible(false);
        }
    }
}

bool WuxueTupuLayer::onTouchBegan(const Touch& touch) {
    if (sending_) return true;  // stays up until its breakthrough is answered
    return CCBIContentDialogBase::onTouchBegan(touch);
}

void WuxueTupuLayer::onSure(const Args&) {
    if (sending_) return;  // a second 250 would be a practice at the new tier
    // Raised before the send, so that an answer arriving during the call is not followed by a flag
    // left standing.
    sending_ = true;
    requestArtCommand(LV_UP_CMD, artId_, register_(this, &WuxueTupuLayer::onSureBack));
}

void WuxueTupuLayer::onSureBack(const Args& args) {
    // Lowered before any return, so that after a refusal the player can try again or close the
    // preview.
    sending_ = false;
    Ref<WuxueInfo> window = std::dynamic_pointer_cast<WuxueInfo>(getParentRef());
    if (!window || !isRunning()) return;  // closed with its window or the book
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and is treated as a refusal.
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    // Removing the preview from its parent may drop the last other reference to it; this one keeps
    // the object alive until the method ends.
    const Ref<WuxueTupuLayer> keep = std::static_pointer_cast<WuxueTupuLayer>(shared_from_this());
    window->xiulianBack(args);
    Ref<WuxueTupoAnimation> animation = WuxueTupoAnimation::create();
    animation->init();
    window->addChild(animation, WuxueInfo::kChildZOrder);
    removeFromParent();
}

void WuxueTupuLayer::onGoods(const Args&) {
    // The held count is read afresh here, since the bag may have changed after init.
    openScreen("FindLayer", std::static_pointer_cast<WuxueTupuLayer>(shared_from_this()), WuxueLayer::kRootWindowTag,
               material_, held(material_), false);
}

void WuxueTupuLayer::onExit(const Args&) {
    // Closing now would leave onSureBack without a parent, and a successful breakthrough would
    // never reach the detail window.
    if (sending_) return;
    removeFromParent();
}

// ---------------------------------------------------------------------------------------------
// The star-up result

Ref<WuxueShenjieLayer> WuxueShenjieLayer::create() { return makeScreen<WuxueShenjieLayer>(); }

void WuxueShenjieLayer::bindings(LayoutBindings& b) {
    b.member("pic1", pic1);
    b.member("pic2", pic2);
    b.member("arrow", arrow);
    b.member("value1", value1);
    b.member("value2", value2);
    b.member("des1", des1);
    b.member("des2", des2);
    b.member("value3", value3);
    b.member("value4", value4);
    b.member("value5", value5);
    b.member("value6", value6);
}

void WuxueShenjieLayer::starRow(const Ref<Node>& icon, int count) {
    if (!icon || !icon->getParent()) return;
    const Point centre = icon->getPosition();
    const double y = centre.y - icon->getContentSize().height / 2 - 10;
    // The two icons get separate tag ranges, from 300 for pic1 and from 400 for pic2. Rows hold at
    // most 9 stars, so the ranges cannot meet.
    const int base = kStarTagBase + (icon == pic2 ? 100 : 0);
    for (int i = 0; i < count; ++i) {
        Ref<Sprite> star = Sprite::createWithSpriteFrameName(kStarFrame);
        star->setScale(0.5);
        // The row starts count / 2 gaps left of the icon's centre, in whole numbers: 3 stars sit
        // at -22, 0 and 22. They are siblings of the icon, so its position serves as their origin.
        star->setPosition(centre.x - (count / 2) * kStarGap + i * kStarGap, y);
        icon->getParent()->addChild(star, 0, base + i);
    }
}

void WuxueShenjieLayer::init(int artId, int grade, int count, int tier) {
    CCBReaderLoad(kLayout);
    setAllowSize(0, 0, 0, 0);
    Ref<ShenjieAnimation> animation = ShenjieAnimation::create();
    animation->init();
    addChild(animation);

    // The ratio tables end at grade 9: the after column stays at 9.
    const int shown = std::clamp(grade, 0, 9);
    // Grade 3 compares 3 with 4. The lower bound of 1 keeps the columns apart for a grade below 0
    // too: -1 compares 0 with 1.
    const int next = std::clamp(grade + 1, 1, 9);
    setText(value1, std::to_string(count));
    setText(value2, std::to_string(count));
    starRow(pic1, shown);
    starRow(pic2, next);
    for (const Ref<Node>& pic : {pic1, pic2}) {
        if (pic) centreIn(pic, Sprite::createWithSpriteFrameName(learnedArtFrame(artId)));
    }

    const ValueRef art = shareMap().getOutFromId(artId);
    const int w = art["_waiGong"].asInt();
    const int n = art["_neiGong"].asInt();
    const int m = art["_mingZhong"].asInt();
    // Both columns use the same base and tier, so the difference shown comes from the grade alone.
    auto row = [&](const Ref<Label>& before, const Ref<Label>& after, int base) {
        setText(before, std::to_string(starValue(base, shown, tier)));
        setText(after, std::to_string(starValue(base, next, tier)));
    };
    // The cases choose which two attributes to show by which bases are 0. Here bases w 50, n 30
    // and m 0 put 50 in the first row and 30 in the second, under the layout's own captions.
    if (m == 0 && w != 0) {
        row(value3, value4, w);
        row(value5, value6, n);
    }
    // Must follow the case above: an art with only w matches both, and this one then replaces the
    // second row and its caption.
    if (n == 0 && w != 0) {
        row(value3, value4, w);
        setText(des2, kTextAccuracy);
        row(value5, value6, m);
    }
    // Without w the accuracy row moves to the top and n keeps the second row.
    if (w == 0 && n != 0) {
        setText(des1, kTextAccuracy);
        row(value3, value4, m);
        row(value5, value6, n);
    }
    if (w == 0 && n == 0) {
        // With neither w nor n, the bases come from the art and the buff it puts on itself. The
        // first two are shown, captioned by their own index.
        const std::vector<ArtAttribute> bases = starBases(art, shareMap().getBuffFromId(art["_buffToSelfId"].asInt()));
        const Ref<Label> captions[2] = {des1, des2};
        const Ref<Label> values[2][2] = {{value3, value4}, {value5, value6}};
        for (size_t i = 0; i < bases.size() && i < 2; ++i) {
            setText(captions[i], artAttributeLabel(bases[i].index));
            row(values[i][0], values[i][1], bases[i].value);
        }
    }
}

}  // namespace vek
