#pragma once
// The daily helper's reply (command 350) as plain records, built anew from each reply. Texts
// stay as received (GB2312); a missing or mistyped integer reads 0, a text empty, an array or
// object of the wrong kind as empty, "monthCard" false. Lists and texts are bounded.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// One daily event ("daily1", "timeLimits").
struct DailyEvent {
    std::string icon;
    std::string name;
    std::string desp;
    int exp = 0;
    int money = 0;
    int energy = 0;
    std::string present;
    int type = 0;
};

// One daily task ("daily2").
struct DailyTask {
    std::string icon;
    std::string name;
    int got = 0;
    int need = 0;
    int exp = 0;
    int money = 0;
    int yue = 0;
    int type = 0;
    std::string desp;
};

struct EatRecord {
    std::string name;
    std::string msg;
    int energy = 0;
    int state = 0;
};

struct SweepRecord {
    int num = 0;
    int state = 0;
    std::string name;
    std::string msg;
};

namespace daily {
inline constexpr size_t kMostRows = 64;
inline constexpr size_t kMostTextBytes = 512;
std::string textOf(ValueRef value);
}  // namespace daily

// The events of a list ("daily1" or "timeLimits"); indices from 0.
class RiChangData {
public:
    void init(ValueRef list);
    std::optional<DailyEvent> getDataByIndex(int index) const;
    int getSize() const { return static_cast<int>(events_.size()); }

private:
    std::vector<DailyEvent> events_;
};

class TimeLimitsData : public RiChangData {};

class MeiriData {
public:
    void init(ValueRef tasks, ValueRef eat, ValueRef sweep, ValueRef monthCard);
    std::optional<DailyTask> getMrDataByIndex(int index) const;
    int getMrSize() const { return static_cast<int>(tasks_.size()); }
    const EatRecord& getEatData() const { return eat_; }
    const SweepRecord& getSdData() const { return sweep_; }
    bool isMonthCard() const { return monthCard_; }

private:
    std::vector<DailyTask> tasks_;
    EatRecord eat_;
    SweepRecord sweep_;
    bool monthCard_ = false;
};

}  // namespace vek
