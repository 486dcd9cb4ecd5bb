/*
 * Checks the text widgets against exact strings, sizes and callback counts. Smiley codes are split
 * out of plain text first, and the labels and input fields are then judged by the runs, widths and
 * limits that follow from that split. The tests that build widgets create an EngineKit before
 * them, and typeText stands in for a user's whole edit, whereas setRealString and setText change
 * the text silently. Label sizes come out as round multiples of the font size, so the expected
 * values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "core/host/InputLabel.h"
#include "core/host/SmileLabel.h"
#include "core/host/StrokeLabel.h"
#include "host/services/text/TextConversion.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(SmileText, SplitsKnownCodesAndKeepsTheRestAsText) {
    struct Case {
        const char* text;
        std::vector<SmileRun> runs;
    };
    // A run is either text with number 0 or empty text with a smiley number. A code needs three
    // digits from 001 to 036, so 000, 037 and a code cut short stay text. Text that is not a code
    // joins its neighbours in one run, which is why "a/smile000b" comes back whole. Two equal
    // codes in a row stay two runs, and empty text gives no runs.
    const std::vector<Case> cases = {
        {"a/smile000b", {{"a/smile000b", 0}}},
        {"a/smile001b", {{"a", 0}, {"", 1}, {"b", 0}}},
        {"/smile036", {{"", 36}}},
        {"/smile037/smile036", {{"/smile037", 0}, {"", 36}}},
        {"hi/smile03", {{"hi/smile03", 0}}},     // cut at the end
        {"/smile1x3/smile", {{"/smile1x3/smile", 0}}},
        {"/smile/smile002/smile002", {{"/smile", 0}, {"", 2}, {"", 2}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitSmileText(c.text), c.runs);
    }
    // Counts 001 and 036; 037 and 000 are out of range, and the x after 001 does not spoil that
    // code.
    EXPECT_EQ(smileCountOf("/smile001x/smile036/smile037/smile000"), 2);
}

TEST(SmileLabel, ShowsTheTextRunsInUtf8AndMakesRoomForEachSmiley) {
    testkit::EngineKit kit;
    // The label takes GB2312 and hands the same bytes back from getSmileText, while getString
    // gives UTF-8 with the smiley code left out.
    const std::string gb = UTF8ToGB2312("你好") + "/smile012" + ":)";
    Ref<SmileLabel> label = SmileLabel::create(gb, "font.ttf", 20, Color3B{255, 0, 0});
    EXPECT_EQ(label->getSmileText(), gb);
    EXPECT_EQ(label->getString(), "你好:)");
    EXPECT_EQ(label->smileCount(), 1);
    EXPECT_EQ(label->getColor(), (Color3B{255, 0, 0}));
    // two characters of 20, two ASCII of 10, one smiley of 20
    EXPECT_DOUBLE_EQ(label->getContentSize().width, 80);
}

TEST(StrokeLabel, KeepsItsOutlineThroughTextChanges) {
    testkit::EngineKit kit;
    Ref<StrokeLabel> label = StrokeLabel::create("a", "font.ttf", 25, 2, Color3B{0, 0, 0});
    label->setString("line one\nline two");
    label->setHorizontalAndVertical();
    EXPECT_DOUBLE_EQ(label->getStrokeWidth(), 2);
    EXPECT_EQ(label->getStrokeColor(), (Color3B{0, 0, 0}));
    // Two lines at font size 25 make 50, so the outline width of 2 adds nothing to the height.
    EXPECT_DOUBLE_EQ(label->getContentSize().height, 50);
}

TEST(SpecialLabel, HeightComesFromTheWrappedLines) {
    testkit::EngineKit kit;
    struct Case {
        const char* text;
        double width;
        double height;
    };
    // At size 18 a width of 90 holds 90 / 18 = 5 characters, so ten take two lines, 2 * 18 = 36. A
    // width of 200 holds all ten on one line, and a line break starts a new line even when there
    // is room. Empty text has no lines and so no height, yet the label keeps the width it was
    // given.
    const Case cases[] = {
        {"一二三四五六七八九十", 90, 36},  // five characters a line
        {"一二三四五六七八九十", 200, 18},
        {"一\n二", 200, 36},
        {"", 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ref<SpecialLabel> label = SpecialLabel::create(c.text, "font.ttf", 18, c.width);
        EXPECT_DOUBLE_EQ(label->getHeight(), c.height);
        EXPECT_DOUBLE_EQ(label->getContentSize().width, c.width);
    }
}

TEST(InputLabel, TheShownTextGivesWayToTypingAndTheTypedTextStaysApart) {
    testkit::EngineKit kit;
    Ref<InputLabel> input = InputLabel::create({300, 40});
    int changes = 0;
    input->setChangeTextForQul(Callback([&](const Args& a) {
        ++changes;
        EXPECT_EQ(a.as<InputLabel>(1), input);
    }));
    input->setRealString("draft");
    input->setShownString("发送消息给hero:");
    EXPECT_EQ(input->getShownString(), "发送消息给hero:");
    EXPECT_EQ(input->getRealString(), "draft");
    EXPECT_EQ(changes, 0) << "setRealString is not typing";

    // Typing replaces both the draft and the shown prompt, and calls the handler once.
    input->typeText("hello");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(input->getRealString(), "hello");
    EXPECT_EQ(input->getShownString(), "hello");
}

TEST(InputLabel, OneMoreSmileyFitsBelowTenCodesAndWithinTheLength) {
    testkit::EngineKit kit;
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "/smile001";
    struct Case {
        std::string typed;
        int maxLength;
        bool fits;
    };
    // A maxLength of 0 sets no length limit, but the limit of ten smileys still holds: nine codes
    // leave room for one more, ten do not. With a limit of 12, a new code costs its 9 characters,
    // so three typed characters just fit and a fourth does not.
    const Case cases[] = {
        {"", 0, true},
        {nine, 0, true},
        {nine + "/smile036", 0, false},
        {nine + "/smile037", 0, true},  // not a smiley
        {"abc", 12, true},               // 3 + 9 characters
        {"abcd", 12, false},
        {"你好吗", 12, true},             // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " / " + std::to_string(c.maxLength));
        Ref<InputLabel> input = InputLabel::create({300, 40});
        input->setMaxLength(c.maxLength);
        input->setRealString(c.typed);
        EXPECT_EQ(input->canInsertSmile(), c.fits);
    }
}

TEST(CallBackTextField, CallsBackOnceWhenEditingEndsWithANewText) {
    testkit::EngineKit kit;
    Ref<CallBackTextField> field = CallBackTextField::create({300, 40});
    std::vector<std::string> events;
    field->registerScriptEditBoxHandler(Callback([&](const Args& a) { events.push_back(a.text(1)); }));
    std::vector<std::string> seen;
    field->setChangeTextForQul(Callback([&](const Args& a) { seen.push_back(a.as<CallBackTextField>(1)->getText()); }));
    field->typeText("notice one");
    // One typeText runs through the whole edit, so the script handler gets its four events in this
    // order, and the text callback comes once with the new text.
    EXPECT_EQ(events, (std::vector<std::string>{"began", "changed", "ended", "return"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"notice one"}));
    field->typeText("notice one");
    EXPECT_EQ(seen.size(), 1u) << "an unchanged text calls nothing";
    field->setText("set by the screen");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(TextInputs, ARemovedInputCallsNothing) {
    testkit::EngineKit kit;
    Ref<InputLabel> input = InputLabel::create({300, 40});
    int calls = 0;
    input->setChangeTextForQul(Callback([&](const Args&) { ++calls; }));
    kit.scene()->addChild(input);
    // The local Ref keeps the input alive after it leaves the scene, so the silence comes from the
    // removal and not from a destroyed object.
    input->removeFromParent();
    input->typeText("late");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vek
