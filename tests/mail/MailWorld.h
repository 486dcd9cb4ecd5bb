#pragma once
// The mail window as the shipped client has it: the real hub, whose gift-box button opens the
// window through the mail module's own opener, on a scripted game connection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/UtilTools.h"
#include "hub/HubWorld.h"
#include "mail/MailMainLayer.h"
#include "mail/MailModule.h"
#include "mail/MailTitleCell.h"

namespace vek::mailtest {

inline std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// A listed mail: type 1 (attachments) unless given, texts in GB2312.
inline Value mailRow(int id, int type = 1, int read = 0, int got = 0) {
    return Value::object()
        .set("id", id)
        .set("n", gb("邮件") + std::to_string(id))
        .set("s", gb("系统"))
        .set("d", "2026-12-2" + std::to_string(id % 10))
        .set("type", type)
        .set("v", read)
        .set("get", got);
}
inline Value listReply(const std::vector<Value>& rows) {
    Value list = Value::array();
    for (const Value& row : rows) list.append(row);
    return Value::object().set("result", 0).set("list", list);
}
inline Value mails(int n) {
    std::vector<Value> rows;
    for (int id = 1; id <= n; ++id) rows.push_back(mailRow(id));
    return listReply(rows);
}
// A detail reply: the text, canDelete and the attachment object.
inline Value infoReply(int id, const std::string& text, int canDelete, const std::string& attach = "{}") {
    Value info = Value::object()
                     .set("id", id)
                     .set("content", gb(text))
                     .set("canDelete", canDelete)
                     .set("attach", testkit::json(attach));
    return Value::object().set("result", 0).set("info", info);
}

class MailWorld {
public:
    MailWorld() : world_(1040, 1, 20) {
        registerMailOpeners();  // the real window in place of the hub world's recorder
        hub_ = world_.enterCity();
    }

    Ref<MailMainLayer> open() {
        EXPECT_TRUE(kit().press(*hub_, "onLiBao"));
        for (const Ref<Node>& child : kit().scene()->getChildren()) {
            if (auto window = std::dynamic_pointer_cast<MailMainLayer>(child)) return window;
        }
        return nullptr;
    }
    // Opens, answers 47 and lets every row be made.
    Ref<MailMainLayer> openWith(const Value& list) {
        Ref<MailMainLayer> window = open();
        net().replyToLast(MailMainLayer::kListCommand, list);
        kit().stepFrames(static_cast<int>(list["list"].size()) + 2);
        return window;
    }
    // Selects mail `index` and answers its 48 with `detail`.
    void show(MailMainLayer& window, int index, const Value& detail) {
        window.selectMail(Args::of(index));
        net().replyToLast(MailMainLayer::kInfoCommand, detail);
    }
    int count(int cmd) {
        int n = 0;
        for (const Value& request : world_.net().requests()) n += request["cmd"].asInt() == cmd;
        return n;
    }
    Point hubButtons() const { return hub_->getNode("allBtnNd")->getPosition(); }

    Ref<MainUILayer> hub() const { return hub_; }
    testkit::EngineKit& kit() { return world_.kit(); }
    testkit::NetKit& net() { return world_.net(); }

private:
    hubtest::HubWorld world_;
    Ref<MainUILayer> hub_;
};

}  // namespace vek::mailtest
