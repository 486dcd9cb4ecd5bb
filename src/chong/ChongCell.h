#pragma once
// The grid's cells of the recharge window, each filled from the catalogue of the window that
// builds it: the monthly card and one gold package.

#include "chong/ChongData.h"
#include "core/base/CCBICellBase.h"

namespace vek {

class ChongMonthCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "shop/c_vip_single1.ccbi";
    static Ref<ChongMonthCell> create();
    const char* kind() const override { return "ChongMonthCell"; }
    // The card's title, price and either its days left or its description.
    void init(const ChongData& catalogue);
};

class ChongCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "shop/c_vip_single2.ccbi";
    static Ref<ChongCell> create();
    const char* kind() const override { return "ChongCell"; }
    // Package i (from 1) of the catalogue: icon, gold, price and bonus line.
    void init(const ChongData& catalogue, int i);
};

// Sets the text of a label node; nothing for a node of another kind.
void setChongText(const Ref<Node>& node, const std::string& text);

}  // namespace vek
