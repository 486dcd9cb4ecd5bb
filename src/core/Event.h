#pragma once
// The event names. No event carries data beyond its name; the dispatching and the listening
// side both name an event by its key here (`updataYoujian` is the text "updateYoujian").

#include <string_view>

namespace vek {

struct Event {
    static constexpr std::string_view updateFriend = "updateFriend";
    static constexpr std::string_view updateUsingKf = "updateUsingKf";
    static constexpr std::string_view updateDefendKf = "updateDefendKf";
    static constexpr std::string_view updateBronzeKf = "updateBronzeKf";
    static constexpr std::string_view updateRoleMsg = "updateRoleMsg";
    static constexpr std::string_view openUI = "openUI";
    static constexpr std::string_view updateMoney = "updateMoney";
    static constexpr std::string_view showMainBts = "showMainBts";
    static constexpr std::string_view updateXiaozhus = "updateXiaozhus";
    static constexpr std::string_view updateBangpai = "updateBangpai";
    static constexpr std::string_view updataYoujian = "updateYoujian";
    static constexpr std::string_view updateShejiao = "updateShejiao";
    static constexpr std::string_view wudouFinded = "wudouFinded";
    static constexpr std::string_view openWudou = "openWudou";
};

}  // namespace vek
