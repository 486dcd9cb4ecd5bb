/*
 * Parses the raw tables into one FightTables that owns its moves, and answers lookups on it with a
 * neutral value for an unknown id. loadFightTables drives a Loader through the tables in turn; the
 * Loader puts each accepted move into the pool and hands back its address, which the lists and
 * maps store. The first error is kept and turns the later steps into no-ops, so loadFightTables
 * tests for it once, at the end, and a refused load returns no tables at all.
 */
#include "sfight/FightTables.h"

#include <charconv>

#include "sfight/FightMath.h"

namespace vek::sfight {

namespace {

// The whole text must be a number that fits an int: "12" gives 12 and "-3" gives -3, while "",
// "12a", " 12" and "+12" are refused.
bool parseId(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Key-point, break-point and delay times of a move: milliseconds from its launch, at most
// kMaxMoveTime either way (odd but bounded tables still load).
bool durationsFit(const ZhaoShi& m, ValueRef v) {
    const auto fits = [](ValueRef t) {
        const double ms = t.asDouble(0.0);
        // Both bounds are inclusive. A NaN fails both comparisons and so is refused too.
        return ms >= -kMaxMoveTime && ms <= kMaxMoveTime;
    };
    for (size_t i = 0; i < v["_hitPoint"].size(); ++i) {
        if (!fits(v["_hitPoint"][i]["_time"])) return false;
    }
    for (size_t i = 0; i < v["_attackDelay"].size(); ++i) {
        if (!fits(v["_attackDelay"][i])) return false;
    }
    return !m.hasBreakPoint || fits(v["_breakPoint"]["_time"]);
}

// Fills the tables it is given by reference, which must outlive it. An empty error_ means success
// so far, so a failure message must never be empty.
class Loader {
public:
    explicit Loader(FightTables& tables) : tables_(tables) {}

    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // A move of a list; attack moves also carry their reactions.
    const ZhaoShi* move(ValueRef v, bool attack, const std::string& where) {
        // Null means a refused move or an earlier failure, so callers store the result only when
        // it is set.
        if (failed()) return nullptr;
        if (!v.isObject()) return fail(where + ": not a move");
        // Built as a local and moved into the pool only after the checks. Its reactions are loaded
        // on the way, so they enter the pool before the move that points at them.
        ZhaoShi m;
        m.id = v["_id"].asInt();
        if (v.has("_aName")) m.aName = v["_aName"].copy();
        m.effect = v["_effect"].asInt();
        ValueRef points = v["_hitPoint"];
        for (size_t i = 0; i < points.size(); ++i) {
            ValueRef p = points[i];
            m.hitPoint.push_back({readNumber(p["_x"]), readNumber(p["_time"]), p["_zhaoShiFinished"].asBool()});
        }
        // endPoint() and duration() read hitPoint.back(), which is undefined for an empty vector,
        // so such a move must stop here.
        if (m.hitPoint.empty()) return fail(where + ": move " + std::to_string(m.id) + " has no key points");
        for (size_t i = 0; i < v["_attackDelay"].size(); ++i) m.attackDelay.push_back(readNumber(v["_attackDelay"][i]));

        for (size_t i = 0; i < v["_attackSegment"].size(); ++i)
            m.attackSegment.push_back(readNumber(v["_attackSegment"][i]));
        m.minRange = readNumber(v["_minRange"]);
        m.maxRange = readNumber(v["_maxRange"]);
        m.isFake = v["_isFake"].asBool();
        // The presence of the key decides here, not its value; the same holds for hasSjStyle.
        m.isDj = v.has("_isDj");
        m.hasSjStyle = v.has("_sj_style");
        m.sjStyle = v["_sj_style"].asInt();
        m.across = v["_across"].asInt(-1);
        m.faceToFace = v["_faceToFace"].asBool();
        if (ValueRef bp = v["_breakPoint"]; bp.isObject()) {
            m.hasBreakPoint = true;
            // A break point is marked as finishing the move without asking the data.
            m.breakPoint = {readNumber(bp["_x"]), readNumber(bp["_time"]), true};
        }
        if (!durationsFit(m, v)) {
            return fail(where + ": move " + std::to_string(m.id) + " has a time beyond " + std::to_string(static_cast<int>(kMaxMoveTime)) +
                        " ms");
        }
        // Reactions are loaded with attack set to false, so the recursion ends one level down and
        // any reaction lists they carry are ignored.
        if (attack) {
            const std::string self = where + ": move " + std::to_string(m.id);
            nested(v["_hitZhaoShiList"], self + " \"_hitZhaoShiList\"", m.hitZhaoShiList);
            nested(v["_geDangZhaoShiList_noweapon"], self + " \"_geDangZhaoShiList_noweapon\"",
                   m.geDangZhaoShiList_noweapon);
            nested(v["_geDangZhaoShiList_weapon"], self + " \"_geDangZhaoShiList_weapon\"", m.geDangZhaoShiList_weapon);
            nested(v["_duoShanZhaoShiList"], self + " \"_duoShanZhaoShiList\"", m.duoShanZhaoShiList);
            if (v["_zhongDuan"].isObject()) m.zhongDuan = move(v["_zhongDuan"], false, self + " \"_zhongDuan\"");
            // nested() returns nothing, so a bad reaction shows only in error_. Without this test
            // a move with isFake set, which skips the checks below, would enter the pool with an
            // incomplete list.
            if (failed()) return nullptr;
            if (!m.isFake) {
                // A strike that lands picks a reaction, a parried one a parry: neither list may be empty.
                if (m.hitZhaoShiList.empty()) return fail(self + " has no hit reactions");
                if (m.geDangZhaoShiList_noweapon.empty() || m.geDangZhaoShiList_weapon.empty())
                    return fail(self + " has no parry moves");
            }
        }
        tables_.pool.push_back(std::move(m));
        return &tables_.pool.back();
    }

    // Appends the moves in table order. The position goes into the error text, so a bad third
    // entry reads like "yidong.data[2]: move 7 has no key points". After a failure midway, out
    // keeps the moves read so far, which are dropped with the refused tables.
    void list(ValueRef v, const std::string& name, std::vector<const ZhaoShi*>& out, bool attack) {
        if (failed()) return;
        if (!v.isArray()) {
            fail(name + ": missing or not a list");
            return;
        }
        if (v.empty()) {
            fail(name + ": the list holds no move");
            return;
        }
        for (size_t i = 0; i < v.size() && !failed(); ++i) {
            if (const ZhaoShi* m = move(v[i], attack, name + "[" + std::to_string(i) + "]")) out.push_back(m);
        }
    }

    // A record table keyed by decimal ids; null reads as empty.
    template <class Fn>
    void records(ValueRef v, const std::string& name, Fn&& each) {
        if (failed() || v.isNull()) return;
        if (!v.isObject()) {
            fail(name + ": not an object");
            return;
        }
        v.forEachMember([&](const std::string& key, ValueRef record) {
            int id = 0;
            // A key that is no number is skipped without an error. After a failure the remaining
            // members are still visited but do nothing.
            if (!failed() && parseId(key, id)) each(id, record, name + "[" + key + "]");
        });
    }

    void require(ValueRef v, const std::string& name) {
        if (!failed() && !v.isObject()) fail(name + ": missing or not an object");
    }

private:
    // Unlike list(), this does not complain when there are no elements; move() decides afterwards
    // which lists must be filled.
    void nested(ValueRef v, const std::string& where, std::vector<const ZhaoShi*>& out) {
        for (size_t i = 0; i < v.size() && !failed(); ++i) {
            if (const ZhaoShi* m = move(v[i], false, where + "[" + std::to_string(i) + "]")) out.push_back(m);
        }
    }

    // Keeps the first message, so the innermost cause is not overwritten as the callers unwind. It
    // returns null to let move() fail in one statement.
    const ZhaoShi* fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return nullptr;
    }

    FightTables& tables_;
    std::string error_;
};

// One shared empty list, so that a lookup can return a reference even when nothing was found.
const std::vector<const ZhaoShi*>& noMoves() {
    static const std::vector<const ZhaoShi*> none;
    return none;
}

}  // namespace

// The reference leads into these tables or to the shared empty list, so the caller must keep the
// tables alive while using it.
const std::vector<const ZhaoShi*>& FightTables::getBaseZhaoShiFromWeapon(int weaponType) const {
    auto it = baseZhaoShi.find(weaponType);
    return it == baseZhaoShi.end() ? noMoves() : it->second;
}

// Null for an unknown id, so the caller must test the result.
const ZhaoShi* FightTables::getGongJiZhaoShiFromId(int moveId) const {
    auto it = gongJi.find(moveId);
    return it == gongJi.end() ? nullptr : it->second;
}

std::string FightTables::buffName(int buffId) const {
    auto it = buffNames.find(buffId);
    return it == buffNames.end() ? std::string() : it->second;
}

int FightTables::artWeaponType(int artId) const {
    auto it = artWeaponTypes.find(artId);
    return it == artWeaponTypes.end() ? 0 : it->second;
}

DrugEffect FightTables::drug(int goodsId) const {
    auto it = drugs.find(goodsId);
    return it == drugs.end() ? DrugEffect{} : it->second;
}

// The members are views, so the bundle must stay alive until loadFightTables has returned.
FightTableData FightTableData::fromBundle(ValueRef bundle) {
    FightTableData d;
    d.daiJiNoWeapon = bundle["daiji_noweapon"];
    d.daiJiWeapon = bundle["daiji_weapon"];
    d.yiDong = bundle["yidong"];
    d.preGeDangNoWeapon = bundle["pregedang_noweapon"];
    d.preGeDangWeapon = bundle["pregedang_weapon"];
    d.huiFu = bundle["huifu"];
    d.siWang = bundle["siwang"];
    d.baseZhaoShi = bundle["basezhaoshi"];
    d.gongJi = bundle["gongjizhaoshi"];
    d.buffs = bundle["buff"];
    d.outs = bundle["out"];
    d.props = bundle["prop"];
    return d;
}

FightTablesResult loadFightTables(const FightTableData& data) {
    // Only the pointer is passed on from here. Copying the FightTables itself would leave the
    // copy's lists pointing into the first one's pool.
    auto tables = std::make_shared<FightTables>();
    Loader load(*tables);
    load.list(data.daiJiNoWeapon, "daiji_noweapon.data", tables->daiJiNoWeapon, false);
    load.list(data.daiJiWeapon, "daiji_weapon.data", tables->daiJiWeapon, false);
    load.list(data.yiDong, "yidong.data", tables->yiDong, false);
    load.list(data.preGeDangNoWeapon, "pregedang_noweapon.data", tables->preGeDangNoWeapon, false);
    load.list(data.preGeDangWeapon, "pregedang_weapon.data", tables->preGeDangWeapon, false);
    load.list(data.huiFu, "huifu.data", tables->huiFu, false);
    load.list(data.siWang, "siwang.data", tables->siWang, false);
    // records() takes null as an empty table, so a missing one has to be refused here. The other
    // record tables may be null and then leave their maps empty.
    load.require(data.baseZhaoShi, "basezhaoshi.data");
    load.records(data.baseZhaoShi, "basezhaoshi.data", [&](int weaponType, ValueRef moves, const std::string& where) {
        load.list(moves, where, tables->baseZhaoShi[weaponType], true);
    });
    load.records(data.gongJi, "gongjizhaoshi.data", [&](int moveId, ValueRef v, const std::string& where) {
        // Filed under the record's key; the move's own "_id" is not compared with it.
        if (const ZhaoShi* m = load.move(v, true, where)) tables->gongJi[moveId] = m;
    });
    load.records(data.buffs, "buff.data", [&](int id, ValueRef v, const std::string&) {
        tables->buffNames[id] = v["_name"].asString();
    });
    load.records(data.outs, "out.data", [&](int id, ValueRef v, const std::string&) {
        tables->artWeaponTypes[id] = v["_weaponType"].asInt();
    });
    load.records(data.props, "prop.data", [&](int id, ValueRef v, const std::string&) {
        // Goods with neither field get no entry, and drug() then answers with zeros.
        if (v.has("health") || v.has("inner"))
            tables->drugs[id] = {readNumber(v["health"]), readNumber(v["inner"])};
    });
    if (load.failed()) return {nullptr, load.error()};
    // An object with no members, or with no numeric key, passes require() and records() and is
    // caught here.
    if (tables->baseZhaoShi.empty()) return {nullptr, "basezhaoshi.data: no weapon type has ordinary strikes"};
    return {std::move(tables), ""};
}

}  // namespace vek::sfight
