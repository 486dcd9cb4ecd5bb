#pragma once
// The chat panel: world, faction and private views that fill with the messages the host's
// chat queue holds, the input line, the channel button, the smiley picker and the send button.
// One panel stands for the life of the hub, as the hub's child, parked at (-960, 0) until the
// hub's chat button (or a social screen) slides it in. A frame timer takes one message per
// frame from the queue, hands it to the hub's ticker and files it into its views; the panel
// never writes rows for what it sends (command 80, sent without a handler).
//
// Entry points for other screens: privateByName (the receiver and the private view),
// popChatLayer and setCloseSelector (a one-shot function the next close calls instead of
// bringing the hub's chat strip back).

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "chat/ChatRules.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/host/InputLabel.h"
#include "host/engine/ScrollView.h"

namespace vek {

class ChatLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "chat/b_chat.ccbi";
    static constexpr const char* kRowLayout = "chat/b_msg.ccbi";
    static constexpr int kRowSenderTag = 1;
    static constexpr int kRowBadgeTag = 3;
    static constexpr int kContentFontSize = 24;
    static constexpr double kContentGap = 4;
    static constexpr double kMoveTime = 0.1;
    static constexpr Point kOpenAt{0, 0};
    static constexpr Point kParkedAt{-960, 0};

    // A row as the panel keeps it: its channel, its number in its view and the sender text
    // the layout's label keeps.
    struct Row {
        int number = 0;
        int channel = 0;
        std::string plainSender;
        Ref<Node> node;
    };

    static Ref<ChatLayer> create();
    const char* kind() const override { return "ChatLayer"; }

    void init();
    void popChatLayer();
    void onClose(const Args& args = {});
    // fullName: the partner's full name in UTF-8.
    void privateByName(const std::string& fullName);
    void setCloseSelector(std::function<void()> selector) { closeSelector_ = std::move(selector); }
    void onSend(const Args& args = {});
    void onSmile(const Args& args = {});
    void onChatTap(const Args& args = {});
    void openWorld();
    void openGroup();
    void openPrivate();
    void setPinDao(int channel) { channel_ = channel; }
    int getPinDao() const { return channel_; }
    // Appends one row for `message` to view `view` (0 world, 1 faction, 2 private) as row
    // `number`, that view's counter before the row.
    void addOneMsg(ValueRef message, int view, int number);
    // The frame timer: files at most one message of the host's queue.
    void update(const Args& args = {});
    // A tap on a sender text; args[1] is the row number.
    void menuCallbackName(const Args& args);
    void removeSelf();
    void sceneEventHandler(const Args& args);
    void onExit() override;

    // Touches reach the panel only while it is open; it keeps them from what lies below and
    // never closes on them (its close button does).
    bool takesTouches() const override { return open_ && CCBIContentDialogBase::takesTouches(); }
    bool onTouchBegan(const Touch& touch) override;

    // State others read.
    bool isOpen() const { return open_; }
    ChatView shownView() const { return shown_; }
    const std::string& receiver() const { return receiver_; }
    int counterOf(ChatView view) const { return counters_[index(view)]; }
    const std::deque<Row>& rowsOf(ChatView view) const { return rows_[index(view)]; }
    Ref<ScrollView> viewOf(ChatView view) const { return views_[index(view)]; }
    Ref<Node> holderOf(ChatView view) const { return holders_[index(view)]; }
    bool hasCloseSelector() const { return static_cast<bool>(closeSelector_); }
    bool frameTimerRunning() const { return timer_ != 0; }
    Ref<InputLabel> inputLine() const { return inputStr; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    static size_t index(ChatView view) { return static_cast<size_t>(view); }
    void buildViews();
    void showView(ChatView view, const char* buttonFrame);
    void appendRow(const ChatMessage& message, ChatView view, int number);
    void fileMessage(const ChatMessage& message);
    void stopFrameTimer();

    // Layout members.
    Ref<Node> btnSmile;
    Ref<InputLabel> inputStr;
    Ref<Node> btnBgSp;
    Ref<Node> viewNd;
    Ref<Node> btnChatTap;

    int channel_ = 0;
    ChatView shown_ = ChatView::World;
    std::string receiver_;
    std::array<int, kChatViewCount> counters_{};
    std::array<std::deque<Row>, kChatViewCount> rows_;
    std::array<Ref<ScrollView>, kChatViewCount> views_;
    std::array<Ref<Node>, kChatViewCount> holders_;
    Ref<Node> switcher_;
    double rowHeight_ = 0;
    std::function<void()> closeSelector_;
    uint64_t timer_ = 0;
    bool open_ = false;
};

}  // namespace vek
