/*
 * Fetches another player's details and shows them as a pop-up. requestPlayerCard sends the
 * command, and the caller's handler passes the reply to openPlayerCardFromReply. That checks the
 * result, parses the info into a PlayerCard and adds a layer drawn from it to the running scene.
 */
#include "letter/PlayerCard.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/Toast1.h"
#include "letter/PlayerInfoLayer.h"

namespace vek {

namespace {

std::string text(ValueRef info, const char* key) {
    // The text stays in GB2312 here; it is converted to UTF-8 only when it is drawn.
    return info[key].isString() ? boundedGbText(info[key].asString(), kMaxCardTextBytes) : std::string();
}

int integer(ValueRef info, const char* key) { return info[key].isInt() ? info[key].asInt(0) : 0; }

// Read as 64 bits to match the long long attributes of the card; level, head and the like go
// through integer instead.
long long attribute(ValueRef info, const char* key) { return info[key].isInt() ? info[key].asInt64(0) : 0; }

}  // namespace

// Reply keys and card fields have different names, so each pair has to be kept as it is: "po"
// fills ct and "shou" fills jr, for instance.
PlayerCard readPlayerCard(ValueRef info) {
    PlayerCard card;
    card.name = text(info, "name");
    card.faction = text(info, "guild");
    card.head = integer(info, "head");
    card.level = integer(info, "lev");
    card.job = integer(info, "zhiye");
    card.bone = integer(info, "bone");
    card.hair = integer(info, "hair");
    card.color = integer(info, "color");
    card.qx = attribute(info, "health");
    card.nl = attribute(info, "blue");
    card.wg = attribute(info, "waiGong");
    card.ng = attribute(info, "neiGong");
    card.mz = attribute(info, "zhong");
    card.bj = attribute(info, "bao");
    card.ct = attribute(info, "po");
    card.sd = attribute(info, "speed");
    card.hn = attribute(info, "blueSpeed");
    card.wf = attribute(info, "waiFang");
    card.nf = attribute(info, "neiFang");
    card.sb = attribute(info, "shanBi");
    card.jr = attribute(info, "shou");
    card.gd = attribute(info, "dang");
    const ValueRef equip = info["equip"];
    if (equip.isArray()) {
        for (size_t k = 0; k < equip.size() && k < static_cast<size_t>(kCardSlots); ++k) {
            // The reply counts slots from 0 and the card from 1, so its entry 3 lands in equip[4].
            // Entries past the eighth are ignored, and one that is no integer leaves just its own
            // slot empty.
            card.equip[k + 1] = equip[k].isInt() ? equip[k].asInt(0) : 0;
        }
    }
    return card;
}

std::optional<PlayerCard> playerCardFromReply(ValueRef reply) {
    // A reply without a result reads as -1 and is handled as a failure.
    if (reply["result"].asInt(-1) != 0) {
        // The server's text is GB2312 and has to be converted before the toast shows it; a "desp"
        // that is no string gives an empty toast.
        const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].isString() ? reply["desp"].asString() : "");
        Toast1::createFromCCBI()->addWithStringAndFade(desp);
        return std::nullopt;
    }
    return readPlayerCard(reply["info"]);
}

std::string jobText(int job) {
    switch (job) {
        case 1: return "剑客";
        case 2: return "刀客";
        default: return "无";
    }
}

Ref<PlayerInfoLayer> openPlayerCard(const PlayerCard& card) {
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return nullptr;
    Ref<PlayerInfoLayer> layer = PlayerInfoLayer::create();
    layer->init();
    // Comes after init, which loads the layout and looks up the slot backgrounds that this call
    // draws on.
    layer->setPlayerInfo(card);
    scene->addChild(layer, kCardZOrder);
    return layer;
}

std::optional<PlayerCard> openPlayerCardFromReply(ValueRef reply) {
    std::optional<PlayerCard> card = playerCardFromReply(reply);
    // The record is returned even when no scene is running and nothing could be opened.
    if (card) openPlayerCard(*card);
    return card;
}

void requestPlayerCard(const std::string& fullName, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", SCAN_INFO);
    VekMgr::addJsonString(request, "name", fullName);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

}  // namespace vek
