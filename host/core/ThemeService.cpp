/*
 * Answers theme lookups from a JSON tree and supplies skin images. GetThemeValue and GetSkinItem
 * reset their result first, so a null result means nothing was found. LoadSkinImage caches what
 * the maker set through SetImageMaker builds, with m_mutex guarding both maker and cache.
 */
#include <ZarnHost/ThemeService.h>

#include <algorithm>
#include <filesystem>

namespace Zarn::Host {

using Zarn::Interface::ParamMap;
using Zarn::Interface::SkinItem;

ThemeService::ThemeService(Json::Value theme, std::string skinFolder)
    : ServiceBase("ThemeSvc"), m_theme(theme.isObject() ? std::move(theme) : Json::Value(Json::objectValue)),
      m_skinFolder(std::move(skinFolder))
{
}

void ThemeService::GetThemeValue(std::shared_ptr<ParamMap>& result, const std::string& kind, const std::string& item,
                                 ParamMap&)
{
    result.reset();
    const Json::Value& items = m_theme[kind];
    if (!items.isObject() || !items.isMember(item))
        return;
    const Json::Value& value = items[item];
    auto attributes = std::make_shared<ParamMap>();
    // A plain string under Color becomes a one-entry map, the same shape an object gives.
    if (kind == "Color" && value.isString()) {
        (*attributes)["Color"] = value.asString();
    } else if (value.isObject()) {
        for (const std::string& key : value.getMemberNames())
            if (value[key].isString())
                (*attributes)[key] = value[key].asString();
    }
    if (!attributes->empty())
        result = std::move(attributes);
}

void ThemeService::GetSkinItem(std::shared_ptr<SkinItem>& result, const std::string& kind, const std::string& group,
                               const std::string& item)
{
    result.reset();
    const Json::Value& groups = m_theme[kind];
    if (!groups.isObject() || !groups[group].isObject() || !groups[group].isMember(item))
        return;
    auto skin = std::make_shared<SkinItem>();
    skin->group = group;
    skin->item = item;
    // A count of 4 stays 4, while 0, a negative number or a non-integer gives 1.
    skin->states = groups[group][item].isInt() ? std::max(1, groups[group][item].asInt()) : 1;
    const std::string file = m_skinFolder + "/" + group + "/" + item + ".png";
    std::error_code error;
    if (std::filesystem::exists(file, error))
        skin->file = file;
    result = std::move(skin);
}

Gdiplus::Image* ThemeService::LoadSkinImage(const SkinItem& item)
{
    // The line break keeps group ab with item c apart from group a with item bc.
    const std::string key = item.group + "\n" + item.item;
    std::lock_guard lock(m_mutex);
    if (auto it = m_images.find(key); it != m_images.end())
        return it->second.get();
    if (!m_maker)
        return nullptr;
    // The maker runs under m_mutex, so a second caller for the same image waits and then finds it
    // cached. A null result is not stored, so the next call tries again.
    std::shared_ptr<Gdiplus::Image> image = m_maker(item);
    if (image == nullptr)
        return nullptr;
    // The cache keeps ownership; callers get a borrowed pointer.
    return (m_images[key] = std::move(image)).get();
}

void ThemeService::SetImageMaker(ImageMaker maker)
{
    std::lock_guard lock(m_mutex);
    m_maker = std::move(maker);
}

} // namespace Zarn::Host
