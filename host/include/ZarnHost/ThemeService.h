#pragma once
// The host's theme, "Zarn.Platform.Service.ThemeSvc", read from a theme file:
//   {"Color": {item: "0xRRGGBB"}, "Font": {item: {"大小": "12", "加粗": "true", ...}},
//    "Skin": {group: {item: number of states}}}
// A skin image comes from <theme folder>/skins/<group>/<item>.png when that file exists, and is
// otherwise drawn by the image maker the window system provides. Images stay owned here.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <json/value.h>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/ThemeSvcI.h>

namespace Zarn::Host {

class ThemeService : public ServiceBase, public Zarn::Interface::ThemeSvcI {
public:
    using ImageMaker = std::function<std::shared_ptr<Gdiplus::Image>(const Zarn::Interface::SkinItem&)>;

    ThemeService(Json::Value theme, std::string skinFolder);

    void GetThemeValue(std::shared_ptr<Zarn::Interface::ParamMap>& result, const std::string& kind,
                       const std::string& item, Zarn::Interface::ParamMap& options) override;
    void GetSkinItem(std::shared_ptr<Zarn::Interface::SkinItem>& result, const std::string& kind,
                     const std::string& group, const std::string& item) override;
    Gdiplus::Image* LoadSkinImage(const Zarn::Interface::SkinItem& item) override;

    void SetImageMaker(ImageMaker maker);

private:
    const Json::Value m_theme;
    const std::string m_skinFolder;
    std::mutex m_mutex;
    ImageMaker m_maker;
    std::map<std::string, std::shared_ptr<Gdiplus::Image>> m_images;
};

} // namespace Zarn::Host
