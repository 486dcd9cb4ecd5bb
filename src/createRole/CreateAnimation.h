#pragma once
// The name-choice effect of role creation as a cell: loads its layout in init().

#include "core/base/CCBICellBase.h"

namespace vek {

class CreateAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/c_jsmzxz_effect.ccbi";

    void init() { CCBReaderLoad(kLayout); }
};

}  // namespace vek
