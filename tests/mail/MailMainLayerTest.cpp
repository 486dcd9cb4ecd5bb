// The mail window on the real hub: opening and closing, the rows made one a frame, the marks,
// selection and the detail, the attachments and their tooltip, collection with the new mail at
// the top, deletion, the row's touch rules, and replies that land on the mail they were sent
// for or after the window closed.

#include <gtest/gtest.h>

#include "core/host/CColorUtil.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Sprite.h"
#include "core/host/DataMap.h"
#include "host/engine/Label.h"
#include "mail/MailGiftCell.h"
#include "mail/MailWorld.h"

namespace vek {
namespace {

using mailtest::infoReply;
using mailtest::listReply;
using mailtest::mailRow;
using mailtest::mails;
using mailtest::MailWorld;

// The two places of the hub's buttons: hidden means moved down by 640 points, not made invisible.
constexpr Point kShown{0, 0};
constexpr Point kHidden{0, -640};

// The defaulted comparison covers all four members, so one EXPECT_EQ checks the whole state. The
// title and the enabled flag count even while the button is hidden. Whether the delete button is
// enabled is not recorded.
struct ButtonState {
    bool sureShown;
    bool sureEnabled;
    std::string sureTitle;
    bool delShown;
    bool operator==(const ButtonState&) const = default;
};
// Both buttons are dereferenced without a check, so the window must have been built with them.
ButtonState buttons(const MailMainLayer& window) {
    const auto sure = window.getNodeAs<ControlButton>("sureBtn");
    const auto del = window.getNodeAs<ControlButton>("delBtn");
    return {sure->isVisible(), sure->isEnabled(), sure->getTitle(), del->isVisible()};
}
// The 1-based slot from the top that a row stands in.
int slotOf(const MailMainLayer& window, const MailTitleCell& row) {
    // Rows are 80 high and are placed from the bottom, so the distance from the top gives the
    // slot. In a content height of 480 a row at y 400 gives 80 / 80 + 0.5 = 1.5, cut to 1; a row
    // at y 480, just above the top, gives 0. The added half rounds to the nearest slot.
    const double height = window.listView()->getContentSize().height;
    return static_cast<int>((height - row.getPositionY()) / 80 + 0.5);
}
std::string labelTextOf(const Ref<Node>& node) {
    if (const auto* label = dynamic_cast<const Label*>(node.get())) return label->getString();
    if (auto cell = std::dynamic_pointer_cast<KaiFuGoodsCell>(node)) return labelTextOf(cell->getNode("count"));
    return "<none>";
}
// Touches are sent in world coordinates, while the tests think in points inside a row.
Point rowPoint(const MailTitleCell& row, double x, double y) { return row.convertToWorldSpace({x, y}); }

TEST(MailMainLayer, TheGiftBoxOpensTheWindowWhichAsksForTheListAndItsCloseBringsTheHubButtonsBack) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(window->getTag(), kNoTag);
    EXPECT_EQ(w.hubButtons(), kHidden);
    // One request with command 47, the list, goes out on opening; later tests use the same count
    // to detect a refresh.
    EXPECT_EQ(w.count(47), 1);
    // With nothing selected both buttons are hidden, yet the collect button already has its title
    // and is enabled.
    EXPECT_EQ(buttons(*window), (ButtonState{false, true, "领取", false}));
    EXPECT_FALSE(window->getNode("downArrow")->isVisible());
    EXPECT_TRUE(CColorUtil::lookOf(window->getNode("sureBtn")).grayWhenDisabled);
    EXPECT_TRUE(CColorUtil::lookOf(window->getNode("delBtn")).grayWhenDisabled);
    EXPECT_EQ(window->listView()->getViewSize().width, 345);
    EXPECT_EQ(window->listView()->getViewSize().height, window->getNode("frame")->getContentSize().height - 105);

    // Closed while its rows are being made: the timer stops with it.
    w.net().replyToLast(47, mails(4));
    // Two frames make two of the four rows, so the timer still has work when the window is closed.
    w.kit().stepFrames(2);
    EXPECT_TRUE(window->timerRunning());
    EXPECT_TRUE(w.kit().press(*window, "onExit"));
    EXPECT_FALSE(window->timerRunning());
    // The window has left its parent, but the test's own reference keeps it alive to be asked.
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(w.hubButtons(), kShown);
}

TEST(MailMainLayer, RowsAreMadeOneAFrameTopFirstAndMoreThanFiveMailsScroll) {
    // Five and six stand on both sides of the scrolling limit; zero shows that an empty list also
    // stops the timer.
    for (int n : {0, 5, 6}) {
        MailWorld w;
        const Ref<MailMainLayer> window = w.open();
        w.net().replyToLast(47, mails(n));
        for (int frame = 1; frame <= n; ++frame) {
            w.kit().stepFrames(1);
            ASSERT_EQ(window->rowsMade(), static_cast<size_t>(frame)) << n;
            EXPECT_EQ(slotOf(*window, *window->rowAt(frame)), frame) << n;
            // The timer still runs on the frame that makes the last row and stops on the next one:
            // with five mails the fifth frame completes the list and the sixth ends it.
            EXPECT_TRUE(window->timerRunning()) << n;
        }
        w.kit().stepFrames(1);
        EXPECT_FALSE(window->timerRunning()) << n;
        EXPECT_EQ(window->getNode("downArrow")->isVisible(), n > 5) << n;
        EXPECT_EQ(window->listView()->isTouchEnabled(), n > 5) << n;
        const double view = window->listView()->getViewSize().height;
        // The content is never lower than the view, so a short list still hangs from the top; six
        // rows need 80 * 6 = 480.
        EXPECT_EQ(window->listView()->getContentSize().height, std::max(view, 80.0 * n)) << n;
        EXPECT_EQ(buttons(*window), (ButtonState{false, true, "领取", false})) << n;
    }
}

TEST(MailMainLayer, MarksOfLettersAndCollectedMails) {
    // The read sign belongs to letters: mail 1 shows it, while mail 4, with the same read value
    // but goods attached, shows no sign. A mail with goods is marked once it is collected, as mail
    // 3 is.
    MailWorld w;
    const Ref<MailMainLayer> window =
        w.openWith(listReply({mailRow(1, 0, 1), mailRow(2, 0, 0), mailRow(3, 1, 0, 1), mailRow(4, 1, 1, 0)}));
    const auto flag = [&](int i) { return window->rowAt(i)->getNodeAs<Sprite>("flagPic"); };
    // The gift picture can still be reached by name after it was taken off the row, so having a
    // parent is what tells whether it is shown.
    const auto gift = [&](int i) { return window->rowAt(i)->getNode("giftPic")->getParent() != nullptr; };
    EXPECT_EQ(window->mailAt(1)->Title, "邮件1");
    EXPECT_FALSE(gift(1));
    EXPECT_TRUE(flag(1)->isVisible());
    EXPECT_EQ(flag(1)->getDisplayFrameName(), "sign_read.png");
    EXPECT_FALSE(gift(2));
    EXPECT_FALSE(flag(2)->isVisible());
    EXPECT_TRUE(gift(3));
    EXPECT_TRUE(flag(3)->isVisible());
    EXPECT_EQ(flag(3)->getDisplayFrameName(), "sign_got.png");
    EXPECT_TRUE(gift(4));
    EXPECT_FALSE(flag(4)->isVisible());

    // A letter: no collect button; deleted only after its detail allowed it. Reading adds no mark.
    w.show(*window, 2, infoReply(2, "你好", 0));
    EXPECT_EQ(buttons(*window), (ButtonState{false, false, "已领取", true}));
    EXPECT_FALSE(flag(2)->isVisible());
    // The delete button is shown but the detail's last value is 0, so the press ends in a toast
    // and no command 61 is sent.
    w.kit().press(*window, "onDel");
    EXPECT_EQ(w.kit().lastToast(), "尚未领取奖励");
    EXPECT_EQ(w.count(61), 0);
    // Listed as collected, but its detail says it may not be deleted.
    w.show(*window, 3, infoReply(3, "x", 0));
    // The detail's value wins over the list's for the buttons, while the row keeps the mark the
    // list gave it.
    EXPECT_EQ(buttons(*window), (ButtonState{true, true, "领取", true}));
    EXPECT_TRUE(flag(3)->isVisible());
    w.show(*window, 1, infoReply(1, "y", 1));
    w.kit().press(*window, "onDel");
    EXPECT_EQ(w.net().lastRequest(61)["i"].asInt(), 1);
}

TEST(MailMainLayer, ADetailIsAskedUntilOneArrivesAndTheSelectedRowIsTinted) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(3));
    // selectMail takes the row's place counted from 1; the request carries the mail's id, which
    // happens to be the same number here.
    window->selectMail(Args::of(2));
    EXPECT_EQ(w.net().lastRequest(48)["i"].asInt(), 2);
    EXPECT_EQ(window->rowAt(2)->getNode("mainBg")->getColor(), MailTitleCell::kSelected);
    w.net().replyToLast(48, Value::object().set("result", 1).set("desp", mailtest::gb("邮件不存在")));
    EXPECT_EQ(w.kit().lastToast(), "邮件不存在");
    EXPECT_EQ(window->selected(), 2);
    // The refused detail leaves the row selected but stores nothing, so the buttons stay hidden
    // and selecting the same row again sends a second request.
    EXPECT_EQ(buttons(*window), (ButtonState{false, true, "领取", false}));
    window->selectMail(Args::of(2));
    EXPECT_EQ(w.count(48), 2);
    w.net().replyToLast(48, infoReply(2, "第二封", 0, R"({"money": 10})"));
    EXPECT_EQ(window->textLabel()->getString(), "第二封");
    window->selectMail(Args::of(1));
    EXPECT_EQ(window->rowAt(2)->getNode("mainBg")->getColor(), MailTitleCell::kPlain);
    EXPECT_EQ(window->rowAt(1)->getNode("mainBg")->getColor(), MailTitleCell::kSelected);
    const Ref<Label> label = window->textLabel();
    w.net().replyToLast(48, infoReply(1, "第一封", 0));
    window->selectMail(Args::of(2));
    EXPECT_EQ(w.count(48), 3);  // from memory
    // The label is the same object as before: a change of mail replaces its text and does not
    // stack a new label on the old one.
    EXPECT_EQ(window->textLabel(), label);
    EXPECT_EQ(window->textLabel()->getString(), "第二封");
    // Mail 2's goods are built again from its stored detail, after mail 1 without goods had
    // emptied the strip.
    EXPECT_EQ(window->goodsCells().size(), 1u);
}

TEST(MailMainLayer, ADetailArrivingAfterAnotherMailWasSelectedStaysWithItsOwnMail) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(3));
    window->selectMail(Args::of(1));
    // The request ids are kept so that the replies can be delivered in the reverse order, the
    // later one first.
    const int first = w.net().lastId(48);
    window->selectMail(Args::of(3));
    const int third = w.net().lastId(48);
    w.net().reply(third, infoReply(3, "三", 1));
    w.net().reply(first, infoReply(1, "一", 0, R"({"gold": 5})"));
    EXPECT_EQ(window->selected(), 3);
    EXPECT_EQ(window->textLabel()->getString(), "三");
    EXPECT_EQ(window->mailAt(3)->isGet, 1);
    EXPECT_EQ(window->mailAt(1)->isGet, 0);
    // The late detail is stored with mail 1 for its next selection, but neither its text nor its
    // gold may reach the window, which shows mail 3.
    ASSERT_TRUE(window->mailAt(1)->info);
    EXPECT_EQ(window->mailAt(1)->info->content, "一");
    EXPECT_TRUE(window->goodsCells().empty());
    EXPECT_EQ(buttons(*window), (ButtonState{true, false, "已领取", true}));
}

TEST(MailMainLayer, AttachmentsStandEightyPointsApartAndMoreThanFiveScroll) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(3));
    // A gold of 0 makes no cell, but a listed prop with count 0 does: money, huen, xiulian and
    // three props make six. Here huen and xiulian share the goods id 2008, so an id does not
    // identify a cell.
    w.show(*window, 1, infoReply(1, "a", 0, R"({"money": 500, "gold": 0, "huen": 5, "xiulian": 3,
                                                  "props": [{"id": 5001, "count": 2}, {"id": 5002, "count": 0},
                                                            {"id": 6001, "count": 1}]})"));
    ASSERT_EQ(window->goodsCells().size(), 6u);
    // Six cells need 6 * 80 = 480 points and scroll; the three cells of the next mail fit, and the
    // content goes back to 400 by 95.
    EXPECT_EQ(window->goodsView()->getContentSize(), (Size{480, 85}));
    const std::vector<int> ids = {2002, 2008, 2008, 5001, 5002, 6001};
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(window->goodsCells()[i]->getGoodsId(), ids[i]);
        // Each cell is placed by its centre: the first at 40, the sixth at 80 * 5 + 40 = 440.
        EXPECT_EQ(window->goodsCells()[i]->getPosition(), (Point{80.0 * static_cast<double>(i) + 40, 40}));
    }
    EXPECT_EQ(labelTextOf(window->goodsCells()[4]), "0");
    // A weak reference does not keep the cell alive, so the check below proves that changing mails
    // frees the old cells and does not merely hide them.
    const WeakRef<KaiFuGoodsCell> old = window->goodsCells()[0];
    w.show(*window, 2, infoReply(2, "b", 0, R"({"props": [{"id": 5001, "count": 1}, {"id": 5002, "count": 1},
                                                           {"id": 6001, "count": 1}]})"));
    EXPECT_EQ(window->goodsCells().size(), 3u);
    EXPECT_EQ(window->goodsView()->getContentSize(), (Size{400, 95}));
    EXPECT_FALSE(old.lock());
}

TEST(MailMainLayer, OneTooltipAtATimeThreeHundredFiftyPointsLeftOfTheCell) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(1));
    w.show(*window, 1, infoReply(1, "a", 0, R"({"props": [{"id": 5001, "count": 1}, {"id": 5002, "count": 1}]})"));
    const Ref<KaiFuGoodsCell> first = window->goodsCells()[0];
    const Ref<KaiFuGoodsCell> second = window->goodsCells()[1];
    // A cell's position is given in its parent's coordinates and has to be converted before it can
    // be touched.
    const Point a = first->getParent()->convertToWorldSpace(first->getPosition());
    const Point b = second->getParent()->convertToWorldSpace(second->getPosition());
    // The last argument names the finger, so that two presses can be held at once. The tooltip
    // needs the press to be held, hence the time step before it is looked for.
    w.kit().touchBegan(a.x, a.y, 1);
    w.kit().stepFor(0.15);
    const Ref<TipsLayer> tips = window->tips().openTips();
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->getParent(), window.get());
    EXPECT_EQ(tips->getPosition(), (Point{a.x - 350, a.y}));
    // A second press held on the other cell while the first is down shows nothing new.
    w.kit().touchBegan(b.x, b.y, 2);
    w.kit().stepFor(0.15);
    EXPECT_EQ(window->tips().openTips(), tips);
    int open = 0;
    // Counting the window's children would find a second tooltip that the holder no longer
    // remembers.
    for (const Ref<Node>& child : window->getChildren()) open += std::dynamic_pointer_cast<TipsLayer>(child) != nullptr;
    EXPECT_EQ(open, 1);
    w.kit().touchEnded(a.x, a.y, 1);
    EXPECT_FALSE(window->tips().openTips());
    // The second finger's release comes with no tooltip open and must leave it that way.
    w.kit().touchEnded(b.x, b.y, 2);
    EXPECT_FALSE(window->tips().openTips());
}

TEST(MailMainLayer, ACollectionMarksItsMailAndARefreshSlidesTheNewMailInAtTheTop) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(5));
    w.show(*window, 2, infoReply(2, "礼", 0, R"({"gold": 10})"));
    EXPECT_EQ(buttons(*window), (ButtonState{true, true, "领取", true}));
    w.kit().press(*window, "onSureSale");
    EXPECT_EQ(w.net().lastRequest(49)["i"].asInt(), 2);
    // The refresh value of 1 in the collection's reply makes the window ask for the list again,
    // which raises the count of command 47 to 2.
    w.net().replyToLast(49, Value::object().set("result", 0).set("desp", mailtest::gb("领取成功")).set("refresh", 1));
    EXPECT_EQ(w.kit().lastToast(), "领取成功");
    EXPECT_EQ(buttons(*window), (ButtonState{true, false, "已领取", true}));
    EXPECT_EQ(window->rowAt(2)->getNodeAs<Sprite>("flagPic")->getDisplayFrameName(), "sign_got.png");
    ASSERT_EQ(w.count(47), 2);

    // Mail 1 is already listed, so only mail 9 is added. The four listed mails that this reply
    // leaves out stay: 5 + 1 = 6.
    w.net().replyToLast(47, listReply({mailRow(9), mailRow(1)}));
    ASSERT_EQ(window->mailCount(), 6u);
    EXPECT_EQ(window->mailAt(1)->Id, 9);
    // The selection belongs to the mail and not to the place: mail 2 moves from row 2 to row 3 and
    // takes its tint along. Without that shift the buttons would act on mail 1.
    EXPECT_EQ(window->selected(), 3);
    EXPECT_EQ(window->mailAt(3)->Id, 2);
    EXPECT_TRUE(window->rowAt(3)->isSelected());
    // Rows carry their own index for taps, so the insertion has to renumber each of them.
    EXPECT_EQ(window->rowAt(1)->getIndex(), 1);
    EXPECT_EQ(window->rowAt(6)->getIndex(), 6);
    EXPECT_EQ(slotOf(*window, *window->rowAt(1)), 0);  // one row above the top, sliding in
    // The slide needs time to end before the places can be compared; afterwards index and slot
    // agree again.
    w.kit().stepFor(0.25);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(slotOf(*window, *window->rowAt(k)), k) << k;
    // The sixth mail crosses the limit of five, so the arrow and scrolling are switched on by the
    // insertion itself.
    EXPECT_TRUE(window->getNode("downArrow")->isVisible());
    EXPECT_TRUE(window->listView()->isTouchEnabled());
    EXPECT_EQ(window->listView()->getContentSize().height, 480);

    // The delete pressed next acts on the collected mail, now third.
    w.kit().press(*window, "onDel");
    // The value is 2, the mail's id, although the mail now stands in row 3.
    EXPECT_EQ(w.net().lastRequest(61)["i"].asInt(), 2);
}

TEST(MailMainLayer, ARefreshAddsOnlyAMailNotListedAndACollectionWithoutOneAsksNothing) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(2));
    w.show(*window, 1, infoReply(1, "a", 0, R"({"gold": 10})"));
    w.kit().press(*window, "onSureSale");
    // A refresh of 0 marks the mail as collected without a second list request.
    w.net().replyToLast(49, Value::object().set("result", 0).set("refresh", 0));
    EXPECT_EQ(w.count(47), 1);
    // Four lists that must add nothing: one with a mail already shown, an empty one, a refused
    // one, and one whose list is not an array.
    for (const Value& reply : {listReply({mailRow(2)}), listReply({}), Value::object().set("result", 1),
                               Value::object().set("result", 0).set("list", "x")}) {
        // The handler is called directly, with the reply as the second argument, so no request is
        // needed for each case.
        window->getNewList(Args::of(Value(), reply));
        EXPECT_EQ(window->mailCount(), 2u);
        EXPECT_EQ(window->rowsMade(), 2u);
        EXPECT_EQ(window->selected(), 1);
    }
    // A refused collection changes nothing and leaves the button enabled.
    w.show(*window, 2, infoReply(2, "b", 0, R"({"gold": 1})"));
    w.kit().press(*window, "onSureSale");
    w.net().replyToLast(49, Value::object().set("result", 1).set("desp", mailtest::gb("奖励已经领取")));
    EXPECT_EQ(w.kit().lastToast(), "奖励已经领取");
    EXPECT_EQ(buttons(*window), (ButtonState{true, true, "领取", true}));
}

TEST(MailMainLayer, AnInsertionWhileRowsAreBeingMadeNeitherDoublesNorSkipsARow) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.open();
    w.net().replyToLast(47, mails(4));
    w.kit().stepFrames(2);
    ASSERT_EQ(window->rowsMade(), 2u);
    // The new mail arrives with two of four rows made. It gets its row at once or in its turn, and
    // the timer's progress has to shift with it: otherwise a mail would get two rows or none.
    window->getNewList(Args::of(Value(), listReply({mailRow(8)})));
    // Six frames are more than the remaining rows need, so a timer that made too many would show
    // it.
    w.kit().stepFrames(6);
    EXPECT_FALSE(window->timerRunning());
    ASSERT_EQ(window->mailCount(), 5u);
    EXPECT_EQ(window->rowsMade(), 5u);
    size_t rows = 0;
    // The rows are counted in the container too, because a doubled row could hang there without
    // being in the window's own list.
    for (const Ref<Node>& child : window->listView()->getContainer()->getChildren()) {
        rows += std::dynamic_pointer_cast<MailTitleCell>(child) != nullptr;
    }
    EXPECT_EQ(rows, 5u);
    w.kit().stepFor(0.3);
    const std::vector<int> ids = {8, 1, 2, 3, 4};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(window->mailAt(k)->Id, ids[static_cast<size_t>(k) - 1]);
        EXPECT_EQ(window->rowAt(k)->getIndex(), k);
        EXPECT_EQ(slotOf(*window, *window->rowAt(k)), k) << k;
        // The title is read from the row itself, which proves that each row was made from the mail
        // now at its place.
        EXPECT_EQ(labelTextOf(window->rowAt(k)->getNode("title")), "邮件" + std::to_string(ids[static_cast<size_t>(k) - 1]));
    }
}

TEST(MailMainLayer, DeletingMovesTheRowsBelowUpAndShowsNothing) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(7));
    // The detail's 1 allows the deletion.
    w.show(*window, 2, infoReply(2, "二", 1, R"({"gold": 1})"));
    w.kit().press(*window, "onDel");
    w.net().replyToLast(61, Value::object().set("result", 0));
    ASSERT_EQ(window->mailCount(), 6u);
    EXPECT_EQ(window->mailAt(2)->Id, 3);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(window->rowAt(k)->getIndex(), k);
        EXPECT_EQ(slotOf(*window, *window->rowAt(k)), k);
        // Mail 3 moves into the deleted mail's place but must not inherit its selection.
        EXPECT_FALSE(window->rowAt(k)->isSelected());
    }
    // Six rows are left, 6 * 80 = 480, still above five, so the arrow stays.
    EXPECT_EQ(window->listView()->getContentSize().height, 480);
    EXPECT_TRUE(window->getNode("downArrow")->isVisible());
    EXPECT_EQ(window->selected(), 0);
    EXPECT_EQ(window->textLabel()->getString(), "");
    EXPECT_TRUE(window->goodsCells().empty());
    // Both buttons are hidden; the title and the disabled state are what an empty selection leaves
    // behind.
    EXPECT_EQ(buttons(*window), (ButtonState{false, false, "已领取", false}));

    // A refused deletion changes nothing; the only mail deleted leaves an empty list.
    MailWorld one;
    const Ref<MailMainLayer> single = one.openWith(mails(1));
    one.show(*single, 1, infoReply(1, "一", 1));
    one.kit().press(*single, "onDel");
    one.net().replyToLast(61, Value::object().set("result", 1));
    EXPECT_EQ(single->mailCount(), 1u);
    // After the refusal the mail is still selected with its detail, so the second press can send
    // the deletion again.
    EXPECT_EQ(buttons(*single), (ButtonState{true, false, "已领取", true}));
    one.kit().press(*single, "onDel");
    one.net().replyToLast(61, Value::object().set("result", 0));
    EXPECT_EQ(single->mailCount(), 0u);
    EXPECT_EQ(single->textLabel()->getString(), "");
    EXPECT_FALSE(single->getNode("sureBtn")->isVisible());
    EXPECT_FALSE(single->getNode("delBtn")->isVisible());
}

TEST(MailMainLayer, RepliesActOnTheMailTheirRequestCarriedAndOnNothingOnceItIsGone) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(3));
    w.show(*window, 1, infoReply(1, "一", 0, R"({"gold": 1})"));
    w.kit().press(*window, "onSureSale");
    // Both ids are kept because the replies come only after mail 3 has been selected: the
    // selection at that time must not decide which mail they act on.
    const int collect = w.net().lastId(49);
    w.show(*window, 2, infoReply(2, "二", 1));
    w.kit().press(*window, "onDel");
    const int remove = w.net().lastId(61);
    w.show(*window, 3, infoReply(3, "三", 0, R"({"gold": 1})"));

    w.net().reply(collect, Value::object().set("result", 0));
    EXPECT_EQ(window->mailAt(1)->isGet, 1);
    EXPECT_EQ(window->mailAt(3)->isGet, 0);
    EXPECT_EQ(buttons(*window), (ButtonState{true, true, "领取", true}));  // mail 3 still shown
    // Mail 2 is removed while mail 3 is shown, and mail 3 moves up to row 2.
    w.net().reply(remove, Value::object().set("result", 0));
    ASSERT_EQ(window->mailCount(), 2u);
    EXPECT_EQ(window->mailAt(1)->Id, 1);
    EXPECT_EQ(window->mailAt(2)->Id, 3);

    // Replies for a mail no longer listed, and after the window closed, change nothing.
    window->listenGetMsg(2, Args::of(Value(), Value::object().set("result", 0).set("refresh", 1)));
    EXPECT_EQ(w.count(47), 1);
    window->listenMailInfoMsg(2, Args::of(Value(), infoReply(2, "x", 1)));
    EXPECT_EQ(window->mailCount(), 2u);
    window->selectMail(Args::of(2));
    w.kit().press(*window, "onExit");
    w.net().replyToLast(48, infoReply(3, "late", 1));
    // The stored detail may be absent, so it is tested before its content is read.
    EXPECT_FALSE(window->mailAt(2)->info && window->mailAt(2)->info->content == "late");
    // A list that arrives after closing must not insert a row into the detached window.
    window->getNewList(Args::of(Value(), listReply({mailRow(7)})));
    EXPECT_EQ(window->mailCount(), 2u);
}

TEST(MailTitleCell, ATapSelectsADragOfMoreThanFifteenPointsUpOrDownDoesNot) {
    MailWorld w;
    const Ref<MailMainLayer> window = w.openWith(mails(2));
    const MailTitleCell& row = *window->rowAt(1);
    const double width = row.getNode("mainBg")->getContentSize().width;
    struct Case {
        const char* what;
        Point from;
        Point to;
        bool selects;
    };
    // The limit of 15 is inclusive and looks at height alone: 30 to 45 still selects, 30 to 14 is
    // 16 and does not, and 200 points sideways do. The last case does not move at all; its place,
    // 30 points from the right edge, rules it out.
    const std::vector<Case> cases = {
        {"vertical 15", {100, 30}, {100, 45}, true},
        {"vertical 16", {100, 30}, {100, 14}, false},
        {"horizontal 200", {40, 30}, {240, 30}, true},
        {"right-most 60 points", {width - 30, 30}, {width - 30, 30}, false},
    };
    for (const Case& c : cases) {
        // Row 2 is selected first each time, so a selected row 1 can only come from this touch.
        window->selectMail(Args::of(2));
        const Point from = rowPoint(row, c.from.x, c.from.y);
        const Point to = rowPoint(row, c.to.x, c.to.y);
        w.kit().touchBegan(from.x, from.y);
        w.kit().touchMoved(to.x, to.y);
        w.kit().touchEnded(to.x, to.y);
        EXPECT_EQ(window->selected() == 1, c.selects) << c.what;
    }
    // A drag released outside the row, then a tap on it: the tap selects.
    window->selectMail(Args::of(2));
    const Point in = rowPoint(row, 100, 30);
    // The release point is 40 points below the row's lower edge, over row 2, 70 points from the
    // start.
    const Point out = rowPoint(row, 100, -40);
    w.kit().touchBegan(in.x, in.y);
    w.kit().touchMoved(out.x, out.y);
    w.kit().touchEnded(out.x, out.y);
    EXPECT_EQ(window->selected(), 2);
    // The drag must leave nothing behind in the row: a remembered start or a "moved" state would
    // swallow this tap.
    w.kit().touch(in.x, in.y);
    EXPECT_EQ(window->selected(), 1);
}

TEST(MailGiftCell, ShowsTheGoodsIconAndItsCount) {
    testkit::EngineKit kit;
    // The goods tables have to be found before init looks up the id.
    shareMap().setDataDir(std::string(VEK_RESOURCE_DIR) + "/data");
    const Ref<MailGiftCell> cell = MailGiftCell::create();
    cell->init({5001, 12});
    // The expected icon is read from the same table, so the test does not depend on the icon's
    // number.
    const int icon = shareMap().getPropFromId(5001)["iconId"].asInt();
    EXPECT_EQ(cell->getNodeAs<Sprite>("giftPic")->getDisplayFrameName(), std::to_string(icon) + ".png");
    EXPECT_EQ(labelTextOf(cell->getNode("count")), "12");
    const Ref<MailGiftCell> unknown = MailGiftCell::create();
    // An id without a record leaves the picture with an empty frame name.
    unknown->init({424242, 1});
    EXPECT_EQ(unknown->getNodeAs<Sprite>("giftPic")->getDisplayFrameName(), "");
}

}  // namespace
}  // namespace vek
