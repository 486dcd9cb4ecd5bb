#include "core/host/NetCommandTarget.h"

namespace vek {

void NetCommandTarget::process(Value reply) const {
    Args args;
    args.push(Arg{});  // position 1 is not read by reply handlers
    args.push(Arg(std::move(reply)));
    handler_.invoke(args);
}

}  // namespace vek
