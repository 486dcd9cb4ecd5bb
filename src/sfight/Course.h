#pragma once
// Fight records. The simulation produces them typed; they become the JSON objects of the
// fight-record queue only at the edge (courseToValue). Times are fight times in ms, positions
// lie on the fight line; the whole numbers a record shows have their fraction dropped.
//
// A move record borrows its move data from the fight's tables: whoever keeps typed records
// past the fight keeps the tables too.

#include <variant>
#include <vector>

#include "host/base/Value.h"
#include "sfight/FightTables.h"

namespace vek::sfight {

// Record kinds ("s"); a move record has none.
inline constexpr int s_type_stop = 1;
inline constexpr int s_type_roles = 2;
inline constexpr int s_type_leave = 3;
inline constexpr int s_type_enter = 4;
inline constexpr int s_type_finish = 5;
inline constexpr int s_type_escape = 6;
inline constexpr int s_type_dialog = 7;
inline constexpr int s_type_equiped = 10;
inline constexpr int s_type_role_instant = 11;
inline constexpr int s_type_role_buff = 12;
inline constexpr int s_type_begin = 13;
inline constexpr int s_type_suspend_drug = 20;
inline constexpr int s_type_suspend_zhaoShi = 21;
inline constexpr int s_type_jueZhao = 22;

// Hit texts of a move record ("ft").
inline constexpr int ft_none = 0;
inline constexpr int ft_miss = 1;
inline constexpr int ft_parried = 2;
inline constexpr int ft_critical = 3;

// Floating-number styles of a state record ("m").
inline constexpr int m_hit = 0;
inline constexpr int m_jueZhaoHit = 1;
inline constexpr int m_health = 2;
inline constexpr int m_inner = 3;
inline constexpr int m_drugBoth = 4;
inline constexpr int m_overTime = 5;

// A fighter starts a move.
struct MoveCourse {
    int r = 0;
    const ZhaoShi* zhaoShi = nullptr;
    int t = 0;
    bool flip = false;
    int x = 0;
    int floatText = ft_none;
    int noScreenEffect = 0;
};

// Stop (1) or leave (3).
struct ControlCourse {
    int r = 0;
    int style = s_type_stop;
    int t = 0;
};

// A fighter's bars and floating numbers; the medicine fields only for a medicine.
struct InstantCourse {
    int r = 0;
    int t = 0;
    int h = 0;
    int b = 0;
    double bs = 0.0;
    int f = 0;
    int m = m_hit;
    bool forCmd = false;
    int drugId = 0;
    int drugPos = 0;
    int f2 = 0;
};

// A fighter's whole buff list: ids and the seconds each still runs.
struct BuffCourse {
    int r = 0;
    int t = 0;
    std::vector<int> ids;
    std::vector<double> remaining;
};

struct BeginCourse {
    int t = 0;
};

// The player's fighter performs a special move.
struct JueZhaoCourse {
    int t = 0;
    int zhaoShiId = 0;
};

// A record the server wrote (set-up, roles, finish), passed on as it came.
struct ServerCourse {
    Value value;
};

using Course = std::variant<MoveCourse, ControlCourse, InstantCourse, BuffCourse, BeginCourse, JueZhaoCourse,
                            ServerCourse>;

Value BeginCourseToJson(int ctime);
Value ControlCourseToJson(int roleId, int style, int ctime);
Value CourseToJson(int roleId, const ZhaoShi* zhaoShi, int effect, int ctime, bool flip, int x, int floatText,
                   int noScreenEffect);
Value JueZhaoCourseToJson(int ctime, int zhaoShiId);
Value RoleBuffCourseToJson(const BuffCourse& buffs);
Value RoleInstantCourseToJson(const InstantCourse& state);
Value RoleInstantForCmdCourseToJson(const InstantCourse& state);

// The queue's JSON object of a record; a server record is moved out of a record given whole.
Value courseToValue(const Course& course);
Value courseToValue(Course&& course);

}  // namespace vek::sfight
