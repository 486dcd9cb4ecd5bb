#include "core/host/NetCommandTarget.h"

namespace vek {

void NetCommandTarget::process(ValueRef reply) const {
    Args args;
    args.push(Arg{});  // position 1 is not read by reply handlers
    args.push(Value(reply));
    handler_.invoke(args);
}

}  // namespace vek
