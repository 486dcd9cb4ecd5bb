#pragma once
// The martial-arts book of BookWorld with growth tables for the detail window and its pop-ups:
// attribute 0 at 100 × tier and attribute 7 at 10 × tier, each raised by 5 a level; fragments
// cost tier + level, a breakthrough 10 × tier; mnemonic 5001 (slot 0) flat on attribute 0, +7
// a level. The art detail window is the real one; its pop-ups and panel are recorded unless a
// test registers them too (registerWuxueInfoChildOpeners).

#include <array>
#include <string>
#include <vector>

#include "core/host/SkillBase.h"
#include "wuxue/BookWorld.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueModule.h"

namespace vek::wuxuetest {

// Bonus tables of the arts under test: attribute 0 at 100 × tier and attribute 7 at 10 × tier,
// each raised by 5 a level; fragments cost tier + level, a breakthrough 10 × tier.
inline Value withGrowth(Value record, double cd) {
    Value chongshu = Value::array();
    Value byTier = Value::object();
    Value propNum = Value::array();
    Value chongC = Value::array();
    Value blue = Value::array();
    for (int t = 1; t <= 9; ++t) {
        Value bases = Value::array();
        Value lists = Value::array();
        for (int a = 0; a < 14; ++a) {
            bases.append(a == 0 ? 100 * t : a == 7 ? 10 * t : 0);
            Value list = Value::array();
            for (int l = 0; l <= 5; ++l) list.append(a == 0 || a == 7 ? 5 * l : 0);
            lists.append(list);
        }
        chongshu.append(bases);
        byTier.set(std::to_string(t), lists);
        Value costs = Value::array();
        for (int l = 0; l < 5; ++l) costs.append(t + l);
        propNum.append(costs);
        if (t < 9) chongC.append(10 * t);
        blue.append(10 + t);
    }
    record.set("_chongshu", chongshu);
    record.set("_chongshuLev", byTier);
    record.set("_lev_propNum", propNum);
    record.set("_chong_propC", chongC);
    record.set("_blue", blue);
    record.set("times", testkit::json("[3]"));
    record.set("cd", cd);
    record.set("desp", std::string("一门功夫。"));
    record.set("_kouJueId", testkit::json("[5001, 5002, 5003, 5004]"));
    return record;
}

// The book's fixture with growth tables, a mnemonic on attribute 0 (flat, +7 a level) and 502
// sharing component 101 with 501.
struct InfoWorld {
    explicit InfoWorld(const std::vector<Learned>& learned = defaultArts(), std::array<int, 4> kj = {2, 0, 0, 0})
        : w(learned) {
        Value arts = testkit::json(kArts);
        for (const char* id : {"101", "201", "501", "502"}) arts.set(id, withGrowth(arts[id], 1.25));
        arts.update("502", [](Value& r) { r.set("assemble", testkit::json("[201, 202, 101]")); });
        arts.update("101", [](Value& r) { r.set("assembledsc", testkit::json(R"(["合击之术"])")); });
        shareMap().setTable("out.data", arts);
        shareMap().setTable("koujue.data", testkit::json(R"({"5001": {"_attrIndex": 0, "_ratio": 0, "_lev": [7, 14, 21]}})"));
        Value role = bookRole(learned);
        Value entries = Value::array();
        for (const Learned& l : learned) {
            Value e = testkit::json(R"({"_grade": 2})");
            e.set("_id", l.id);
            e.set("_bigLev", l.tier);
            e.set("_lev", l.level);
            Value levels = Value::array();
            for (int k : kj) levels.append(k);
            e.set("_kj", levels);
            entries.append(e);
        }
        role.set("gOutKF", entries);
        role.set("bag", testkit::json(R"([{"i": 8101, "c": 6}])"));
        shareVekMgr().setPlayerData(PlayerData(role));
        registerWuxueInfoOpeners();  // the real window over the fixture's recorder
        for (const char* name : {"WuxueTupuLayer", "WuxueShenjieLayer", "KJSJLayer", "SuipianHechengLayer"}) {
            std::string opener = name;
            registerOpener(opener, [this, opener](const Args& args) { opened.push_back({opener, args}); });
        }
        book = w.openFromHub();
    }

    Ref<WuxueInfo> openRow(int artId) {
        w.kit().tapNode(*w.artRow(*book, artId));
        return getWuxueInfo();
    }

    // The server's answer: the learned art's new state, then the reply.
    void answer(int cmd, int artId, int tier, int level, int grade = 2, int result = 0) {
        Value entries = Value::array();
        for (SkillBase art : shareVekMgr().getPlayerData().gOutKF) {
            if (art._id == artId) {
                art._bigLev = tier;
                art._lev = level;
                art._grade = grade;
            }
            entries.append(art.toJson());
        }
        Value change = Value::object();
        change.set("gOutKF", entries);
        Value message = Value::object();
        message.set("playerData", change);
        if (result == 0) w.net().serverMessage(message);
        Value reply = Value::object();
        reply.set("result", result);
        if (result != 0) reply.set("desp", std::string("\xB2\xD0\xBE\xED\xB2\xBB\xD7\xE3"));  // GB2312 of 残卷不足
        ASSERT_TRUE(w.net().replyToLast(cmd, reply));
    }

    template <class Screen>
    std::string text(const Ref<Screen>& screen, const char* member) const {
        auto label = screen->template getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
    // The bag as the server's player-data change sets it.
    void setBag(const char* bag) {
        w.net().serverMessage(Value::object().set("playerData", Value::object().set("bag", testkit::json(bag))));
    }
    size_t pips(const Ref<Node>& bar) const { return bar ? bar->getChildrenCount() : 0; }

    BookWorld w;
    Ref<WuxueLayer> book;
    std::vector<Opened> opened;
};

}  // namespace vek::wuxuetest
