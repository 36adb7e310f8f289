#pragma once
// The host's theme, "Zarn.Platform.Service.ThemeSvc": colours and fonts by item name as
// attribute maps, skin images by group and item.
//
//     std::shared_ptr<ParamMap> attributes;
//     ParamMap options;
//     theme->GetThemeValue(attributes, "Color", "价格涨颜色", options);   // {"Color": "0xFF0000"}
#include <memory>
#include <string>

#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/WinTypes.h>

namespace Zarn::Interface {

// One skin image of the theme: where it comes from and how many states it holds side by side.
struct SkinItem {
    std::string group;
    std::string item;
    std::string file;
    int states = 1;
};

class ThemeSvcI : public virtual ServiceInterfaceI {
public:
    // `kind` is "Color" or "Font". Null (or an empty map) when the theme has no such item.
    // Colours answer {"Color": text}; fonts "大小", "加粗", "斜体", "下划线", "删除线", "字体".
    virtual void GetThemeValue(std::shared_ptr<ParamMap>& result, const std::string& kind, const std::string& item,
                               ParamMap& options) = 0;
    // `kind` is "Skin". Null when the theme has no such skin.
    virtual void GetSkinItem(std::shared_ptr<SkinItem>& result, const std::string& kind, const std::string& group,
                             const std::string& item) = 0;
    // The image stays owned by the service; null when it cannot be loaded.
    virtual Gdiplus::Image* LoadSkinImage(const SkinItem& item) = 0;
};

} // namespace Zarn::Interface
