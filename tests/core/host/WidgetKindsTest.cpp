/*
 * Loads a test layout that declares the text widgets and checks that they arrive on the dialog
 * with their properties set. The dialog's bindings connect names in the layout to its fields while
 * CCBReaderLoad runs, so the tests can read the fields straight after create. A last test covers
 * the registration of the widget kinds itself.
 */
#include "core/host/WidgetKinds.h"

#include <gtest/gtest.h>

#include "core/base/CCBIDialogBase.h"
#include "core/host/InputLabel.h"
#include "core/host/StrokeLabel.h"
#include "host/layout/LayoutReader.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

class WidgetsDialog : public CCBIDialogBase {
public:
    static Ref<WidgetsDialog> create() {
        auto dialog = makeScreen<WidgetsDialog>();
        dialog->CCBReaderLoad("test/widgets.ccbi");
        return dialog;
    }
    Ref<InputLabel> nameInput;
    Ref<CallBackTextField> noticeFd;
    Ref<Label> title;  // a StrokeLabel is a Label to a screen that only sets its text
    Ref<StrokeLabel> plain;

protected:
    // Each name has to match the one in the layout file; the field's type decides which widgets it
    // can hold.
    void bindings(LayoutBindings& b) override {
        b.member("nameInput", nameInput);
        b.member("noticeFd", noticeFd);
        b.member("title", title);
        b.member("plain", plain);
    }
};

TEST(WidgetKinds, LayoutsDeclareTheTextWidgetsWithTheirOwnMembers) {
    testkit::EngineKit kit;
    Ref<WidgetsDialog> dialog = WidgetsDialog::create();
    kit.scene()->addChild(dialog);
    ASSERT_TRUE(dialog->nameInput);
    EXPECT_EQ(dialog->nameInput->getMaxLength(), 12);
    EXPECT_EQ(dialog->nameInput->getPlaceHolder(), "name");
    EXPECT_EQ(dialog->nameInput->getContentSize(), (Size{240, 40}));
    ASSERT_TRUE(dialog->noticeFd);
    EXPECT_EQ(dialog->noticeFd->getText(), "old notice");

    // The field is a plain Label, so the cast proves that the layout built a StrokeLabel behind
    // it.
    auto title = std::dynamic_pointer_cast<StrokeLabel>(dialog->title);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "标题");
    EXPECT_DOUBLE_EQ(title->getStrokeWidth(), 2);
    EXPECT_EQ(title->getStrokeColor(), (Color3B{10, 20, 30}));
    // Two characters at size 24 give 48 by 24.
    EXPECT_EQ(title->getContentSize(), (Size{48, 24})) << "a label measures itself";
    ASSERT_TRUE(dialog->plain);
    EXPECT_DOUBLE_EQ(dialog->plain->getStrokeWidth(), 1);
    EXPECT_EQ(dialog->plain->getStrokeColor(), (Color3B{0, 0, 0}));
    EXPECT_FALSE(kit.logContains("unknown node kind"));
}

TEST(WidgetKinds, RegisteringAgainChangesNothing) {
    // Registering twice must be harmless, so code that needs the kinds can register them without
    // asking whether it was done before.
    registerWidgetKinds();
    registerWidgetKinds();
    for (const char* kind : {"InputLabel", "CallBackTextField", "StrokeLabel"}) EXPECT_TRUE(hasLayoutKind(kind)) << kind;
    EXPECT_FALSE(hasLayoutKind("NoSuchWidget"));
}

}  // namespace
}  // namespace vek
