/*
 * Builds the widgets of a mode shop: goods cells, the buy dialog and the refresh confirmation. The
 * make functions turn a ShopKind into that shop's class, whose ShopTable row then supplies the
 * layouts and the sold-out look. Each init loads its layout first, because loading fills the bound
 * members that the later steps write to. An offer flows from init into labels and a goods picture,
 * built for cell and dialog by the same helper. Touches come back through the handlers named in
 * bindings(), which pass them on to the stored callbacks.
 */
#include "arena/ModeShopWidgets.h"

#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"

namespace vek {

using modeshop::ShopKind;
using modeshop::ShopOffer;

namespace {

constexpr const char* kFont = "fonts/label.ttf";
constexpr double kDescriptionFont = 18;
constexpr double kDescriptionGap = 10;

// A label the layout did not bind is null, and its text is skipped.
void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// Puts the goods picture of `goodsId` centred on `holder` (in place when `picture` is given),
// with the fragment badge for fragments; hidden when the goods has no record.
Ref<Sprite> placeGoodsPicture(Node& holder, Ref<Sprite> picture, int goodsId) {
    const ValueRef record = shareMap().getPropFromId(goodsId);
    const std::string frame = modeshop::goodsFrame(goodsId, record["iconId"].asInt(0));
    if (picture) {
        // A reused picture may still carry the last offer's badge; without this, fragments would
        // stack badges and other goods would keep one.
        picture->removeChildByTag(ShopGoodsCell::kBadgeTag);
        picture->setDisplayFrame(frame);
    } else {
        picture = Sprite::createWithSpriteFrameName(frame);
        const Size size = holder.getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        holder.addChild(picture, 0, ShopGoodsCell::kPictureTag);
    }
    // Set on both paths, so a cell's picture hidden for an unknown goods shows again once a later
    // offer has a record.
    picture->setVisible(record.isObject());
    if (modeshop::isFragment(goodsId)) {
        Ref<Sprite> badge = Sprite::createWithSpriteFrameName(modeshop::kFragmentBadge);
        badge->setScale(modeshop::kFragmentBadgeScale);
        const Size size = picture->getContentSize();
        // Three quarters along both sides: on an 80 by 80 picture the badge sits at (60, 60).
        badge->setPosition(size.width * 0.75, size.height * 0.75);
        picture->addChild(badge, 1, ShopGoodsCell::kBadgeTag);
    }
    return picture;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Goods cell

Ref<ShopGoodsCell> makeGoodsCell(ShopKind kind) {
    switch (kind) {
        case ShopKind::Prestige: return ArenaGoodsCell::create();
        case ShopKind::DragonScale: return BronzeGoodsCell::create();
        case ShopKind::Contest: return WudouGoodsCell::create();
    }
    // Reached when `kind` holds a value that none of the cases names.
    return BronzeGoodsCell::create();
}

void ShopGoodsCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("bg", bg);
    b.member("name", name);
    b.member("cost", cost);
    b.member("count", count);
    b.handler("onClick", &ShopGoodsCell::onClick);
}

void ShopGoodsCell::init(const ShopOffer& offer, Callback buy) {
    CCBReaderLoad(table_.cellLayout);
    buy_ = std::move(buy);
    setGoodsData(offer);
}

// Leaves the sale state, the mark and the grey as they are. It also rewrites the count, so a count
// text set by setTouchEnabled is lost unless that is called again afterwards.
void ShopGoodsCell::setGoodsData(const ShopOffer& offer) {
    offer_ = offer;
    setText(name, shareMap().getPropFromId(offer.id)["n"].asString());
    setText(cost, std::to_string(offer.p));
    setText(count, std::to_string(offer.c));
    if (bg) picture_ = placeGoodsPicture(*bg, picture_, offer.id);
}

// Looks on the picture first and then on the button, the two places where setTouchEnabled can put
// the mark.
Ref<Node> ShopGoodsCell::getSoldOutMark() const {
    if (picture_) {
        if (Ref<Node> mark = picture_->getChildByTag(kMarkTag)) return mark;
    }
    return bg ? bg->getChildByTag(kMarkTag) : nullptr;
}

// Redraws the sale state from the shop's table. Old marks are taken off before a new one is added,
// so repeated calls never pile them up.
void ShopGoodsCell::setTouchEnabled(bool onSale) {
    onSale_ = onSale;
    const modeshop::CellLook look = modeshop::cellLookOf(table_, onSale);
    if (bg) bg->setEnabled(look.buttonEnabled);
    while (Ref<Node> mark = getSoldOutMark()) mark->removeFromParentAndCleanup(true);
    // The picture wins if the look asks for both places; a null holder, also when that widget is
    // missing, means no mark.
    Node* holder = look.markOnPicture ? static_cast<Node*>(picture_.get()) : look.markOnButton ? bg.get() : nullptr;
    if (holder) {
        Ref<Sprite> mark = Sprite::createWithSpriteFrameName(modeshop::kSoldOutMark);
        const Size size = holder->getContentSize();
        mark->setPosition(size.width / 2, size.height / 2);
        holder->addChild(mark, 2, kMarkTag);
    }
    if (picture_) {
        if (look.gray) {
            // The grey stays on the sprite until it is removed, hence the explicit undo in the
            // other branch.
            CColorUtil::addGray(picture_);
        } else {
            CColorUtil::removeAllColor(picture_);
        }
    }
    if (look.countText) setText(count, *look.countText);
}

void ShopGoodsCell::onClick(const Args&) {
    // The look decides separately whether the button stays enabled, so the sale state is checked
    // here as well.
    if (!onSale_) return;
    // The callback may remove this cell or clear buy_ through dropCallbacks(); the reference and
    // the copy keep both alive until the call returns.
    const Ref<Node> keep = refOf(this);
    const Callback buy = buy_;
    buy(keep);
}

// ---------------------------------------------------------------------------------------------
// Buy dialog

Ref<ShopBuyDialog> makeBuyDialog(ShopKind kind) {
    switch (kind) {
        case ShopKind::Prestige: return ArenaBuyDialog::create();
        case ShopKind::DragonScale: return BronzeBuyDialog::create();
        case ShopKind::Contest: return WudouBuyDialog::create();
    }
    return BronzeBuyDialog::create();
}

void ShopBuyDialog::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("contentNode", contentNode);
    b.member("goodsPicBg", goodsPicBg);
    b.member("name", name);
    b.member("own", own);
    b.member("count", count);
    b.member("cost", cost);
    b.handler("onSure", &ShopBuyDialog::onSure);
    b.handler("onExit", &ShopBuyDialog::onExit);
}

void ShopBuyDialog::init(const ShopOffer& offer) {
    offer_ = offer;
    CCBReaderLoad(table_.buyLayout);
    const ValueRef record = shareMap().getPropFromId(offer.id);
    setText(name, record["n"].asString());
    setText(cost, std::to_string(offer.p));
    setText(count, std::to_string(offer.c));
    // The bag is read once, when the dialog opens; the number does not follow later changes.
    setText(own, std::to_string(shareVekMgr().getPlayerData().getGoodsNumFromBag(offer.id)));
    if (goodsPicBg) {
        placeGoodsPicture(*goodsPicBg, nullptr, offer.id);
        // The width is fixed and the height 0, so the text wraps and the label grows as tall as it
        // needs.
        description_ = Label::create(record["d"].asString(), kFont, kDescriptionFont,
                                     Size{modeshop::kDescriptionWidth, 0}, TextHAlignment::Left);
        // With the top left corner as anchor, the text hangs down from its position however many
        // lines it has.
        description_->setAnchorPoint(Point{0, 1});
        // boundingBox() is in the parent's coordinates, which is why the label is added to the
        // parent and not to goodsPicBg. A frame with its lower left corner at (40, 200) puts the
        // text's top left at (40, 190).
        const Rect frame = goodsPicBg->boundingBox();
        description_->setPosition(frame.minX(), frame.minY() - kDescriptionGap);
        if (Node* parent = goodsPicBg->getParent()) parent->addChild(description_);
    }
    if (contentNode) {
        const Rect box = contentNode->worldBoundingBox();
        // Half the width, centred, and the full height. A 600 by 400 box centred on (400, 300)
        // gives x 250, y 100, width 300, height 400.
        setAllowSize(box.midX() - box.size.width / 4, box.midY() - box.size.height / 2, box.size.width / 2,
                     box.size.height);
    }
}

void ShopBuyDialog::onSure(const Args&) {
    // The callback may already close the dialog, and dropCallbacks() empties click_; the reference
    // and the copy outlast both.
    const Ref<Node> keep = refOf(this);
    const Callback click = click_;
    click(offer_.flag);
    removeFromParentAndCleanup(true);
}

void ShopBuyDialog::onExit(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

// Empties click_ too, which releases whatever the callable had captured.
void ShopBuyDialog::dropCallbacks() {
    CCBIContentDialogBase::dropCallbacks();
    click_ = Callback();
}

// ---------------------------------------------------------------------------------------------
// Refresh confirmation and the spare confirmations

Ref<ShopRefreshConfirm> makeRefreshConfirm(ShopKind kind) {
    switch (kind) {
        case ShopKind::Prestige: return ArenaReflushDialog::create();
        case ShopKind::DragonScale: return BronzeShopRefleshDialog::create();
        case ShopKind::Contest: return WudouShopRefleshDialog::create();
    }
    return BronzeShopRefleshDialog::create();
}

// The base gets the action and the cost; the shop's layout and the name of the price label reach
// it through the layoutFile() and priceMember() overrides.
void ShopRefreshConfirm::init(int cost, Callback refresh) {
    setClickCallBack(std::move(refresh));
    ArenaConfirmDialog::init(cost);
}

void ArenaSpareConfirm::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onSure", &ArenaSpareConfirm::onSure);
    b.handler("onCancle", &ArenaSpareConfirm::onCancle);
}

void ArenaSpareConfirm::onSure(const Args&) {}

void ArenaSpareConfirm::onCancle(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
