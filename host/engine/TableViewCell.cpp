/*
 * Makes cells as shared objects whose index is -1 until setIdx.
 */
#include "host/engine/TableViewCell.h"

namespace vek {

Ref<TableViewCell> TableViewCell::create() { return std::make_shared<TableViewCell>(); }

}  // namespace vek
