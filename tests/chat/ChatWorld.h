#pragma once
// The chat panel as the shipped client has it: the real hub, whose build makes the panel
// through the chat module's own openers, on a scripted game connection. The player is
// "hero.s1".

#include <gtest/gtest.h>

#include <string>

#include "chat/ChatLayer.h"
#include "chat/ChatModule.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "hub/MainUILayer.h"
#include "hub/HubWorld.h"

namespace vek::chattest {

inline std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// A chat message record as the server sends it (texts given in UTF-8, sent in GB2312).
inline Value message(int channel, const std::string& sender, const std::string& text, const std::string& receiver = "") {
    Value m = Value::object();
    m.set("t", channel);
    m.set("s", gb(sender));
    m.set("c", gb(text));
    if (!receiver.empty()) m.set("r", gb(receiver));
    return m;
}

class ChatWorld {
public:
    ChatWorld() {
        // The hub world records other subsystems' screens; the chat panel is the real one.
        registerChatOpeners();
        hub_ = world_.enterCity();
    }

    Ref<MainUILayer> hub() const { return hub_; }
    Ref<ChatLayer> panel() const { return std::dynamic_pointer_cast<ChatLayer>(hub_->mChatLayer); }
    testkit::EngineKit& kit() { return world_.kit(); }
    testkit::NetKit& net() { return world_.net(); }

    // Queues messages in the host's chat queue and runs one frame per message.
    void receive(const Value& m, int frames = 1) {
        shareVekMgr().pushChatValue(m);
        kit().stepFrames(frames);
    }
    void open() {
        panel()->popChatLayer();
        kit().stepFor(0.2);
    }
    // The texts the hub's ticker shows (its lines' labels).
    std::vector<std::string> tickerTexts() const { return testkit::EngineKit::texts(hub_->mChatBg); }

private:
    hubtest::HubWorld world_;
    Ref<MainUILayer> hub_;
};

}  // namespace vek::chattest
