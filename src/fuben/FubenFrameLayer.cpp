/*
 * Loads a layout and does nothing else.
 */
#include "fuben/FubenFrameLayer.h"

namespace vek {

Ref<FubenFrameLayer> FubenFrameLayer::create() { return makeScreen<FubenFrameLayer>(); }

void FubenFrameLayer::initLayer() { CCBReaderLoad(kLayout); }

}  // namespace vek
