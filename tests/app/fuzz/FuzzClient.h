#pragma once
// The client the libFuzzer targets drive: one runtime with a running scene, an open scripted
// connection and every module loaded, as the program has it, and the reset that makes every
// input start from a client with nothing waiting or queued.

#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "core/GlobalData.h"
#include "core/RequestRoad.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/net/ScriptedConnection.h"
#include "host/ui/BaseScene.h"
#include "host/ui/PopupLog.h"

namespace vek::fuzz {

struct FuzzClient {
    FuzzClient() {
        rt().get<Director>().runWithScene(BaseScene::create());
        auto connection = std::make_unique<ScriptedConnection>();
        sent = connection.get();
        connection->setAutoAccept(true);
        connection->open("ws://127.0.0.1:8300/echo.ws");
        shareVekMgr().setConnection(std::move(connection));
        loadAllModules();
        rt().get<Director>().step(1.0 / 60);
    }

    // What is still filed is answered, a long frame lets toasts fade out, and what the runtime
    // keeps is dropped (it would otherwise grow with every input and look like a leak).
    void reset() {
        std::vector<std::string> filed;
        for (const auto& entry : rt().get<RequestRoad>().m_CallFuns()) filed.push_back(entry.first);
        for (const std::string& id : filed) {
            shareVekMgr().setTempComm(Value::object().set("id", std::stoi(id)).set("result", 0));
            onCommandResp();
        }
        rt().get<Director>().step(5.0);
        rt().get<Log>().clear();
        rt().get<PopupLog>().clear();
        shareVekMgr().cleanChatValues();
        while (!shareVekMgr().isEmptyFightValue()) shareVekMgr().popFightValue();
        GlobalData::clearGlobleData();
        sent->clearSent();
    }

    Runtime runtime;
    ScriptedConnection* sent = nullptr;
};

}  // namespace vek::fuzz
