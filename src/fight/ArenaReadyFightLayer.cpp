/*
 * Saves the chosen scheme and then challenges the named opponent, as a chain of replies. onFight
 * sends the scheme, listenNewScheme sends the challenge once the save is accepted, and listenFight
 * handles the answer. The name given to init is kept until the challenge needs it.
 */
#include "fight/ArenaReadyFightLayer.h"

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepRules.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {
void toast(const std::string& serverText) {
    const std::string text = UtilTools::GB2312ToUTF8(serverText);
    // An empty server text shows no toast.
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}
}  // namespace

Ref<ArenaReadyFightLayer> ArenaReadyFightLayer::create() { return makeScreen<ArenaReadyFightLayer>(); }

void ArenaReadyFightLayer::init(const std::string& name) {
    enemyName = name;
    initWindow({kLayout, kTitle, kScheme, KfOffer{}, true, false});
}

void ArenaReadyFightLayer::onFight(const Args&) { requestNewSkill(register_(this, &ArenaReadyFightLayer::listenNewScheme)); }

void ArenaReadyFightLayer::listenNewScheme(const Args& args) {
    const ValueRef reply = args.value(2);
    // A refused save ends the chain here, so no challenge goes out with an unsaved scheme.
    if (!saveAccepted(reply)) {
        toast(reply["desp"].asString());
        return;
    }
    Value challenge = Value::object();
    VekMgr::addJsonInt(challenge, "cmd", kArenaChallengeCommand);
    VekMgr::addJsonString(challenge, "enemyName", enemyName);
    shareVekMgr().sendMsgFromQul(challenge, register_(this, &ArenaReadyFightLayer::listenFight));
}

void ArenaReadyFightLayer::listenFight(const Args& args) {
    const ValueRef reply = args.value(2);
    // Only result 1 shows the server's text; other results pass silently here.
    if (reply["result"].asInt(0) == 1) toast(reply["desp"].asString());
}

}  // namespace vek
