/*
 * Lets a window hand over to the hub's chat panel and return when the panel closes. The panel is
 * found through the hub, given its partner, slid in and then told what to call on closing.
 */
#include "chat/PrivateChat.h"

#include "chat/ChatLayer.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Layer.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"

namespace vek {

void setRootWindowShown(int rootTag, bool shown) {
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const Ref<Node> window = scene ? scene->getChildByTag(rootTag) : nullptr;
    if (!window) return;
    // A window that is not a Layer only changes its visibility.
    if (auto* layer = dynamic_cast<Layer*>(window.get())) layer->setTouchEnabled(shown);
    window->setVisible(shown);
}

bool privateChatFrom(const std::function<void()>& hide, const std::string& fullNameGb, Callback showAgain) {
    const Ref<MainUILayer> hub = getMainUI();
    const Ref<ChatLayer> panel = hub ? std::dynamic_pointer_cast<ChatLayer>(hub->mChatLayer) : nullptr;
    // Tested before hide runs: without a panel, no close would come to show the window again.
    if (!panel) return false;
    if (hide) hide();
    panel->privateByName(UtilTools::GB2312ToUTF8(fullNameGb));
    panel->popChatLayer();
    panel->setCloseSelector([showAgain = std::move(showAgain)] { showAgain(); });
    return true;
}

}  // namespace vek
