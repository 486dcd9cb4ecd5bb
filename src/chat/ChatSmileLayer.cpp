/*
 * Handles a single pick: the first touch that ends is mapped to a smiley number, the input line is
 * rewritten with its code, and the picker shrinks and leaves. The input line is held weakly, so
 * the picker still closes normally when the line is gone.
 */
#include "chat/ChatSmileLayer.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "host/engine/Actions.h"

namespace vek {

Ref<ChatSmileLayer> ChatSmileLayer::create() { return makeScreen<ChatSmileLayer>(); }

void ChatSmileLayer::init(const Ref<InputLabel>& input) {
    input_ = input;
    CCBReaderLoad(kLayout);
    registerScriptTouchHandler(register_(this, &ChatSmileLayer::onTouch), kTouchPriority, true);
}

void ChatSmileLayer::onTouch(const Args& args) {
    if (done_ || args.text(1) != "ended") return;
    // Set at once, so a second touch ending during the shrink cannot append another code.
    done_ = true;
    const Point at = convertToNodeSpace(Point{args.number(2), args.number(3)});
    const int number = smileAtPoint(at.x, at.y);
    Ref<InputLabel> input = input_.lock();
    if (number > 0 && input && input->canInsertSmile()) {
        // The code is appended to GB2312 text, hence the conversion there and back.
        const std::string typed = UtilTools::UTF8ToGB2312(input->getRealString());
        input->setRealString(UtilTools::GB2312ToUTF8(withSmileCode(typed, number)));
    }
    WeakRef<ChatSmileLayer> weak = std::static_pointer_cast<ChatSmileLayer>(shared_from_this());
    runAction(Sequence::create({ScaleTo::create(kScaleTime, 0), CallFunc::create([weak] {
                                    if (Ref<ChatSmileLayer> self = weak.lock()) self->removeSelf();
                                })}));
}

void ChatSmileLayer::removeSelf() { removeFromParentAndCleanup(true); }

}  // namespace vek
