#pragma once
// The pieces of a mode shop, one class per shop as the shops name them, each reading its shop's
// row of ShopTable: the goods cell, the buy dialog and the refresh confirmation. Also the two
// arena confirmations that no screen opens.

#include "arena/ArenaConfirmDialog.h"
#include "arena/ModeShopRules.h"
#include "core/base/CCBICellBase.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

// One offer: the goods picture on the button "bg", its name, price and count. A touch on the
// button of a cell on sale calls the buy callback with the cell at position 1.
class ShopGoodsCell : public CCBICellBase {
public:
    static constexpr int kPictureTag = 21;
    static constexpr int kBadgeTag = 22;
    static constexpr int kMarkTag = 23;

    explicit ShopGoodsCell(modeshop::ShopKind kind) : table_(modeshop::shopTableOf(kind)) {}

    void init(const modeshop::ShopOffer& offer, Callback buy);
    // Fills the cell with another offer (the picture's frame changes in place).
    void setGoodsData(const modeshop::ShopOffer& offer);
    // true: on sale; anything else: the sold-out look.
    void setTouchEnabled(bool onSale) override;
    void onClick(const Args& args = {});

    const modeshop::ShopOffer& getOffer() const { return offer_; }
    bool isOnSale() const { return onSale_; }
    const Ref<Sprite>& getPicture() const { return picture_; }
    const Ref<ControlButton>& getButton() const { return bg; }
    // The sold-out mark, wherever the shop places it; null when none.
    Ref<Node> getSoldOutMark() const;

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override {
        CCBICellBase::dropCallbacks();
        buy_ = Callback();
    }

private:
    const modeshop::ShopTable& table_;
    modeshop::ShopOffer offer_;
    Callback buy_;
    bool onSale_ = true;
    Ref<ControlButton> bg;
    Ref<Label> name;
    Ref<Label> cost;
    Ref<Label> count;
    Ref<Sprite> picture_;
};

class ArenaGoodsCell : public ShopGoodsCell {
public:
    ArenaGoodsCell() : ShopGoodsCell(modeshop::ShopKind::Prestige) {}
    static Ref<ArenaGoodsCell> create() { return makeScreen<ArenaGoodsCell>(); }
    const char* kind() const override { return "ArenaGoodsCell"; }
};
class BronzeGoodsCell : public ShopGoodsCell {
public:
    BronzeGoodsCell() : ShopGoodsCell(modeshop::ShopKind::DragonScale) {}
    static Ref<BronzeGoodsCell> create() { return makeScreen<BronzeGoodsCell>(); }
    const char* kind() const override { return "BronzeGoodsCell"; }
};
class WudouGoodsCell : public ShopGoodsCell {
public:
    WudouGoodsCell() : ShopGoodsCell(modeshop::ShopKind::Contest) {}
    static Ref<WudouGoodsCell> create() { return makeScreen<WudouGoodsCell>(); }
    const char* kind() const override { return "WudouGoodsCell"; }
};
Ref<ShopGoodsCell> makeGoodsCell(modeshop::ShopKind kind);

// One offer in full: picture, name, price, count, the number in the bag and the description.
// OK calls the click callback with the offer's flag, then the dialog closes; so does its close
// button, without a call. A touch outside the middle half of "contentNode" closes it too.
class ShopBuyDialog : public CCBIContentDialogBase {
public:
    explicit ShopBuyDialog(modeshop::ShopKind kind) : table_(modeshop::shopTableOf(kind)) {}

    void init(const modeshop::ShopOffer& offer);
    void setClickCallBack(Callback callback) { click_ = std::move(callback); }
    void onSure(const Args& args = {});
    void onExit(const Args& args = {});

    const modeshop::ShopOffer& getOffer() const { return offer_; }
    const Ref<Label>& getDescription() const { return description_; }

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    const modeshop::ShopTable& table_;
    modeshop::ShopOffer offer_;
    Callback click_;
    Ref<Node> contentNode;
    Ref<Node> goodsPicBg;
    Ref<Label> name;
    Ref<Label> own;
    Ref<Label> count;
    Ref<Label> cost;
    Ref<Label> description_;
};

class ArenaBuyDialog : public ShopBuyDialog {
public:
    ArenaBuyDialog() : ShopBuyDialog(modeshop::ShopKind::Prestige) {}
    static Ref<ArenaBuyDialog> create() { return makeScreen<ArenaBuyDialog>(); }
    const char* kind() const override { return "ArenaBuyDialog"; }
};
class BronzeBuyDialog : public ShopBuyDialog {
public:
    BronzeBuyDialog() : ShopBuyDialog(modeshop::ShopKind::DragonScale) {}
    static Ref<BronzeBuyDialog> create() { return makeScreen<BronzeBuyDialog>(); }
    const char* kind() const override { return "BronzeBuyDialog"; }
};
class WudouBuyDialog : public ShopBuyDialog {
public:
    WudouBuyDialog() : ShopBuyDialog(modeshop::ShopKind::Contest) {}
    static Ref<WudouBuyDialog> create() { return makeScreen<WudouBuyDialog>(); }
    const char* kind() const override { return "WudouBuyDialog"; }
};
Ref<ShopBuyDialog> makeBuyDialog(modeshop::ShopKind kind);

// The refresh's cost in "cost"; OK runs the refresh, then the confirmation closes.
class ShopRefreshConfirm : public ArenaConfirmDialog {
public:
    explicit ShopRefreshConfirm(modeshop::ShopKind kind) : table_(modeshop::shopTableOf(kind)) {}
    void init(int cost, Callback refresh);

protected:
    const char* layoutFile() const override { return table_.confirmLayout; }
    const char* priceMember() const override { return "cost"; }

private:
    const modeshop::ShopTable& table_;
};

class ArenaReflushDialog : public ShopRefreshConfirm {
public:
    ArenaReflushDialog() : ShopRefreshConfirm(modeshop::ShopKind::Prestige) {}
    static Ref<ArenaReflushDialog> create() { return makeScreen<ArenaReflushDialog>(); }
    const char* kind() const override { return "ArenaReflushDialog"; }
};
class BronzeShopRefleshDialog : public ShopRefreshConfirm {
public:
    BronzeShopRefleshDialog() : ShopRefreshConfirm(modeshop::ShopKind::DragonScale) {}
    static Ref<BronzeShopRefleshDialog> create() { return makeScreen<BronzeShopRefleshDialog>(); }
    const char* kind() const override { return "BronzeShopRefleshDialog"; }
};
class WudouShopRefleshDialog : public ShopRefreshConfirm {
public:
    WudouShopRefleshDialog() : ShopRefreshConfirm(modeshop::ShopKind::Contest) {}
    static Ref<WudouShopRefleshDialog> create() { return makeScreen<WudouShopRefleshDialog>(); }
    const char* kind() const override { return "WudouShopRefleshDialog"; }
};
Ref<ShopRefreshConfirm> makeRefreshConfirm(modeshop::ShopKind kind);

// The arena's spare confirmations: OK does nothing, cancel closes.
class ArenaSpareConfirm : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc_chongzhi.ccbi";
    void init() { CCBReaderLoad(kLayout); }
    void onSure(const Args& args = {});
    void onCancle(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
};
class ReflushShopDialog : public ArenaSpareConfirm {
public:
    static Ref<ReflushShopDialog> create() { return makeScreen<ReflushShopDialog>(); }
    const char* kind() const override { return "ReflushShopDialog"; }
};
class ResetDialog : public ArenaSpareConfirm {
public:
    static Ref<ResetDialog> create() { return makeScreen<ResetDialog>(); }
    const char* kind() const override { return "ResetDialog"; }
};

}  // namespace vek
