/*
 * Sizes a label made of equal cells from its character count. create() stores the cell size before
 * it calls setString(), because the content size is computed there.
 */
#include "host/engine/LabelAtlas.h"

#include "host/engine/Label.h"

namespace vek {

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                   double itemHeight, int startCharMap) {
    auto label = std::make_shared<LabelAtlas>();
    label->charMap_ = charMapFile;
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startChar_ = startCharMap;
    label->setString(text);
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Counts characters, not bytes: "12:30" with cells of 10 by 16 gives 50 by 16. Empty text has
    // width 0 but keeps the height.
    setContentSize({static_cast<double>(Label::glyphCount(text)) * itemWidth_, itemHeight_});
}

void LabelAtlas::describeFields(std::string& out) const { out += " text=\"" + text_ + "\""; }

}  // namespace vek
