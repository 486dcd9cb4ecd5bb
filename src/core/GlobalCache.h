#pragma once
// Host entry points for server pushes: values to keep and change notices.

#include <cstddef>
#include <string_view>

#include "host/base/Value.h"

namespace vek {

// Bounds of what a server may make the cache keep under names of its choosing.
constexpr size_t kMaxUnknownPushNames = 256;
constexpr size_t kMaxUnknownPushBytes = 64 * 1024;

// Stores a pushed value in GlobalData by its name ("g.base2", "g.kf", counters...). A name
// without a case of its own is kept under that name and the event `updateFriend` follows;
// such a push is dropped, with a warning, when its value is over kMaxUnknownPushBytes or when
// its name is new and kMaxUnknownPushNames names are kept already. Known names are never
// dropped.
void setGlobalCache(std::string_view name, const Value& value);

// Turns a change notice into its event ("g.base" → `updateMoney`...). "g.role" first asks the
// unlock model to build itself (updateOpenUi(-1)). Any other notice is dispatched as it is.
void dispatcherEvent(std::string_view name);

// Clears the client-side cache (GlobalData::clearGlobleData).
void exitClearData();

}  // namespace vek
