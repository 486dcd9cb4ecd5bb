/*
 * Looks up command handlers by number and gives them what they need to answer: request getters, a
 * Change to fill, and the reply. A Change only collects; the role and the client see nothing until
 * Call::apply merges it into the role and queues its messages in before_. streamFight queues in
 * after_ instead, so its records follow the reply. The getters note a faulty member in bad_, which
 * badRequest reads, so they must run first. bagWith builds a new bag, which reaches the record
 * only through a Change.
 */
#include "peers/game/GameArea.h"

#include <algorithm>
#include <cctype>

#include "host/services/net/PlayerChange.h"
#include "host/services/text/TextConversion.h"

namespace vek::gamepeer {

namespace {

Value message(const char* kind, Value payload) {
    Value out = Value::object();
    out.set(kind, std::move(payload));
    return out;
}

}  // namespace

std::uint64_t Draws::next() {
    // The state advances by a fixed step and only the copy z is mixed, so the state alone
    // determines all later draws. Unsigned overflow wraps by definition, which the arithmetic
    // relies on.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Draws::below(int n) {
    // Returns without advancing the stream, so an empty range costs no draw and leaves later
    // numbers unchanged.
    if (n < 1) return 0;
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

Change& Change::set(const std::string& member, Value value) {
    player.set(member, std::move(value));
    return *this;
}

Change& Change::base(const std::string& key, Value value) {
    // The block starts empty and gathers only the changed keys, so repeated calls add up in one
    // "gBase".
    if (!player["gBase"].isObject()) player.set("gBase", Value::object());
    player.update("gBase", [&](Value& block) { block.set(key, std::move(value)); });
    return *this;
}

Change& Change::role(const std::string& key, Value value) {
    if (!player["gRole"].isObject()) player.set("gRole", Value::object());
    player.update("gRole", [&](Value& block) { block.set(key, std::move(value)); });
    return *this;
}

Change& Change::push(const std::string& name, Value value) {
    pushes.emplace_back(name, std::move(value));
    return *this;
}

Change& Change::keep(const std::string& name, Value value) {
    kept.push_back(name);
    return push(name, std::move(value));
}

Change& Change::remember(const std::string& area, const std::string& key, Value value) {
    server.update(area, [&](Value& part) { part.set(key, std::move(value)); });
    return *this;
}

Change& Change::notice(const std::string& name) {
    notices.push_back(name);
    return *this;
}

bool CommandTable::add(int cmd, Handler handler, bool needsRole) {
    // Refusing a taken number keeps the first handler registered for it.
    if (!handler || entries_.count(cmd) > 0) return false;
    entries_[cmd] = Entry{std::move(handler), needsRole};
    return true;
}

const CommandTable::Entry* CommandTable::find(int cmd) const {
    auto it = entries_.find(cmd);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<int> CommandTable::numbers() const {
    std::vector<int> out;
    for (const auto& [cmd, entry] : entries_) out.push_back(cmd);
    return out;
}

void Call::apply(const Change& change) {
    // Merging comes before the messages are queued; without a role the messages still go out, but
    // nothing is stored.
    if (role && !change.player.empty()) mergePlayerChange(role->record, change.player);
    if (role) {
        change.server.forEachMember([&](const std::string& area, ValueRef part) {
            role->state.update(area, [&](Value& own) {
                part.forEachMember([&](const std::string& key, ValueRef value) { own.set(key, Value(value)); });
            });
        });
        for (const auto& [name, value] : change.pushes) {
            // Kept by name, so a later value replaces the earlier one.
            if (std::find(change.kept.begin(), change.kept.end(), name) != change.kept.end()) role->pushes.set(name, value);
        }
    }
    if (!change.player.empty()) before_.push_back(message("playerData", change.player));
    for (const auto& [name, value] : change.pushes) {
        if (role && name == "g.base2") role->base2 = value;
        if (role && name == "g.kf") {
            // Merged by key, so schemes absent from this push stay as they were, whereas "g.base2"
            // above is replaced whole.
            value.forEachMember([&](const std::string& key, ValueRef ids) { role->kf.set(key, Value(ids)); });
        }
        Value out = Value::object();
        out.set("push", name);
        out.set("value", value);
        before_.push_back(std::move(out));
    }
    for (const std::string& name : change.notices) before_.push_back(message("notice", Value(name)));
}

void Call::sendToRole(const std::string& key, const Value& message) {
    // The peer's own sendToRole skips the session being answered, so the caller's copy is queued
    // here.
    if (role && role->key == key) before_.push_back(message);
    peer_.sendToRole(key, message);
}

Value Call::ok() {
    Value reply = Value::object();
    reply.set("result", 0);
    return reply;
}

Value Call::refuse(const std::string& despUtf8) {
    ++peer_.tally().refused;
    Value reply = Value::object();
    reply.set("result", 1);
    reply.set("desp", UTF8ToGB2312(despUtf8));
    return reply;
}

std::optional<int> Call::intMember(const char* name) {
    const ValueRef member = request[name];
    if (member.isInt()) {
        const long long value = member.asInt64();
        // The value is read as 64 bits first, so one outside the int range is refused instead of
        // truncated.
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
    }
    if (bad_.empty()) bad_ = name;
    return std::nullopt;
}

std::optional<std::string> Call::textMember(const char* name) {
    const ValueRef member = request[name];
    if (member.isString()) return member.asString();
    if (bad_.empty()) bad_ = name;
    return std::nullopt;
}

std::optional<int> Call::intOrTextMember(const char* name) {
    const ValueRef member = request[name];
    if (member.isString()) {
        const std::string text = member.asString();
        // Nine digits give at most 999999999, which fits an int, so stoi cannot throw. "007" gives
        // 7; "-5" and "" are refused.
        bool digits = !text.empty() && text.size() <= 9;
        for (const char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) return std::stoi(text);
        if (bad_.empty()) bad_ = name;
        return std::nullopt;
    }
    return intMember(name);
}

Value Call::badRequest() { return refuse("请求参数错误：" + (bad_.empty() ? std::string("?") : bad_)); }

bool Call::streamFight(const std::string& name, Value fo) {
    const ValueRef stream = peer_.fightStream(name);
    // Returns before anything is queued, so the caller can still answer otherwise.
    if (!stream["records"].isArray()) return false;
    const ValueRef records = stream["records"];
    for (size_t i = 0; i < records.size(); ++i) after_.push_back(message("fightRecord", Value(records[i])));
    fo.set("win", stream["win"].asInt(0));
    Value finish = Value::object();
    finish.set("s", 5);
    finish.set("fo", std::move(fo));
    after_.push_back(message("fightRecord", std::move(finish)));
    ++peer_.tally().fightsStreamed;
    return true;
}

long long bagCount(ValueRef bag, int goods) {
    long long total = 0;
    for (size_t i = 0; i < bag.size(); ++i) {
        // A negative count adds nothing, so it cannot cancel out another entry of the same goods.
        if (bag[i]["i"].asInt() == goods) total += std::max(0, bag[i]["c"].asInt());
    }
    return total;
}

Value bagWith(ValueRef bag, int goods, long long count) {
    // Summed as long long before clamping, so a large count cannot overflow int. Holding 5 with
    // count -8 gives 0, not an error, so callers check the amount first if it matters.
    const long long held = std::clamp(bagCount(bag, goods) + count, 0LL, static_cast<long long>(INT32_MAX));
    Value entry = Value::object().set("i", goods).set("c", static_cast<int>(held));
    Value out = Value::array();
    bool placed = false;
    for (size_t i = 0; i < bag.size(); ++i) {
        if (!bag[i].isObject()) continue;
        if (bag[i]["i"].asInt() != goods) {
            out.append(Value(bag[i]));
        } else if (!placed) {
            // Every entry of the goods becomes one, where the first stood.
            placed = true;
            // With goods 7 as 2 and 3 around goods 9, adding 1 gives one entry of 6 followed by
            // goods 9; adding -5 leaves only goods 9.
            if (held > 0) out.append(entry);
        }
    }
    if (!placed && held > 0) out.append(entry);
    return out;
}

std::string needObject(ValueRef data, const char* member) {
    return data[member].isObject() ? std::string() : std::string("\"") + member + "\" is not an object";
}

std::string needArray(ValueRef data, const char* member) {
    return data[member].isArray() ? std::string() : std::string("\"") + member + "\" is not an array";
}

}  // namespace vek::gamepeer
