/*
 * Registers two named openers through which the hub reaches the chat panel. The first builds a
 * panel and stores it in the hub's mChatLayer; the second reads that field back, so it finds
 * nothing to slide in until the field is filled.
 */
#include "chat/ChatModule.h"

#include "chat/ChatLayer.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "hub/HubOpeners.h"
#include "hub/MainUILayer.h"

namespace vek {

namespace {

constexpr int kPanelZOrder = 20;

}  // namespace

void registerChatOpeners() {
    registerCheckedOpener(hubopen::ChatLayer, [](const Args& a) {
        Ref<MainUILayer> hub = a.as<MainUILayer>(1);
        if (!hub) return false;
        Ref<ChatLayer> panel = ChatLayer::create();
        panel->init();
        hub->addChild(panel, kPanelZOrder);
        panel->setPosition(ChatLayer::kParkedAt);
        hub->mChatLayer = panel;
        return true;
    });
    registerCheckedOpener(hubopen::PopChatLayer, [](const Args& a) {
        Ref<MainUILayer> hub = a.as<MainUILayer>(1);
        // A missing hub and a field holding another type both end as a null panel, so one test
        // covers both.
        Ref<ChatLayer> panel = hub ? std::dynamic_pointer_cast<ChatLayer>(hub->mChatLayer) : nullptr;
        if (!panel) return false;
        panel->popChatLayer();
        return true;
    });
}

void registerChatModule() { registerModule("chat/ChatLayer", [] { registerChatOpeners(); }); }

}  // namespace vek
