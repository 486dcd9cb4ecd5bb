#pragma once
// Random input for the fuzz tests, from a seeded generator so every case can be replayed:
// arbitrary bytes, arbitrary JSON, and server messages that are framed right but carry
// arbitrary values. The libFuzzer target draws from the same generator, seeded by its input.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek::fuzz {

class FuzzInput {
public:
    explicit FuzzInput(uint64_t seed) : rng_(seed) {}

    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }

    // Any bytes, NUL and invalid UTF-8 included.
    std::string bytes(int maxLength = 300) {
        std::string out(static_cast<size_t>(below(maxLength + 1)), '\0');
        for (char& c : out) c = static_cast<char>(below(256));
        return out;
    }

    // A name the logic knows, most of the time, else any text.
    std::string pushName() {
        static const std::vector<std::string> names = {
            "g.base",       "g.base2",       "g.kf",          "g.role",          "g.mailTips",     "g.groupTips",
            "g.friendTips", "g.openWudou",   "g.inviteCount", "g.canwuNum",      "g.buyJinengNum", "g.getMineNum",
            "g.buyEnergyNum", "g.drawCanReceiveNum", "g.dayChargeGold", "g.currentFubenId", "g.samedaySignInNum",
            "g.isReceive",  "g.onLineTime",  "g.firstChargeState", "g.signIn",  "g.wdBegin",      "g.activitiesDrawNum",
            "updateFriend", "g.",            "g.unknown"};
        if (chance(85)) return names[static_cast<size_t>(below(static_cast<int>(names.size())))];
        return text();
    }

    std::string text() {
        static const std::vector<std::string> words = {"", "0", "-1", "id", "result", "desp", "value", "gBase",
                                                       "gRole", "gPlayer", "bag", "belt", "equip", "fuben", "1",
                                                       "2", "7", "task", "money", "lev", "player", "\xe6\xad\xa6",
                                                       "\xff\xfe", "s", "t", "r", "fo", "kf", "ric", "roles"};
        if (chance(70)) return words[static_cast<size_t>(below(static_cast<int>(words.size())))];
        return bytes(12);
    }

    // An integer: small ones most often, else any 64-bit one or one at (or next to) an end of the
    // 32- and 64-bit ranges.
    Value integer() {
        using I = std::numeric_limits<int>;
        using L = std::numeric_limits<long long>;
        switch (below(4)) {
            case 0: return Value(static_cast<long long>(rng_()));
            case 1: {
                static const long long ends[] = {I::min(), I::min() + 1, I::max(), I::max() - 1, I::max() - 10000,
                                                 I::max() - 9999, static_cast<long long>(I::max()) + 1,
                                                 static_cast<long long>(I::min()) - 1, L::min(), L::min() + 1, L::max(),
                                                 L::max() - 1};
                return Value(ends[below(static_cast<int>(std::size(ends)))]);
            }
            case 2: return Value(std::numeric_limits<unsigned long long>::max() - static_cast<unsigned long long>(below(2)));
            default: return Value(static_cast<long long>(below(20) - 5));
        }
    }

    // Any JSON value, nested at most `depth` deep.
    Value json(int depth = 4) {
        switch (below(depth > 0 ? 9 : 6)) {
            case 0: return Value();
            case 1: return Value(chance(50));
            case 2: return integer();
            case 3: return Value(std::uniform_real_distribution<double>(-1e9, 1e9)(rng_));
            case 4:
            case 5: return Value(text());
            case 6:
            case 7: {
                Value object = Value::object();
                for (int i = below(6); i > 0; --i) object.set(text(), json(depth - 1));
                return object;
            }
            default: {
                Value array = Value::array();
                for (int i = below(6); i > 0; --i) array.append(json(depth - 1));
                return array;
            }
        }
    }

    // A message framed as the server frames them, with arbitrary contents; `ids` are request
    // numbers that may be waiting for their reply.
    Value serverMessage(const std::vector<int>& ids) {
        Value message = chance(30) ? json(2) : Value::object();
        if (!message.isObject()) return message;
        switch (below(7)) {
            case 0:
                message.set("id", !ids.empty() && chance(60) ? Value(ids[static_cast<size_t>(below(static_cast<int>(ids.size())))])
                                  : chance(50)                ? integer()
                                                              : json(1));
                message.set("result", chance(50) ? Value(below(3) - 1) : json(1));
                if (chance(50)) message.set("desp", json(1));
                break;
            case 1: message.set("push", Value(pushName())).set("value", json()); break;
            case 2: message.set("notice", Value(pushName())); break;
            case 3: message.set("chat", json(2)); break;
            case 4: message.set("fightRecord", json(2)); break;
            case 5: message.set("playerData", json(3)); break;
            default: break;
        }
        return message;
    }

    // A message text: framed JSON, broken JSON, or bytes.
    std::string serverText(const std::vector<int>& ids) {
        const int kind = below(10);
        if (kind < 6) return serverMessage(ids).toCompactString();
        if (kind < 8) {
            std::string text = serverMessage(ids).toStyledString();
            for (int flips = below(4) + 1; flips > 0 && !text.empty(); --flips) {
                text[static_cast<size_t>(below(static_cast<int>(text.size())))] = static_cast<char>(below(256));
            }
            if (chance(30)) text.resize(static_cast<size_t>(below(static_cast<int>(text.size()) + 1)));
            return text;
        }
        return bytes();
    }

private:
    std::mt19937_64 rng_;
};

// Presses one of a stock dialog's buttons, OK, cancel or its toggle, with equal chances.
template <class Dialog>
void pressAnyButton(FuzzInput& in, Dialog& dialog) {
    switch (in.below(3)) {
        case 0: dialog.pressOk(); break;
        case 1: dialog.pressCancel(); break;
        default: dialog.pressToggle(); break;
    }
}

// Answers the last request of a command at most once, with a reply that is an object; counts
// the answers a command got. `World` has the scripted connection as `net`.
struct WaitingAnswers {
    std::set<int> ids;
    std::map<int, int> answered;
    template <class World>
    void answer(World& world, int cmd, const std::function<Value()>& make) {
        const int id = world.net.lastId(cmd);
        if (!id || !ids.insert(id).second) return;
        const Value reply = make();
        if (!reply.isObject()) return;
        world.net.reply(id, reply);
        ++answered[cmd];
    }
};

// Requests of one command held back and answered later, in any order, so that actions meet them
// waiting (`Net` is the scripted connection of the test kit).
class WaitingRequests {
public:
    // After an action that may have sent: the last request of `cmd` waits, once.
    template <class Net>
    void track(const Net& net, int cmd, size_t sentBefore) {
        if (net.requestCount() <= sentBefore) return;
        const int id = net.lastId(cmd);
        if (id && std::find(ids_.begin(), ids_.end(), id) == ids_.end()) ids_.push_back(id);
    }
    // Answers one waiting request, picked at random, with `reply`; nothing when none waits.
    template <class Net>
    void answerOne(FuzzInput& in, Net& net, const Value& reply) {
        if (ids_.empty()) return;
        const size_t at = static_cast<size_t>(in.below(static_cast<int>(ids_.size())));
        net.reply(ids_[at], reply);
        ids_.erase(ids_.begin() + static_cast<long>(at));
        ++answered_;
    }
    int answered() const { return answered_; }

private:
    std::vector<int> ids_;
    int answered_ = 0;
};

}  // namespace vek::fuzz
