/*
 * Runs the chat panel: it takes received messages from VekMgr's queue, files them as rows in one
 * scroll view per ChatView, and sends what the player types. The timer calls update, which passes
 * a message to the hub's ticker and to fileMessage, and appendRow builds the row. shown_ names the
 * visible view and decides which rows a tap on a sender is looked up in; receiver_ holds the
 * private partner that onSend uses. init must build the views before it opens one or starts the
 * timer.
 */
#include "chat/ChatLayer.h"

#include "chat/ChatSmileLayer.h"
#include "core/Pack.h"
#include "core/RequestRoad.h"
#include "core/host/SmileLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemImage.h"
#include "host/engine/MenuItemLabel.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"
#include "hub/HubLayoutRules.h"
#include "hub/HubSettings.h"
#include "hub/MainUILayer.h"

namespace vek {

namespace {

constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kWhite{255, 255, 255};
constexpr double kSmileLift = 50;

}  // namespace

Ref<ChatLayer> ChatLayer::create() { return makeScreen<ChatLayer>(); }

void ChatLayer::bindings(LayoutBindings& b) {
    b.member("btnSmile", btnSmile);
    b.member("inputStr", inputStr);
    b.member("btnBgSp", btnBgSp);
    b.member("viewNd", viewNd);
    b.member("btnChatTap", btnChatTap);
    b.handler("onClose", &ChatLayer::onClose);
    b.handler("onSend", &ChatLayer::onSend);
    b.handler("onSmile", &ChatLayer::onSmile);
    b.handler("onChatTap", &ChatLayer::onChatTap);
}

// ---------------------------------------------------------------------------------------------
// Building

void ChatLayer::init() {
    CCBReaderLoad(kLayout);
    channel_ = chat_world;
    counters_ = {};
    receiver_.clear();
    buildViews();
    // Messages received before the panel existed are dropped.
    shareVekMgr().cleanChatValues();
    openWorld();
    timer_ = scheduleUpdate(register_(this, &ChatLayer::update));
    registerScriptHandler(register_(this, &ChatLayer::sceneEventHandler));
}

void ChatLayer::buildViews() {
    // One row is loaded just to measure its height, which later places the rows. If the layout
    // fails to load, rowHeight_ keeps the value it had.
    if (Ref<Node> rowLook = UtilTools::loadCCBIFromFile(kRowLayout)) rowHeight_ = rowLook->getContentSize().height;
    const Size viewSize = viewNd ? viewNd->getContentSize() : Size{};
    switcher_ = Node::create();
    switcher_->setPosition(0, 0);
    for (size_t i = 0; i < views_.size(); ++i) {
        Ref<ScrollView> view = ScrollView::create(viewSize);
        view->setDirection(ScrollDirection::Vertical);
        view->setContentSize(viewSize);
        view->setPosition(0, 0);
        Ref<Node> holder = Node::create();
        // The holder starts at the top edge of the view and carries the rows. appendRow later
        // moves this one node instead of moving each row.
        holder->setPosition(0, viewSize.height);
        view->addChild(holder);
        view->setVisible(i == index(ChatView::World));
        switcher_->addChild(view);
        views_[i] = view;
        holders_[i] = holder;
    }
    if (viewNd) {
        viewNd->addChild(switcher_);
    } else {
        addChild(switcher_);
    }
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ChatLayer::popChatLayer() {
    open_ = true;
    // Stops a closing move that is still running, so that two moves do not pull the panel to
    // different places. onClose does the same for an opening move.
    stopAllActions();
    runAction(MoveTo::create(kMoveTime, kOpenAt));
}

void ChatLayer::onClose(const Args&) {
    open_ = false;
    stopAllActions();
    runAction(MoveTo::create(kMoveTime, kParkedAt));
    if (closeSelector_) {
        // One shot: forgotten before it runs, so a selector that sets another keeps it.
        std::function<void()> selector = std::move(closeSelector_);
        // A moved-from std::function may still hold something, so it is emptied explicitly. This
        // has to come before the call, or a selector set during the call would be wiped.
        closeSelector_ = nullptr;
        selector();
        return;
    }
    // Without a selector the hub's chat strip is moved back into view. A selector replaces this
    // step, as the branch above returns first.
    auto* hub = dynamic_cast<MainUILayer*>(getParent());
    if (hub && hub->mChatBg) {
        hub->mChatBg->stopAllActions();
        hub->mChatBg->runAction(MoveTo::create(kChatStripTime, kChatStripShown));
    }
}

bool ChatLayer::onTouchBegan(const Touch&) { return true; }

void ChatLayer::privateByName(const std::string& fullName) {
    // The receiver is what onSend hands to sendRecord. The hint is set as the shown string, while
    // onSend reads the real one.
    receiver_ = fullName;
    if (inputStr) inputStr->setShownString(privateHint(fullName));
    openPrivate();
}

// ---------------------------------------------------------------------------------------------
// Channel button and views

void ChatLayer::showView(ChatView view, const char* buttonFrame) {
    if (auto* button = dynamic_cast<MenuItemImage*>(btnChatTap.get())) {
        // The same frame goes to all three states, so the button keeps showing the current channel
        // while it is pressed or disabled.
        button->setNormalFrame(buttonFrame);
        button->setSelectedFrame(buttonFrame);
        button->setDisabledFrame(buttonFrame);
    }
    // Has to change together with the visibility below: row numbers repeat between views, and
    // menuCallbackName uses shown_ to choose whose rows to search.
    shown_ = view;
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i]) views_[i]->setVisible(i == index(view));
    }
    setPinDao(channelOfView(view));
}

void ChatLayer::openWorld() { showView(ChatView::World, "btn_chat_1.png"); }

void ChatLayer::openGroup() { showView(ChatView::Faction, "btn_chat_2.png"); }

void ChatLayer::openPrivate() { showView(ChatView::Private, "btn_chat_3.png"); }

void ChatLayer::onChatTap(const Args&) {
    // Any answer other than Faction opens the world view, so a tap on this button does not lead to
    // the private one.
    if (viewAfterChannelTap(shown_) == ChatView::Faction) {
        openGroup();
    } else {
        openWorld();
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void ChatLayer::update(const Args&) {
    VekMgr& mgr = shareVekMgr();
    // One message is taken per call, so five waiting messages need five ticks. This spreads the
    // cost of building rows over a burst.
    if (mgr.isChatValueEmpty()) return;
    Value message = mgr.popChatFront();
    const ChatMessage read = readChatMessage(message);
    // The ticker gets every message, whatever its channel, with its texts bounded as the
    // rows'; the panel is the hub's child.
    if (auto* hub = dynamic_cast<MainUILayer*>(getParent())) {
        if (message.isObject()) {
            // A text is replaced just where the message already had a string, so no key is added
            // and a value of another type stays as it came.
            if (message["s"].isString()) message.set("s", read.sender);
            if (message["r"].isString()) message.set("r", read.receiver);
            if (message["c"].isString()) message.set("c", read.content);
        }
        hub->addOneMsg(message);
    }
    fileMessage(read);
}

void ChatLayer::fileMessage(const ChatMessage& message) {
    // One message can go into several views, each with its own numbering. The counter is passed by
    // value before appendRow raises it, so a view's first row after init is 0 and its third is 2.
    for (const ChatView view : viewsOfChannel(message.channel)) appendRow(message, view, counters_[index(view)]);
}

void ChatLayer::addOneMsg(ValueRef message, int view, int number) {
    // The range is checked before the cast, because the view becomes an index into the arrays of
    // holders, rows and counters.
    if (view < 0 || view >= kChatViewCount) return;
    appendRow(readChatMessage(message), static_cast<ChatView>(view), number);
}

void ChatLayer::appendRow(const ChatMessage& message, ChatView view, int number) {
    const size_t at = index(view);
    if (!holders_[at]) return;  // before init
    Ref<Node> row = UtilTools::loadCCBIFromFile(kRowLayout);
    // A row whose layout fails to load becomes an empty node. It is still numbered and filed, and
    // the sender then uses the default place and font size set below.
    if (!row) row = Node::create();
    VekMgr& mgr = shareVekMgr();
    const RowSender sender = rowSenderOf(message, mgr.getPlayerName(), mgr.getStringFromKey("system_message"));
    const std::string& font = rt().get<HubSettings>().labelFont;

    // The layout's label keeps the plain sender text, hidden; a tappable item shows the text.
    Point senderAt{0, row->getContentSize().height / 2};
    double fontSize = kContentFontSize;
    if (auto* plain = dynamic_cast<Label*>(row->getChildByTag(kRowSenderTag).get())) {
        plain->setString(sender.plain);
        plain->setVisible(false);
        senderAt = plain->getPosition();
        fontSize = plain->getFontSize();
    }
    Ref<Label> shown = Label::create(sender.shown, font, fontSize);
    shown->setColor(sender.red ? kRed : kWhite);
    Ref<MenuItemLabel> item = MenuItemLabel::create(shown, register_(this, &ChatLayer::menuCallbackName));
    // The tag carries the row's number, by which menuCallbackName finds the row again.
    item->setTag(number);
    item->setAnchorPoint({0, 0.5});
    item->setPosition(0, 0);
    Ref<Menu> menu = Menu::create({item});
    menu->setPosition(senderAt);
    row->addChild(menu);

    Ref<SmileLabel> content = SmileLabel::create(":" + message.content, font, kContentFontSize, kRed);
    content->setAnchorPoint({0, 0.5});
    // The content starts where the sender's text ends: with the sender at x 10 and 80 wide, it
    // begins at 90 plus the gap.
    content->setPosition(senderAt.x + item->getContentSize().width + kContentGap, senderAt.y);
    row->addChild(content);

    const std::string badge = rowBadgeFrame(message.channel);
    // With no badge frame for the channel, the sprite keeps the one from the layout.
    if (auto* sprite = dynamic_cast<Sprite*>(row->getChildByTag(kRowBadgeTag).get()); sprite && !badge.empty()) {
        sprite->setDisplayFrame(badge);
    }

    // Goes up by one whatever number the row was given, so a number passed to addOneMsg does not
    // move the count that fileMessage continues from.
    counters_[at] += 1;
    row->setPosition(0, rowOffset(number, rowHeight_));
    holders_[at]->addChild(row, 0, number);
    rows_[at].push_back(Row{number, message.channel, sender.plain, row});
    // Without an answer the holder and the content size stay as they are.
    if (const std::optional<HolderPlace> place = holderPlaceAfter(number, rowHeight_, views_[at]->getViewSize().height)) {
        holders_[at]->setPositionY(place->holderY);
        views_[at]->setContentSize(Size{views_[at]->getViewSize().width, place->contentHeight});
    }
    if (const std::optional<int> drop = rowToDrop(number)) {
        std::deque<Row>& rows = rows_[at];
        // The row is searched by number rather than taken from the front, since addOneMsg lets its
        // caller choose numbers. Erasing invalidates the iterator, so the loop must end there.
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (it->number != *drop) continue;
            it->node->removeFromParentAndCleanup(true);
            rows.erase(it);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Taps on senders

void ChatLayer::menuCallbackName(const Args& args) {
    if (shown_ == ChatView::Private) return;
    // A missing argument reads -1, which matches no row numbered by fileMessage. A row that has
    // been dropped is not found either, and the tap then does nothing.
    const int number = args.integer(1, -1);
    for (const Row& row : rows_[index(shown_)]) {
        if (row.number != number) continue;
        const std::optional<std::string> receiver =
            receiverOfTap(shown_, row.channel, row.plainSender, shareVekMgr().getPlayerNameUTF8());
        if (receiver) privateByName(*receiver);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Sending and smileys

void ChatLayer::onSend(const Args&) {
    const std::string typed = inputStr ? inputStr->getRealString() : std::string();
    const std::optional<Value> record = sendRecord(typed, channel_, shareVekMgr().getPlayerName(), receiver_);
    // Without a record the player gets a notice and the input is left as it was. It is cleared
    // only after a message has been sent.
    if (!record) {
        Toast1::createFromCCBI()->addWithStringAndFade(shareVekMgr().getStringFromKey("please_not_input_null"));
        return;
    }
    sendMsgFromQulToQul(*record);
    inputStr->setRealString("");
}

void ChatLayer::onSmile(const Args&) {
    Ref<ChatSmileLayer> picker = ChatSmileLayer::create();
    picker->init(inputStr);
    Point at{0, 0};
    if (btnSmile && btnSmile->getParent()) {
        // The button's position is in its parent's space, so it goes through world space into the
        // panel's. A result of (300, 40) puts the picker at (300, 90); without a button it opens
        // at (0, 50).
        at = convertToNodeSpace(btnSmile->getParent()->convertToWorldSpace(btnSmile->getPosition()));
    }
    picker->setPosition(at.x, at.y + kSmileLift);
    addChild(picker, 10);
    picker->setScale(0);
    picker->runAction(ScaleTo::create(ChatSmileLayer::kScaleTime, 1));
}

// ---------------------------------------------------------------------------------------------
// Lifetime

void ChatLayer::stopFrameTimer() {
    // Zero stands for no timer, which makes repeated calls harmless. That matters because
    // removeSelf, the exit event and onExit all come here, and one removal can pass through more
    // than one of them.
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
}

void ChatLayer::removeSelf() {
    stopFrameTimer();
    removeFromParentAndCleanup(true);
}

void ChatLayer::sceneEventHandler(const Args& args) {
    if (args.value(1)["name"].asString() == "exit") stopFrameTimer();
}

void ChatLayer::onExit() {
    stopFrameTimer();
    CCBIContentDialogBase::onExit();
}

}  // namespace vek
