#pragma once
// The faction window as the shipped client has it: the real hub, whose faction button opens the
// shell through the faction module's own opener, and the real chat panel, on a scripted game
// connection. The player is
// "hero.s1"; with a faction its name is 天剑盟.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChatModule.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionInfo.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionModule.h"
#include "faction/FactionOther.h"
#include "faction/FactionOtherCell.h"
#include "hub/HubWorld.h"

namespace vek::factiontest {

inline std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// A faction info record with a group (texts given in UTF-8, sent in GB2312).
inline Value infoReply(int myp, const std::string& name = "天剑盟", int jinxiang = 0, int baishanmen = 0) {
    Value group = Value::object();
    group.set("groupname", gb(name));
    group.set("leader", gb("逍遥子.s1"));
    group.set("members", 5);
    group.set("prestige", 2600);
    group.set("level", 2);
    group.set("domain", "");
    group.set("exploit", 12);
    group.set("myp", myp);
    group.set("notice", gb("同心协力"));
    Value reply = Value::object();
    reply.set("group", group);
    reply.set("jinxiang", jinxiang);
    reply.set("baishanmen", baishanmen);
    return reply;
}

// A list reply of `names` in rank order; myApply as received, or null.
inline Value listReply(const std::vector<std::string>& gbNames, const std::string& myApplyGb = "") {
    Value groups = Value::array();
    for (size_t i = 0; i < gbNames.size(); ++i) {
        Value row = Value::object();
        row.set("groupname", gbNames[i]);
        row.set("level", static_cast<int>(i) + 1);
        row.set("members", 10);
        row.set("prestige", 1000 - static_cast<int>(i));
        groups.append(row);
    }
    Value reply = Value::object();
    reply.set("groups", groups);
    if (myApplyGb.empty()) {
        reply.set("myApply", Value());
    } else {
        reply.set("myApply", myApplyGb);
    }
    return reply;
}

inline std::vector<std::string> names(size_t n) {
    std::vector<std::string> out;
    for (size_t i = 1; i <= n; ++i) out.push_back(gb("帮派") + std::to_string(i));
    return out;
}

class FactionWorld {
public:
    explicit FactionWorld(bool member, long long gold = 500) : world_(1040, 1, 20) {
        registerFactionOpeners();  // the real shell in place of the hub world's recorder
        registerChatOpeners();     // and the real chat panel
        world_.player().gBase.set("gold", gold);
        if (member) world_.player().gRole.set("guild", gb("天剑盟"));
        hub_ = world_.enterCity();
    }

    // The hub's faction button, then the shell it added.
    Ref<FactionMainLayer> open() {
        EXPECT_TRUE(kit().press(*hub_, "onBangPai"));
        Ref<FactionMainLayer> shell =
            std::dynamic_pointer_cast<FactionMainLayer>(kit().scene()->getChildByTag(FactionMainLayer::kRootTag));
        shell_ = shell;
        return shell;
    }
    Ref<FactionFirstPaperLayer> home() const {
        const Ref<FactionMainLayer> shell = shell_.lock();
        return shell ? shell->home() : nullptr;
    }
    Ref<FactionInfo> info() const { return home() ? home()->infoPage() : nullptr; }
    Ref<FactionOther> list() const { return home() ? home()->otherPage() : nullptr; }

    // Answers the last 8 or 9 and lets the rows' timed actions run.
    void answerInfo(const Value& reply) { net().replyToLast(8, reply); }
    void answerList(const Value& reply) {
        net().replyToLast(9, reply);
        kit().stepFor(0.05 * (static_cast<double>(reply["groups"].size()) + 2));
    }
    void tapRow(int i) {
        const FactionOther::Row* row = list()->row(i);
        ASSERT_TRUE(row && row->item);
        list()->onRowTap(Args::of(i, row->item));
    }
    int count(int cmd) {
        int n = 0;
        for (const Value& request : world_.net().requests()) n += request["cmd"].asInt() == cmd;
        return n;
    }
    std::vector<int> commands() {
        std::vector<int> out;
        for (const Value& request : world_.net().requests()) out.push_back(request["cmd"].asInt());
        return out;
    }
    Point hubButtons() const { return hub_->getNode("allBtnNd")->getPosition(); }

    Ref<MainUILayer> hub() const { return hub_; }
    hubtest::HubWorld& world() { return world_; }
    testkit::EngineKit& kit() { return world_.kit(); }
    testkit::NetKit& net() { return world_.net(); }

private:
    hubtest::HubWorld world_;
    Ref<MainUILayer> hub_;
    WeakRef<FactionMainLayer> shell_;
};

}  // namespace vek::factiontest
