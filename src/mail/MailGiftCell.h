#pragma once
// A goods picture with its count, the older attachment widget; the mail window shows its
// attachments with KaiFuGoodsCell instead.

#include "core/base/CCBICellBase.h"
#include "core/widgets/KaiFuGoodsCell.h"

namespace vek {

class MailGiftCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "mail/c_gift_single2.ccbi";

    static Ref<MailGiftCell> create();
    const char* kind() const override { return "MailGiftCell"; }

    // The picture shows the goods record's "iconId" followed by ".png"; a goods without a
    // record leaves it as the layout has it.
    void init(const GoodsEntry& entry);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> giftPic;
    Ref<Node> count;
};

}  // namespace vek
