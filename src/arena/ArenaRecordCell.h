#pragma once
// One row of the arena records: the loss mark, the other party's head, short name and level,
// the rank change as a rise or fall arrow with its size, and how long ago the fight was (worked
// out once, when the row is made). The info button calls the info callback.

#include <string>

#include "arena/ArenaRules.h"
#include "core/base/CCBICellBase.h"

namespace vek {

class ArenaRecordCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc_record_single.ccbi";
    static constexpr const char* kLossFrame = "pic_sb.png";

    static Ref<ArenaRecordCell> create();
    const char* kind() const override { return "ArenaRecordCell"; }

    void init();
    void setData(const ArenaRecord& record);
    void setCallback(Callback info) { info_ = std::move(info); }
    void onInfo(const Args& args = {});
    // The time-ago text of a record time, against the device clock.
    static std::string timeToString(double time);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Callback info_;
};

}  // namespace vek
