#pragma once
// An image node. There are no images: the sprite records the frame (or file) name it shows,
// and takes the frame's size from the SpriteFrameCache (0 × 0 when unknown). Anchor (0.5, 0.5).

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
    // Shows another frame; the content size follows the frame's known size.
    void setDisplayFrame(const std::string& frameName);
    bool isFrameDisplayed(const std::string& frameName) const { return frame_ == frameName; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::string frame_;
};

}  // namespace vek
