/*
 * Checks the geometry of a help dialog against its layout: the rectangle in which touches keep it
 * open, and the scrolling text layer placed inside the text area. Changing the text height must
 * also move the scroll offset so that the first line shows.
 */
#include "core/widgets/HelpNormalDialog.h"

#include <gtest/gtest.h>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

class HelpNormalDialogTest : public ::testing::Test {
protected:
    testkit::EngineKit kit;
};

TEST_F(HelpNormalDialogTest, ContentRectangleIsTheBackgroundInset) {
    auto dialog = HelpNormalDialog::create();
    // The layout's background: centre (480, 320), 640 x 480.
    EXPECT_EQ(dialog->getAllowRect(), (Rect{{190, 100}, {580, 440}}));

    kit.scene()->addChild(dialog);
    kit.touch(500, 300);
    EXPECT_NE(dialog->getParent(), nullptr) << "a touch inside keeps it";
    kit.touch(150, 300);
    EXPECT_EQ(dialog->getParent(), nullptr) << "a touch outside closes it";
}

TEST_F(HelpNormalDialogTest, TextLayerSitsInsideTheTextArea) {
    auto dialog = HelpNormalDialog::create();
    const Ref<ScrollView>& text = dialog->getTxtLayer();
    ASSERT_NE(text, nullptr);
    // The text area is 580 x 380.
    EXPECT_EQ(text->getViewSize(), (Size{530, 340}));
    EXPECT_EQ(text->getPosition(), (Point{25, 20}));
    EXPECT_EQ(text->getParent(), dialog->getNode("txtBg").get());
    EXPECT_EQ(text->getContentSize(), text->getViewSize());
    EXPECT_EQ(text->getDirection(), ScrollDirection::Vertical);
    EXPECT_TRUE(text->isTouchEnabled());
}

TEST_F(HelpNormalDialogTest, TextOfAnyHeightStartsAtItsTopLine) {
    auto dialog = HelpNormalDialog::create();
    for (double height : {100.0, 340.0, 1000.0}) {
        dialog->setTextHeight(height);
        EXPECT_EQ(dialog->getTxtLayer()->getContentSize().height, height);
        // The offset is view height minus text height: 240 for a text of 100, 0 for 340 and -660
        // for 1000.
        EXPECT_EQ(dialog->getTxtLayer()->getContentOffset().y, 340 - height) << height;
    }
}

}  // namespace
}  // namespace vek
