#pragma once
// A menu item showing sprite frames for its normal, selected and disabled looks; sized by
// the normal frame.

#include <string>

#include "host/engine/MenuItem.h"

namespace vek {

class MenuItemImage : public MenuItem {
public:
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled = "", Callback callback = {});
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    const char* kind() const override { return "MenuItemImage"; }

    const std::string& getNormalFrame() const { return normal_; }
    const std::string& getSelectedFrame() const { return selected_; }
    const std::string& getDisabledFrame() const { return disabled_; }
    void setNormalFrame(const std::string& frame);
    void setSelectedFrame(const std::string& frame) { selected_ = frame; }
    void setDisabledFrame(const std::string& frame) { disabled_ = frame; }
    // The frame the item shows now.
    const std::string& shownFrame() const;

protected:
    void describeFields(std::string& out) const override;

private:
    std::string normal_;
    std::string selected_;
    std::string disabled_;
};

}  // namespace vek
