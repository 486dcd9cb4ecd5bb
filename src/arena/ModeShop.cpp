/*
 * Runs a shop from its layout to the server and back. buildShop loads the layout, a list reply
 * replaces the offers, and loadShopLayer matches the cells to them; a touched cell opens the buy
 * dialog, whose OK sends the buy, and the reply updates one offer, its cell and the amount. Offers
 * and cells share one index, and curBuyFlag_ is that index plus one, with 0 for none. Self-listed
 * shops fetch and read their own list, while ShopLayer is given one and passes refresh replies to
 * its owner's handler.
 */
#include "arena/ModeShop.h"

#include <type_traits>

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/ui/ContentDialogLayer.h"
#include "host/ui/Toast1.h"

namespace vek {

using modeshop::ShopKind;
using modeshop::ShopList;
using modeshop::ShopOffer;

namespace {

// The server's text is converted from GB2312 before it is shown; an empty text raises no toast.
void toastDesp(ValueRef reply) {
    const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

}  // namespace

template <class Base>
void ModeShop<Base>::bindings(LayoutBindings& b) {
    Base::bindings(b);
    b.member("mainBg", mainBg);
    b.member("BG", BG);
    b.member("time", time_);
    b.member("cost", cost_);
    b.handler("onReflush", &ModeShop::onReflush);
    b.handler("onExit", &ModeShop::onExit);
}

template <class Base>
void ModeShop<Base>::send(int cmd, void (ModeShop::*reply)(const Args&)) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, register_(this, reply));
}

template <class Base>
void ModeShop<Base>::buildShop() {
    // The layout must load first: it binds BG and mainBg, which the lines below use. Without BG,
    // the cells go straight onto the shop itself.
    this->CCBReaderLoad(table_.shopLayout);
    Node& area = BG ? *BG : static_cast<Node&>(*this);
    placeholder_ = BronzeGoodsCell::create();
    placeholder_->init(ShopOffer{0, modeshop::kPlaceholderGoods, modeshop::kPlaceholderPrice,
                                 modeshop::kPlaceholderCount, 0, 0},
                       Callback());
    placeholder_->setTouchEnabled(false);
    placeholder_->setPosition(modeshop::kPlaceholderPosition);
    area.addChild(placeholder_);
    // Only bases derived from ContentDialogLayer get a content rectangle, so this part is compiled
    // out for the others. The inset is taken from both sides: a 600 by 400 box with inset 20 by 30
    // leaves 560 by 340.
    if constexpr (std::is_base_of_v<ContentDialogLayer, Base>) {
        if (mainBg && table_.contentInset) {
            const Rect box = mainBg->worldBoundingBox();
            const Size inset = *table_.contentInset;
            this->setAllowSize(box.minX() + inset.width, box.minY() + inset.height, box.size.width - 2 * inset.width,
                               box.size.height - 2 * inset.height);
        }
    }
}

template <class Base>
void ModeShop<Base>::setRenewalLabel() {
    if (time_) time_->setString(modeshop::renewalText(deviceLocalHour()));
}

template <class Base>
void ModeShop<Base>::replaceOffers() {
    // With the position at 0, a buy reply that comes in after the offers were replaced marks
    // nothing in the new list; it can still update the amount.
    curBuyFlag_ = 0;
    if (Ref<ShopBuyDialog> dialog = buyDialog_.lock()) dialog->removeFromParentAndCleanup(true);
    buyDialog_.reset();
}

template <class Base>
void ModeShop<Base>::loadShopLayer() {
    const std::vector<ShopOffer>& offers = list_->offers;
    // After this clearing, the loop below makes every cell anew. Without it cells are reused:
    // going from eight cells to six offers removes the last two and refills the first six.
    if (table_.rebuildsCells) {
        for (const Ref<ShopGoodsCell>& cell : cells_) cell->removeFromParentAndCleanup(true);
        cells_.clear();
    }
    while (cells_.size() > offers.size()) {
        cells_.back()->removeFromParentAndCleanup(true);
        cells_.pop_back();
    }
    Node& area = BG ? *BG : static_cast<Node&>(*this);
    for (size_t i = 0; i < offers.size(); ++i) {
        if (i < cells_.size()) {
            cells_[i]->setGoodsData(offers[i]);
        } else {
            Ref<ShopGoodsCell> cell = makeGoodsCell(table_.kind);
            cell->init(offers[i], register_(this, &ModeShop::onCellBuy));
            // Only a new cell is placed, since its position depends on its index and a reused cell
            // keeps its index.
            cell->setPosition(modeshop::gridPosition(i, area.getContentSize()));
            area.addChild(cell);
            cells_.push_back(cell);
        }
        // Set for reused cells too: one that was sold out must take touches again when its new
        // offer is on sale, and the reverse.
        cells_[i]->setTouchEnabled(offers[i].b == 0);
    }
    if (table_.labelAtEveryBuild) setRenewalLabel();
    if (cost_) cost_->setString(std::to_string(list_->amount));
}

template <class Base>
void ModeShop<Base>::onReflush(const Args&) {
    Ref<ShopRefreshConfirm> confirm = makeRefreshConfirm(table_.kind);
    confirm->init(list_->refresh, register_(this, &ModeShop::reflush));
    this->addChild(confirm);
}

template <class Base>
void ModeShop<Base>::reflush(const Args&) {
    send(table_.refreshCmd, &ModeShop::listenReflush);
}

template <class Base>
void ModeShop<Base>::onCellBuy(const Args& args) {
    if (Ref<ShopGoodsCell> cell = args.as<ShopGoodsCell>(1)) popupBuyDialog(cell->getOffer());
}

template <class Base>
void ModeShop<Base>::popupBuyDialog(const ShopOffer& offer) {
    Ref<ShopBuyDialog> dialog = makeBuyDialog(table_.kind);
    dialog->init(offer);
    dialog->setClickCallBack(register_(this, &ModeShop::requestBuy));
    this->addChild(dialog);
    // The shop's child list holds the dialog; the weak reference lets replaceOffers find it while
    // it exists and get nothing once it is gone.
    buyDialog_ = dialog;
    // The flag is the offer's place in the reply, which can differ from its place in the offers
    // when reply elements were skipped, so it is looked up rather than used as an index.
    curBuyFlag_ = modeshop::positionOfFlag(list_->offers, offer.flag);
}

template <class Base>
void ModeShop<Base>::requestBuy(const Args& args) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", table_.buyCmd);
    VekMgr::addJsonInt(request, "pid", args.integer(1));
    shareVekMgr().sendMsgFromQul(request, register_(this, &ModeShop::listenBuyMsg));
}

template <class Base>
void ModeShop<Base>::listenBuyMsg(const Args& args) {
    const ValueRef reply = args.value(2);
    toastDesp(reply);
    // A refused buy leaves offer, cell and amount alone. The hook does nothing unless a shop
    // overrides it, as ShopLayer does.
    if (modeshop::resultOf(reply) != 0) {
        if (table_.requestsListAfterFailedBuy) afterFailedBuy();
        return;
    }
    // The position is 1-based, hence the -1 below: position 3 is offers[2] and cells_[2]. The
    // lower bound also keeps 0 from wrapping round as an unsigned index.
    if (curBuyFlag_ >= 1 && curBuyFlag_ <= list_->offers.size()) {
        ShopOffer& offer = list_->offers[curBuyFlag_ - 1];
        // The offer in the list is changed as well as the cell, so a later rebuild from the same
        // list still shows it sold out.
        offer.b = 1;
        offer.c = 0;
        if (curBuyFlag_ <= cells_.size()) {
            cells_[curBuyFlag_ - 1]->setGoodsData(offer);
            cells_[curBuyFlag_ - 1]->setTouchEnabled(false);
        }
    }
    // A reply without the currency key keeps the amount already shown.
    list_->amount = modeshop::amountOf(reply, table_).value_or(list_->amount);
    if (cost_) cost_->setString(std::to_string(list_->amount));
}

// ---------------------------------------------------------------------------------------------
// The shops that ask for their own list

template <class Base>
void SelfListedShop<Base>::init() {
    // The layout comes before the label, which it binds. The list is emptied before the request
    // goes out, so the shop stands without offers until the reply arrives.
    this->buildShop();
    *this->list_ = ShopList{};
    // In a shop whose table has labelAtEveryBuild off, this is the one time the label is set.
    this->setRenewalLabel();
    requestMsg(this->table_.listCmd, &SelfListedShop::initLayerData);
}

template <class Base>
void SelfListedShop<Base>::requestMsg(int cmd, void (SelfListedShop::*handler)(const Args&)) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, register_(this, handler));
}

template <class Base>
void SelfListedShop<Base>::initLayerData(const Args& args) {
    const ValueRef reply = args.value(2);
    // A refused list leaves the offers: before the first list there are none.
    const int result = modeshop::resultOf(reply);
    if (result != 0) {
        // A reply with no "result" reads as 1, so it also raises the toast where the table allows
        // it.
        if (result == 1 && this->table_.toastsRefusedListAtOne) toastDesp(reply);
        return;
    }
    // The open dialog and marked position refer to the old offers, so they go before the list is
    // overwritten. The old amount is passed on as the fallback for a reply that lacks one.
    this->replaceOffers();
    *this->list_ = modeshop::shopListOf(reply, this->table_, this->list_->amount);
    this->loadShopLayer();
}

template <class Base>
void SelfListedShop<Base>::listenReflush(const Args& args) {
    const ValueRef reply = args.value(2);
    const int result = modeshop::resultOf(reply);
    if (result == 0) {
        // A granted refresh carries a whole new list, so it takes the same path as a list reply.
        initLayerData(args);
    } else if (this->table_.toastsRefusedRefresh || (result == 1 && this->table_.toastsRefusedListAtOne)) {
        toastDesp(reply);
    }
}

// The template bodies live in this file, so a shop on another base needs its instantiation here
// and a matching extern declaration in the header.
template class ModeShop<HeldContentDialog>;
template class ModeShop<CCBIDialogBase>;
template class ModeShop<CCBIContentDialogBase>;
template class SelfListedShop<CCBIDialogBase>;
template class SelfListedShop<CCBIContentDialogBase>;

// ---------------------------------------------------------------------------------------------
// The prestige shop

void ShopLayer::init(std::shared_ptr<ShopList> list, Callback listHandler) {
    listHandler_ = std::move(listHandler);
    // The layout must be loaded before the cells are built, or they would find no BG to stand in
    // and no labels to fill.
    buildShop();
    reflushLayer(std::move(list));
}

void ShopLayer::reflushLayer(std::shared_ptr<ShopList> list) {
    // A null list keeps the present one, so the call then just rebuilds the cells from it.
    // Otherwise the pointer is shared with the caller, not the contents copied.
    if (list) list_ = std::move(list);
    replaceOffers();
    loadShopLayer();
}

void ShopLayer::listenReflush(const Args& args) {
    // The local copy keeps the callback alive if the handler clears or replaces listHandler_ while
    // it runs.
    const Callback handler = listHandler_;
    handler.invoke(args);
}

void ShopLayer::onExit(const Args&) { hide(); }

void ShopLayer::dropCallbacks() {
    ModeShop::dropCallbacks();
    // Empty callbacks replace both, releasing whatever they held on to.
    listHandler_ = Callback();
    freeRefresh_ = Callback();
}

}  // namespace vek
