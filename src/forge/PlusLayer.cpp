/*
 * Fills the pop-up for one threshold: the level, the count and five bonus values, each a stroked
 * label in a node found by name. The count alone decides the colour of the values; the level picks
 * their table row.
 */
#include "forge/PlusLayer.h"

#include <string>

#include "core/host/DataMap.h"
#include "core/host/StrokeLabel.h"
#include "forge/ForgeRules.h"
#include "package/GoodsIcon.h"

namespace vek {

namespace {

constexpr double kFontSize = 22;
constexpr Color3B kRed{255, 0, 0};
constexpr const char* kValueKeys[] = {"health", "waiGong", "neiGong", "waiFang", "neiFang"};

void showIn(const Ref<Node>& holder, const std::string& text, Color3B colour) {
    Ref<StrokeLabel> label = StrokeLabel::create(text, kPackageLabelFont, kFontSize);
    label->setColor(colour);
    replaceContent(holder, label);
}

}  // namespace

Ref<PlusLayer> PlusLayer::create() { return makeScreen<PlusLayer>(); }

void PlusLayer::initLayer(int level, int count) {
    CCBReaderLoad(kLayout);
    if (Ref<Node> paper = getNode("winPaper")) {
        const Point at = paper->getPosition();
        const Size size = paper->getContentSize();
        // A paper at (480, 320) and 600 by 400 gives a region starting at (256, 170), 420 wide and
        // 280 high.
        setAllowSize(at.x - 224, at.y - 150, size.width * 0.7, size.height * 0.7);
    }
    showIn(getNode("plusNode"), "+" + std::to_string(level), kRed);
    showIn(getNode("plusSuc"), setCountText(count), kRed);
    const SetColour shade = setValueColour(count);
    const Color3B colour{static_cast<uint8_t>(shade.r), static_cast<uint8_t>(shade.g), static_cast<uint8_t>(shade.b)};
    const ValueRef row = shareMap().getDataFormFile(kTable)[std::to_string(level)];
    for (int i = 0; i < 5; ++i) {
        // Node numbers start at 1, so valueNode1 shows "health". A missing field shows as +0.
        showIn(getNode("valueNode" + std::to_string(i + 1)), "+" + std::to_string(row[kValueKeys[i]].asInt(0)), colour);
    }
}

}  // namespace vek
