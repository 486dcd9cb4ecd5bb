#pragma once
// The trial's box dialogs: the preview of a closed box (its copper; any touch closes it) and
// the award of an opened one (four slots of an icon and a count; OK closes it).

#include <vector>

#include "bronzeMan/BronzeRules.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class BronzeBoxDialog : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren_gift1.ccbi";

    static Ref<BronzeBoxDialog> create();
    const char* kind() const override { return "BronzeBoxDialog"; }
    void init(const TrialBox& box);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> money;
};

class BronzeBoxResult : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren_gift2.ccbi";

    static Ref<BronzeBoxResult> create();
    const char* kind() const override { return "BronzeBoxResult"; }
    // The award of a 481 reply.
    void init(ValueRef award);
    void onSure(const Args& args = {});

    const std::vector<AwardEntry>& entries() const { return entries_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    std::vector<AwardEntry> entries_;
};

}  // namespace vek
