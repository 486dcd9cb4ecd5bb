/*
 * Sends one incense offering per button press and shows the server's answer as a toast. No state
 * is kept between presses.
 */
#include "faction/FactionJinxiang.h"

#include "core/Pack.h"
#include "faction/FactionActivityRules.h"
#include "faction/FactionRequests.h"

namespace vek {

Ref<FactionJinxiang> FactionJinxiang::create() { return makeScreen<FactionJinxiang>(); }

void FactionJinxiang::bindings(LayoutBindings& b) {
    b.handler("onSure", &FactionJinxiang::onSure);
    b.handler("onExit", static_cast<void (FactionJinxiang::*)(const Args&)>(&FactionJinxiang::onExit));
}

void FactionJinxiang::init() { CCBReaderLoad(kLayout); }

void FactionJinxiang::onSure(const Args& args) {
    const Ref<Node> button = args.as<Node>(2);
    // The pressed button's tag picks the type. Without a button in the arguments, the integer at
    // index 1 is taken as the tag, so a button tagged 12 and a plain 12 both give type 1.
    const int type = offeringTypeOfTag(button ? button->getTag() : args.integer(1));
    Value members = Value::object();
    members.set("type", type);
    sendFactionCommand(command_groupContribute, register_(this, &FactionJinxiang::onContributeBack), members);
}

void FactionJinxiang::onContributeBack(const Args& args) { toastFactionDesp(args.value(2)); }

void FactionJinxiang::onExit(const Args&) {
    // Keeps the dialog alive until its removal has finished.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
