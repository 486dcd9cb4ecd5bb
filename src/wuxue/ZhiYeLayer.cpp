/*
 * Lets the player choose the sword or the blade school and sends that choice once. The layer
 * removes itself as soon as the request is out, so the answer goes to a SchoolChoiceReply kept by
 * the runtime, which outlives the layer.
 */
#include "wuxue/ZhiYeLayer.h"

#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

struct SchoolChoiceDesk {
    Ref<SchoolChoiceReply> reply = std::make_shared<SchoolChoiceReply>();
};

}  // namespace

Ref<ZhiYeLayer> ZhiYeLayer::create() { return makeScreen<ZhiYeLayer>(); }

void ZhiYeLayer::bindings(LayoutBindings& b) {
    b.handler("onJian", &ZhiYeLayer::onJian);
    b.handler("onDao", &ZhiYeLayer::onDao);
}

void ZhiYeLayer::init() { CCBReaderLoad(kLayout); }

void ZhiYeLayer::onJian(const Args&) { choose(kSword); }

void ZhiYeLayer::onDao(const Args&) { choose(kBlade); }

void ZhiYeLayer::choose(int school) {
    if (chosen_) return;
    chosen_ = true;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", CMD_CHOOSE_SCHOOL);
    VekMgr::addJsonInt(request, "z", school);
    const Ref<SchoolChoiceReply> reply = SchoolChoiceReply::shared();
    shareVekMgr().sendMsgFromQul(request, register_(reply, &SchoolChoiceReply::onChooseBack));
    // Holds the layer through its own removal, which may drop the last other reference while
    // choose is still running.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

Ref<SchoolChoiceReply> SchoolChoiceReply::shared() { return rt().get<SchoolChoiceDesk>().reply; }

void SchoolChoiceReply::onChooseBack(const Args& args) {
    // The task screen is refreshed whatever the answer says; a toast appears only when the reply
    // carries a message.
    openScreen("TaskLayer.updateData");
    const std::string text = UtilTools::GB2312ToUTF8(args.value(2)["desp"].asString());
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

}  // namespace vek
