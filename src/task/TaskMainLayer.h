#pragma once
// The quest window: a list of one row, the current quest, and its details (description, the
// gold, copper and martial-point rewards, the first two goods rewards) with a find button that
// routes as the tracker's tap does, without the tap guard. Modal, above the hub, built anew
// each time it opens.

#include <optional>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"
#include "task/TaskListCell.h"
#include "task/TaskRules.h"

namespace vek {

class TaskMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "task/c_quest.ccbi";
    static constexpr double kListWidth = 300;
    static constexpr double kListHeightInset = 140;
    static constexpr Point kListAt{55, 53};
    static constexpr double kRowHeight = 80;
    static constexpr Size kDescSize{400, 170};
    static constexpr Point kDescAt{20, 185};
    static constexpr double kDescWidth = 380;
    static constexpr double kDescFontSize = 20;
    static constexpr int kIconTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kCountTag = 3;

    static Ref<TaskMainLayer> create();
    const char* kind() const override { return "TaskMainLayer"; }

    void init();
    void onFind(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);

    void listenMailListMsg();
    void loadMailList();
    // Selects the row whose 1-based index is the list's first element.
    void selectMail(const Args& list);
    void listenMailInfoMsg();
    void loadMailInfo();

    const Ref<ScrollView>& listView() const { return listView_; }
    const Ref<ScrollView>& descView() const { return descView_; }
    const Ref<Label>& descLabel() const { return descLabel_; }
    const std::vector<Ref<TaskListCell>>& rows() const { return rows_; }
    int selected() const { return selected_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct Row {
        std::string title;
        int questId = 0;
    };
    struct Details {
        std::string desc;
        long long amounts[3] = {0, 0, 0};
        std::vector<GoodsEntry> goods;
    };
    void showSlot(const Ref<Node>& slot, const GoodsEntry* goods);
    void close();

    Ref<Node> mainBg, infoBg, findBtn, zlp1, zlp2, pic1, pic2, pic3;
    Ref<Label> value1, value2, value3;
    Ref<ScrollView> listView_;
    Ref<ScrollView> descView_;
    Ref<Label> descLabel_;
    std::vector<Row> list_;
    std::vector<Ref<TaskListCell>> rows_;
    std::vector<std::optional<Details>> details_;
    int selected_ = 0;
};

}  // namespace vek
