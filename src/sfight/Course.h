#pragma once
// Fight records as the simulation writes them: the typed records of the fight-record queue
// (core/FightRecord.h), under the simulation's own names. A move record copies what it shows
// of its move data, so a record outlives the fight's tables. Times are fight times in ms,
// positions lie on the fight line; the whole numbers a record shows have their fraction
// dropped.

#include "core/FightRecord.h"
#include "host/base/Value.h"
#include "sfight/FightTables.h"

namespace vek::sfight {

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

using Course = FightRecord;
using ControlCourse = ActRecord;   // {r, style (stop or leave), t}
using InstantCourse = StateRecord;
using BuffCourse = BuffRecord;
using BeginCourse = BeginRecord;
using JueZhaoCourse = SpecialMoveRecord;
using ServerCourse = WholeRecord;  // a record the server wrote, passed on as it came

// A fighter starts the move `zhaoShi` at `ctime`.
ActRecord moveCourse(int roleId, const ZhaoShi* zhaoShi, int ctime, bool flip, int x, int floatText,
                     int noScreenEffect);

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
