/*
 * Records the name of the frame a sprite shows and takes its size from the current runtime's
 * SpriteFrameCache. The create functions that take a name go through setDisplayFrame.
 */
#include "host/engine/Sprite.h"

#include "host/base/Runtime.h"
#include "host/engine/SpriteFrameCache.h"

namespace vek {

Sprite::Sprite() { setAnchorPoint({0.5, 0.5}); }

Ref<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = create();
    sprite->setDisplayFrame(frameName);
    return sprite;
}

Ref<Sprite> Sprite::create(const std::string& fileName) { return createWithSpriteFrameName(fileName); }

void Sprite::setDisplayFrame(const std::string& frameName) {
    frame_ = frameName;
    // With no current runtime the name is still recorded and the size stays.
    if (Runtime* runtime = Runtime::currentOrNull()) {
        const SpriteFrameCache& frames = runtime->get<SpriteFrameCache>();
        // Looked up only now: a frame cached later has no effect until this is called again.
        if (frames.hasFrame(frameName)) setContentSize(frames.frameSize(frameName));
    }
}

void Sprite::describeFields(std::string& out) const {
    if (!frame_.empty()) out += " frame=\"" + frame_ + "\"";
}

}  // namespace vek
