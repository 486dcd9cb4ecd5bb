#pragma once
// The mode shop: a grid of the server's offers in the goods area "BG", the player's amount of
// the shop's currency in "cost", the next renewal in "time", a refresh behind a cost
// confirmation and a buy dialog per offer. One implementation over the three screen bases the
// shops stand on; what differs between the shops is read from their row of ShopTable.
//
// The cells follow the latest list: cell n shows offer n, cells are added or removed when a
// list holds more or fewer offers. A list that replaces the offers closes an open buy dialog
// (its offer is a position in the old list). A placeholder cell stands out of sight in the
// goods area and never joins the cells.

#include <memory>
#include <vector>

#include "arena/HeldContentDialog.h"
#include "arena/ModeShopRules.h"
#include "arena/ModeShopWidgets.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

template <class Base>
class ModeShop : public Base {
public:
    explicit ModeShop(modeshop::ShopKind kind)
        : table_(modeshop::shopTableOf(kind)), list_(std::make_shared<modeshop::ShopList>()) {}

    // Builds or refills the cells from the list and shows the amount.
    void loadShopLayer();
    // The refresh button: the cost confirmation with `reflush` as its OK.
    void onReflush(const Args& args = {});
    void reflush(const Args& args = {});
    virtual void listenReflush(const Args& args) = 0;
    // A cell's touch: the buy dialog of `offer`.
    void popupBuyDialog(const modeshop::ShopOffer& offer);
    // The buy dialog's OK: the offer's flag at position 1.
    void requestBuy(const Args& args);
    void listenBuyMsg(const Args& args);
    // The close button.
    virtual void onExit(const Args& args = {}) = 0;

    const modeshop::ShopTable& getTable() const { return table_; }
    const modeshop::ShopList& getList() const { return *list_; }
    const std::vector<Ref<ShopGoodsCell>>& getCells() const { return cells_; }
    size_t getCurBuyFlag() const { return curBuyFlag_; }
    const Ref<ShopGoodsCell>& getPlaceholder() const { return placeholder_; }
    // The buy dialog opened last, while it stands.
    Ref<ShopBuyDialog> getBuyDialog() const { return buyDialog_.lock(); }
    const Ref<Label>& getTimeLabel() const { return time_; }
    const Ref<Label>& getCostLabel() const { return cost_; }

protected:
    void bindings(LayoutBindings& b) override;
    // Loads the layout, adds the placeholder and gives the content rectangle.
    void buildShop();
    void setRenewalLabel();
    // Takes a new list of offers: an open buy dialog closes and no offer is marked for buying.
    void replaceOffers();
    void send(int cmd, void (ModeShop::*reply)(const Args&));
    void onCellBuy(const Args& args);
    virtual void afterFailedBuy() {}

    const modeshop::ShopTable& table_;
    std::shared_ptr<modeshop::ShopList> list_;

private:
    std::vector<Ref<ShopGoodsCell>> cells_;
    Ref<ShopGoodsCell> placeholder_;
    size_t curBuyFlag_ = 0;
    WeakRef<ShopBuyDialog> buyDialog_;
    Ref<Node> mainBg;
    Ref<Node> BG;
    Ref<Label> time_;
    Ref<Label> cost_;
};

// A shop that asks for its own list as it opens: the dragon-scale and contest shops.
template <class Base>
class SelfListedShop : public ModeShop<Base> {
public:
    using ModeShop<Base>::ModeShop;

    // Builds the shop with no offers and sends the list command.
    void init();
    void requestMsg(int cmd, void (SelfListedShop::*handler)(const Args&));
    // A list or refresh reply (at position 2) read into the list, then the cells.
    void initLayerData(const Args& args);
    void listenReflush(const Args& args) override;
};

extern template class ModeShop<HeldContentDialog>;
extern template class ModeShop<CCBIDialogBase>;
extern template class ModeShop<CCBIContentDialogBase>;
extern template class SelfListedShop<CCBIDialogBase>;
extern template class SelfListedShop<CCBIContentDialogBase>;

// The arena's prestige shop. It works on the arena screen's cached list itself, so buys stay in
// that cache; its list and refresh replies go to the arena screen's list handler, which
// rebuilds it. Its close (or a touch outside) takes it off the screen whole: the arena screen
// holds it and shows it again.
class ShopLayer : public ModeShop<HeldContentDialog> {
public:
    // Its list command is the arena screen's SHOP_LIST.
    static constexpr int REFLUSH_ID = 477;
    static constexpr int BUY_ID = 478;

    ShopLayer() : ModeShop(modeshop::ShopKind::Prestige) {}
    static Ref<ShopLayer> create() { return makeScreen<ShopLayer>(); }
    const char* kind() const override { return "ShopLayer"; }

    void init(std::shared_ptr<modeshop::ShopList> list, Callback listHandler);
    // What runs after a refused buy.
    void setFreeRelushFuc(Callback callback) { freeRefresh_ = std::move(callback); }
    // Takes `list` and builds the cells and both labels again.
    void reflushLayer(std::shared_ptr<modeshop::ShopList> list);
    // Hands the reply on to the list handler as it came (at position 2).
    void listenReflush(const Args& args) override;
    void onExit(const Args& args = {}) override;

protected:
    void afterFailedBuy() override { freeRefresh_(); }
    void dropCallbacks() override;

private:
    Callback listHandler_;
    Callback freeRefresh_;
};

}  // namespace vek
