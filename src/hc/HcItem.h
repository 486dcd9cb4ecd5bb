#pragma once
// One recipe row of the synthesis window: the product's name, icon and makeable count. A row is
// made empty and filled by init; a tap on an empty row does nothing.

#include "core/base/CCBICellBase.h"
#include "hc/HcItemData.h"
#include "host/base/Callback.h"
#include "host/engine/Label.h"

namespace vek {

class HcItem : public CCBICellBase {
public:
    static constexpr const char* kLayout = "person/c_hc_single.ccbi";
    static constexpr double kIconScale = 0.8;

    static Ref<HcItem> create();
    const char* kind() const override { return "HcItem"; }

    void init(const HcRecord& record, Callback callback);
    void updateView();
    void onTouched();
    void onClicked(const Args& = {}) {}
    int getId() const { return record_ ? record_->getId() : 0; }
    bool isFilled() const { return record_ != nullptr; }
    const HcRecord& record() const { return record_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    HcRecord record_;
    Callback callback_;
    Ref<Label> nameTf;
    Ref<Label> numTf;
    Ref<Node> iconNd;
};

}  // namespace vek
