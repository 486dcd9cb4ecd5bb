#pragma once
// A label drawn from a digit image: glyphs of one width and height, starting at a character
// code. Size: characters × item width by item height. Anchor (0, 0).

#include <string>

#include "host/engine/Node.h"

namespace vek {

class LabelAtlas : public Node {
public:
    static Ref<LabelAtlas> create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                  double itemHeight, int startCharMap);
    const char* kind() const override { return "LabelAtlas"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& getCharMapFile() const { return charMap_; }
    double getItemWidth() const { return itemWidth_; }
    double getItemHeight() const { return itemHeight_; }
    int getStartCharMap() const { return startChar_; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::string text_;
    std::string charMap_;
    double itemWidth_ = 0;
    double itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace vek
