#pragma once
// An image node. There are no images: the sprite records the frame (or file) name it shows,
// and takes the size of a frame the SpriteFrameCache knows (an unknown frame keeps the
// present size, 0 × 0 for a new sprite). Anchor (0.5, 0.5).

#include <string>

#include "host/engine/Node.h"

namespace vek {

class Sprite : public Node {
public:
    Sprite();
    static Ref<Sprite> create();
    static Ref<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // An image file; recorded like a frame name.
    static Ref<Sprite> create(const std::string& fileName);
    const char* kind() const override { return "Sprite"; }

    const std::string& getDisplayFrameName() const { return frame_; }
    // Shows another frame; the content size follows a known frame's size.
    void setDisplayFrame(const std::string& frameName);
    bool isFrameDisplayed(const std::string& frameName) const { return frame_ == frameName; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::string frame_;
};

}  // namespace vek
