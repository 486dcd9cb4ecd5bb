#pragma once
// The events hub as the shipped client has it: the real hub, whose greeting and events button
// open it through the events module's own opener, on a scripted game connection and scripted
// HTTP, with the device clock fixed. A test event dialog (rows of claim buttons) can stand in for
// the dialog class of an event id; a label's text reads plainly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "celebrate/KaiFuActivityCell.h"
#include "celebrate/KaiFuEventDialog.h"
#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/KaiFuModule.h"
#include "celebrate/KaiFuNumberInfo.h"
#include "core/host/UtilTools.h"
#include "host/base/DeviceClock.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "hub/HubWorld.h"

namespace vek::kaifutest {

inline constexpr long long kNow = 1766000000;

// The text of `node` when it is a Label, else "<none>".
inline std::string labelTextOf(const Ref<Node>& node) {
    const auto* label = dynamic_cast<const Label*>(node.get());
    return label ? label->getString() : "<none>";
}

// Rows of claim buttons, one per reward row, drawn by the row-state table.
class TestEventDialog : public KaiFuEventDialog {
public:
    static Ref<TestEventDialog> create() { return makeScreen<TestEventDialog>(); }
    const char* kind() const override { return "TestEventDialog"; }
    void init(ValueRef reply) override {
        KaiFuEventDialog::init(reply);
        for (size_t k = 0; k < record_.rows.size(); ++k) {
            Ref<ControlButton> button = ControlButton::create();
            button->setContentSize({120, 50});
            addChild(button);
            buttons.push_back(button);
            drawRow(static_cast<int>(k) + 1);
        }
    }
    std::vector<Ref<ControlButton>> buttons;
    int draws = 0;

protected:
    void drawRow(int position) override {
        ++draws;
        drawClaimButton(buttons[static_cast<size_t>(position) - 1], row(position)->status);
    }
};

// A reply to 100 opening `ids` (state 1).
inline Value listReply(const std::vector<int>& ids) {
    Value open = Value::array();
    for (int id : ids) open.append(Value::object().set("id", id).set("state", 1));
    return Value::object().set("result", 0).set("activitiesIsOpen", open);
}

// A reply to 102 for `id` with rows of the given states.
inline Value eventReply(int id, const std::vector<int>& states) {
    Value rows = Value::array();
    for (size_t k = 0; k < states.size(); ++k) {
        Value props = Value::array().append(Value::object().set("i", 5001).set("c", 2));
        rows.append(Value::object()
                        .set("orderId", static_cast<int>(k) + 11)
                        .set("limitNum", 0)
                        .set("key", 0)
                        .set("count", 0)
                        .set("state", states[k])
                        .set("props", props));
    }
    Value msg = Value::object().set("activitiesId", id).set("icon", UtilTools::UTF8ToGB2312("开服七天")).set("consumptions", rows);
    return Value::object().set("result", 0).set("activitiesMsg", msg);
}

class KaiFuWorld {
public:
    KaiFuWorld() : world_(1040, 1, 20) {
        registerKaiFuOpeners();  // the real events hub in place of the hub world's recorder
        world_.kit().runtime().get<DeviceClock>().setFixed(kNow);
        VekMgr& mgr = shareVekMgr();
        mgr.m_game_plat_name = "qk wanderer";
        mgr.m_serverId = 1;
    }

    // Enters the city; the hub's greeting opens the events hub.
    Ref<KaiFuMainLayer> enter() {
        hub_ = world_.enterCity();
        return eventsHub();
    }
    Ref<KaiFuMainLayer> eventsHub() {
        return std::dynamic_pointer_cast<KaiFuMainLayer>(kit().scene()->getChildByTag(KaiFuMainLayer::kRootTag));
    }
    // Enters, answers the list with `ids` and lets a frame pass.
    Ref<KaiFuMainLayer> openWith(const std::vector<int>& ids) {
        Ref<KaiFuMainLayer> events = enter();
        EXPECT_TRUE(events);
        net().replyToLast(KaiFuMainLayer::kListCommand, listReply(ids));
        kit().stepFrames(1);
        return events;
    }
    // A tap on the card at 1-based `position` through the touch dispatcher.
    void tapCard(const KaiFuMainLayer& events, int position) {
        const Point at = events.cards().at(static_cast<size_t>(position) - 1)->convertToWorldSpace({70, 150});
        kit().touch(at.x, at.y);
    }
    template <class T>
    std::vector<Ref<T>> onScene() {
        std::vector<Ref<T>> out;
        for (const Ref<Node>& child : kit().scene()->getChildren()) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
        }
        return out;
    }
    int count(int cmd) {
        int n = 0;
        for (const Value& request : world_.net().requests()) n += request["cmd"].asInt() == cmd;
        return n;
    }

    Ref<MainUILayer> hub() const { return hub_; }
    hubtest::HubWorld& world() { return world_; }
    testkit::EngineKit& kit() { return world_.kit(); }
    testkit::NetKit& net() { return world_.net(); }
    ScriptedHttpClient& http() { return world_.http(); }

private:
    hubtest::HubWorld world_;
    Ref<MainUILayer> hub_;
};

}  // namespace vek::kaifutest
