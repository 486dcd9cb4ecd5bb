/*
 * Converts fight records between JSON objects and the variant FightRecord. Reading chooses the
 * form from the integer "s": seven kinds become typed structs, and every other kind keeps its
 * whole object. Writing visits the variant and builds an object again, leaving out some zero
 * members that the reader would restore as 0. A record that was first kept whole can be sent
 * through the same reader later by normalizedFightRecord. The functions share no state, so they
 * can be called in any order.
 */
#include "core/FightRecord.h"

#include <cmath>

namespace vek {

namespace {

// A whole number as an integer, anything else as a real: what the writer wrote comes back.
Value number(double v) {
    // Below 2^53 every whole number has an exact double, so the cast loses nothing: 120.0 becomes
    // 120, while 120.5 stays real. The magnitude test also keeps infinity away from the cast, and
    // NaN already fails the first comparison.
    if (std::trunc(v) == v && std::fabs(v) < 9007199254740992.0) return Value(static_cast<long long>(v));
    return Value(v);
}

// Must list the same kinds that fightRecordFromValue reads into structs. A kind added only there
// would stay whole in normalizedFightRecord.
bool isTypedKind(int kind) {
    switch (kind) {
        case s_type_move:
        case s_type_stop:
        case s_type_leave:
        case s_type_role_instant:
        case s_type_role_buff:
        case s_type_begin:
        case s_type_jueZhao: return true;
        default: return false;
    }
}

ActRecord readAct(ValueRef v, int kind) {
    ActRecord act;
    act.r = v["r"].asInt(0);
    act.kind = kind;
    act.t = v["t"].asInt64(0);
    act.f = v["f"].asInt(0);
    act.x = v["x"].asDouble(0);
    act.ft = v["ft"].asInt(0);
    act.n = v["n"].asInt(0);
    // Presence is kept apart from the text, so an empty animation name is still an animation and
    // is written back as one.
    act.hasAnimation = v["a"].isString();
    if (act.hasAnimation) act.a = v["a"].asString();
    act.i = v["i"].asInt(0);
    act.e = v["e"].asInt(0);
    act.y = v["y"].asDouble(0);
    act.d = v["d"].asInt(0);
    return act;
}

StateRecord readState(ValueRef v) {
    StateRecord state;
    state.r = v["r"].asInt(0);
    state.t = v["t"].asInt64(0);
    state.h = v["h"].asInt(0);
    state.b = v["b"].asInt(0);
    state.bs = v["bs"].asDouble(0);
    state.f = v["f"].asInt(0);
    state.m = v["m"].asInt(0);
    // The presence of either key decides this, not its value. {"i": 7} gives forCmd true, drugId 7
    // and drugPos 0, and is written back with both "i" and "d".
    state.forCmd = v.has("i") || v.has("d");
    state.drugId = v["i"].asInt(0);
    state.drugPos = v["d"].asInt(0);
    state.f2 = v["f2"].asInt(0);
    state.y = v["y"].asDouble(0);
    return state;
}

BuffRecord readBuffs(ValueRef v) {
    BuffRecord buffs;
    buffs.r = v["r"].asInt(0);
    buffs.t = v["t"].asInt64(0);
    const ValueRef ids = v["bf"];
    buffs.ids.reserve(ids.size());
    // The two lists are read independently. Nothing here makes their lengths agree, so code that
    // pairs an id with its seconds must check both sizes.
    for (size_t k = 0; k < ids.size(); ++k) buffs.ids.push_back(ids[k].asInt(0));
    const ValueRef remaining = v["bfs"];
    buffs.remaining.reserve(remaining.size());
    for (size_t k = 0; k < remaining.size(); ++k) buffs.remaining.push_back(remaining[k].asDouble(0));
    return buffs;
}

struct ToValue {
    Value operator()(const ActRecord& c) const {
        Value v = Value::object();
        v.set("r", c.r);
        v.set("t", c.t);
        // A move gets no "s" at all; the reader takes the missing member as 0, which is
        // s_type_move. Its members are written even when zero, and "a" is null without an
        // animation.
        if (c.kind == s_type_move) {
            // What the simulation writes for a move.
            v.set("a", c.hasAnimation ? Value(c.a) : Value());
            v.set("i", c.i);
            v.set("e", c.e);
            v.set("f", c.f);
            v.set("x", number(c.x));
            v.set("n", c.n);
        } else {
            // A stop or leave: the kind and time, and only what a server's record added.
            v.set("s", c.kind);
            // Zero members can be dropped because readAct gives them the same 0 again. The
            // animation is tested by its flag, since an empty name is not the same as none.
            if (c.hasAnimation) v.set("a", c.a);
            if (c.i != 0) v.set("i", c.i);
            if (c.e != 0) v.set("e", c.e);
            if (c.f != 0) v.set("f", c.f);
            if (c.x != 0) v.set("x", number(c.x));
            if (c.n != 0) v.set("n", c.n);
        }
        if (c.ft != 0) v.set("ft", c.ft);
        if (c.y != 0) v.set("y", number(c.y));
        if (c.d != 0) v.set("d", c.d);
        return v;
    }
    Value operator()(const StateRecord& c) const {
        Value v = Value::object();
        v.set("s", s_type_role_instant);
        v.set("t", c.t);
        v.set("r", c.r);
        v.set("h", c.h);
        v.set("b", c.b);
        // Set as the double it is, without number(), so a whole value is not turned into an
        // integer as "y" below may be.
        v.set("bs", c.bs);
        v.set("f", c.f);
        v.set("m", c.m);
        if (c.forCmd) {
            v.set("i", c.drugId);
            v.set("d", c.drugPos);
        }
        if (c.f2 != 0) v.set("f2", c.f2);
        if (c.y != 0) v.set("y", number(c.y));
        return v;
    }
    Value operator()(const BuffRecord& c) const {
        Value v = Value::object();
        v.set("s", s_type_role_buff);
        v.set("r", c.r);
        v.set("t", c.t);
        Value ids = Value::array();
        for (int id : c.ids) ids.append(id);
        Value remaining = Value::array();
        for (double seconds : c.remaining) remaining.append(seconds);
        v.set("bf", std::move(ids));
        v.set("bfs", std::move(remaining));
        return v;
    }
    Value operator()(const BeginRecord& c) const {
        Value v = Value::object();
        v.set("s", s_type_begin);
        v.set("t", number(c.t));
        return v;
    }
    Value operator()(const SpecialMoveRecord& c) const {
        Value v = Value::object();
        v.set("s", s_type_jueZhao);
        v.set("t", c.t);
        v.set("i", c.zhaoShiId);
        return v;
    }
    Value operator()(const WholeRecord& c) const { return c.value; }
};

}  // namespace

// ActRecord carries its kind because three kinds share that struct; the other typed forms each
// stand for one. A new variant alternative needs an overload here and in ToValue, or std::visit
// will not compile.
int recordKind(const FightRecord& record) {
    struct Kind {
        int operator()(const ActRecord& c) const { return c.kind; }
        int operator()(const StateRecord&) const { return s_type_role_instant; }
        int operator()(const BuffRecord&) const { return s_type_role_buff; }
        int operator()(const BeginRecord&) const { return s_type_begin; }
        int operator()(const SpecialMoveRecord&) const { return s_type_jueZhao; }
        int operator()(const WholeRecord& c) const { return c.value["s"].asInt(0); }
    };
    return std::visit(Kind{}, record);
}

FightRecord fightRecordFromValue(ValueRef value) {
    const int kind = value["s"].asInt(0);
    switch (kind) {
        case s_type_move:
        case s_type_stop:
        case s_type_leave: return readAct(value, kind);
        case s_type_role_instant: return readState(value);
        case s_type_role_buff: return readBuffs(value);
        case s_type_begin: return BeginRecord{value["t"].asDouble(0)};
        case s_type_jueZhao: return SpecialMoveRecord{value["t"].asInt64(0), value["i"].asInt(0)};
        // Kinds without a struct keep all their members, so nothing the server sent is lost on the
        // way back out.
        default: return WholeRecord{Value(value)};
    }
}

FightRecord normalizedFightRecord(FightRecord record) {
    if (const WholeRecord* whole = std::get_if<WholeRecord>(&record)) {
        // A whole record with "s" 12 comes back as a BuffRecord, and one with "s" 10 passes
        // through. One without "s" counts as kind 0 and becomes a move.
        if (isTypedKind(recordKind(record))) return fightRecordFromValue(whole->value);
    }
    return record;
}

Value fightRecordToValue(const FightRecord& record) { return std::visit(ToValue{}, record); }

Value fightRecordToValue(FightRecord&& record) {
    // Moves the stored object out instead of copying it, so the caller's record must not be read
    // afterwards. Typed records have no stored object and are built anew by the const overload.
    if (WholeRecord* whole = std::get_if<WholeRecord>(&record)) return std::move(whole->value);
    return fightRecordToValue(static_cast<const FightRecord&>(record));
}

}  // namespace vek
