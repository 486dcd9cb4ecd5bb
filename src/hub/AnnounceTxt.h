#pragma once
// A text cell of the announcement board's layout; nothing makes one yet.

#include "core/base/CCBICellBase.h"

namespace vek {

class AnnounceTxt : public CCBICellBase {
public:
    static constexpr const char* kLayout = "dialog/b_ggl_nr.ccbi";

    static Ref<AnnounceTxt> create() { return makeScreen<AnnounceTxt>(); }
    const char* kind() const override { return "AnnounceTxt"; }
    void init() { CCBReaderLoad(kLayout); }
};

}  // namespace vek
