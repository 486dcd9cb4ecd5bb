/*
 * Exercises popups on a simulated stage: content dialogs, a touch-anywhere layer, a fading toast
 * and the stock dialogs. A test puts a popup on the scene, then drives it with touches, presses or
 * clock steps and reads the outcome from the popup's parent and from logs that its callbacks fill.
 * A null parent is the sign of a closed popup, so the tests hold their own reference to it after
 * it has left the scene. Callbacks capture test locals by reference, which live as long as the
 * kit's steps need them.
 */
#include <gtest/gtest.h>

#include "host/engine/Menu.h"
#include "host/ui/ContentDialogLayer.h"
#include "host/ui/Dialog1.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Dialog3.h"
#include "host/ui/PopupLog.h"
#include "host/ui/Toast1.h"
#include "host/ui/TouchRemoveLayer.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

TEST(ContentDialog, OutsideTouchRemovesItWithCleanUpThenRunsTheRemoveCallback) {
    EngineKit kit;
    auto dialog = ContentDialogLayer::create();
    // The arguments are x, y, width and height: the rectangle runs from (100, 100) to (300, 250),
    // which makes (300, 250) its far corner and (50, 150) a point left of it.
    dialog->setAllowSize(100, 100, 200, 150);
    std::vector<std::string> log;
    bool removedBeforeCallback = false;
    dialog->setQulCallBack(Callback([&](const Args& a) { log.push_back("inside:" + a.text(1)); }));
    dialog->setQulRemoveCallBack(Callback([&](const Args&) {
        removedBeforeCallback = dialog->getParent() == nullptr;
        log.push_back("removed");
    }));
    int ticks = 0;
    dialog->schedule(Callback([&](const Args&) { ++ticks; }));
    kit.scene()->addChild(dialog);

    kit.touch(150, 150);
    kit.touch(300, 250);  // the rectangle's corner counts as inside
    EXPECT_EQ(dialog->getParent(), kit.scene().get());
    kit.touch(50, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "inside:began", "removed"}));
    EXPECT_TRUE(removedBeforeCallback);
    kit.step(1);
    // The timer has no interval, so it would have ticked on this step had it survived the removal.
    EXPECT_EQ(ticks, 0);  // cleaned up
}

TEST(ContentDialog, AnEmptyRectangleMakesEveryTouchOutside) {
    EngineKit kit;
    // With setAllowSize() not called, no point counts as inside, not even one in mid-screen.
    auto dialog = ContentDialogLayer::create();
    kit.scene()->addChild(dialog);
    kit.touch(480, 320);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST(ContentDialog, ItsOwnMenuTakesTouchesFirstAndATouchDisabledDialogStays) {
    EngineKit kit;
    auto dialog = ContentDialogLayer::create();
    dialog->setAllowSize(0, 0, 10, 10);
    int pressed = 0;
    auto item = MenuItem::create(Callback([&](const Args&) { ++pressed; }));
    // The menu sits at (0, 0), so the item's own position is also its place on the stage, and the
    // touch at (400, 400) lands on it. That point is outside the dialog's 10 by 10 rectangle: had
    // the dialog seen the touch, it would have closed.
    item->setContentSize({40, 40});
    item->setPosition(400, 400);
    auto menu = Menu::create({item});
    menu->setPosition(0, 0);
    dialog->addChild(menu);
    kit.scene()->addChild(dialog);
    kit.touch(400, 400);
    EXPECT_EQ(pressed, 1);
    EXPECT_NE(dialog->getParent(), nullptr);
    dialog->setTouchEnabled(false);
    kit.touch(900, 600);
    EXPECT_NE(dialog->getParent(), nullptr);
}

TEST(TouchRemoveLayer, AnyTouchRemovesIt) {
    EngineKit kit;
    auto layer = TouchRemoveLayer::create();
    kit.scene()->addChild(layer);
    kit.touch(1, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST(StockPopups, ToastShowsFadesAndIsRecorded) {
    EngineKit kit;
    Toast1::createFromCCBI()->addWithStringAndFade("Not enough energy");
    EXPECT_EQ(kit.lastToast(), "Not enough energy");
    // The toast was created as a temporary, so it is looked up in the scene; this reference keeps
    // it readable after it leaves.
    auto shown = EngineKit::findFirst<Toast1>(kit.scene());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), kToastZOrder);
    // Timeline of the toast: fully opaque at 1.5 s, partly faded at 1.75 s, off the stage at 2.0
    // s.
    kit.step(1.5);
    EXPECT_EQ(shown->getOpacity(), 255);
    kit.step(0.25);
    EXPECT_LT(shown->getOpacity(), 255);
    kit.step(0.25);
    EXPECT_EQ(shown->getParent(), nullptr);
}

TEST(StockPopups, Dialog2AnswersCloseItThenRunTheirCallback) {
    EngineKit kit;
    std::vector<std::string> log;
    auto make = [&] {
        auto dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(Callback([&](const Args&) { log.push_back("ok"); }),
                               Callback([&](const Args&) { log.push_back("cancel"); }));
        dialog->addWithString("Buy?");
        return dialog;
    };
    auto first = make();
    ASSERT_EQ(kit.openDialogs().size(), 1u);
    EXPECT_EQ(kit.topDialog()->getText(), "Buy?");
    EXPECT_TRUE(kit.answerDialog(true));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->pressCancel());  // closed already

    // The returned reference is dropped here; the dialog stays open because it is on the stage.
    make();
    // The cancel button by touch: it stands right of the centre.
    auto cancel = EngineKit::findByTag(kit.topDialog(), StockDialog::kCancelTag);
    ASSERT_NE(cancel, nullptr);
    kit.tapNode(*cancel);
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_TRUE(kit.openDialogs().empty());
    // The log keeps entries of closed dialogs: two are recorded although none is open.
    ASSERT_EQ(kit.runtime().get<PopupLog>().dialogs().size(), 2u);
    EXPECT_EQ(kit.runtime().get<PopupLog>().dialogs()[0].kind, "Dialog2");
}

TEST(StockPopups, Dialog3ToggleReportsEachPressAndStays) {
    EngineKit kit;
    int toggles = 0;
    auto dialog = Dialog3::createFromCCBI();
    // The order is ok, cancel, toggle; the first two are left empty because this test presses
    // neither.
    dialog->setQulCallBack(Callback(), Callback(), Callback([&](const Args&) { ++toggles; }));
    dialog->addWithString("Go on?");
    EXPECT_TRUE(dialog->pressToggle());
    EXPECT_TRUE(dialog->pressToggle());
    EXPECT_EQ(toggles, 2);
    // Two presses cancel out, so the state is off again while the callback has counted both.
    EXPECT_FALSE(dialog->isToggled());
    EXPECT_TRUE(dialog->isRunning());

    auto plain = Dialog1::createFromCCBI();
    plain->addWithString("Done");
    // A press on a button that Dialog1 does not offer reports false and leaves it open, so
    // pressOk() can still succeed.
    EXPECT_FALSE(plain->pressCancel());
    EXPECT_FALSE(plain->pressToggle());
    EXPECT_TRUE(plain->pressOk());
}

}  // namespace
}  // namespace vek
