/*
 * Asks the theme service for an item's attributes and turns them into a colour or a font; skin
 * images come from the service directly. A failed lookup returns before the caller's value is
 * written, which is what lets callers set a fallback first. Once an item is found, the parsers
 * fill gaps with their own defaults, so the fallback no longer counts.
 */
#include "ZarnFrame/Theme.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ZarnFrame/AttributeMap.h"
#include "ZarnFrame/ServiceAccess.h"
#include "ZarnFrame/TextFormat.h"
#include "ZarnFrame/Utf8.h"

using Zarn::Interface::ParamMap;

namespace {

// Counted in code points, not bytes.
constexpr std::size_t kFaceLength = 31;

// A missing service, an unknown item and an item without attributes all give null, so callers need
// one test.
std::shared_ptr<ParamMap> LookUp(const char* kind, const std::string& item)
{
    auto theme = GetThemeSvc();
    if (theme == nullptr)
        return nullptr;
    std::shared_ptr<ParamMap> attributes;
    ParamMap options;
    theme->GetThemeValue(attributes, kind, item, options);
    if (attributes == nullptr || attributes->empty())
        return nullptr;
    return attributes;
}

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// The leading hexadecimal digits of a pair: "1G" reads 1, "G1" reads 0.
COLORREF HexPair(char32_t high, char32_t low)
{
    const int first = HexDigit(high);
    if (first < 0)
        return 0;
    const int second = HexDigit(low);
    return static_cast<COLORREF>(second < 0 ? first : first * 16 + second);
}

} // namespace

bool ThemeColor(COLORREF& colour, const std::string& item)
{
    if (item.empty())
        return false;
    const auto attributes = LookUp("Color", item);
    if (attributes == nullptr)
        return false;
    // An item found without a "Color" attribute still sets the colour: the empty text reads as 0,
    // black.
    colour = ParseColor(*attributes, "Color");
    return true;
}

bool ThemeFont(LOGFONTW& font, const std::string& item)
{
    const auto attributes = LookUp("Font", item);
    if (attributes == nullptr)
        return false;
    font = ParseFontDescription(*attributes);
    return true;
}

Gdiplus::Image* ThemeSkin(const std::string& group, const std::string& item)
{
    auto theme = GetThemeSvc();
    if (theme == nullptr)
        return nullptr;
    std::shared_ptr<Zarn::Interface::SkinItem> skin;
    theme->GetSkinItem(skin, "Skin", group, item);
    return skin == nullptr ? nullptr : theme->LoadSkinImage(*skin);
}

COLORREF ParseColor(const ParamMap& map, const std::string& key)
{
    const std::string& text = MapGetString(map, key);
    // Eight code points decide the form and the value; whatever follows them is ignored, and a
    // shorter text leaves `count` below 8.
    char32_t head[8] = {};
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size() && count < 8;)
        head[count++] = NextCodePoint(text, pos);
    // Red goes into the lowest byte, as COLORREF expects: "0x102030" gives 16 + 32 * 256 + 48 *
    // 65536 = 3153936.
    if (count == 8 && head[0] == U'0' && (head[1] == U'x' || head[1] == U'X'))
        return HexPair(head[2], head[3]) + HexPair(head[4], head[5]) * 256 + HexPair(head[6], head[7]) * 65536;
    // A "0x" text that is too short also ends here and reads as 0, because the decimal reader
    // stops at the "x".
    return static_cast<COLORREF>(TextToInt(text));
}

LOGFONTW ParseFontDescription(const ParamMap& map)
{
    LOGFONTW font{};
    font.lfHeight = MapGetInt(map, "大小");
    // MapGetInt gives 0 for a missing or unreadable size as well, so this one test covers those
    // cases too.
    if (font.lfHeight == 0)
        font.lfHeight = 80;
    font.lfWeight = MapGetBool(map, "加粗") ? 700 : 400;
    font.lfItalic = MapGetBool(map, "斜体") ? 1 : 0;
    font.lfUnderline = MapGetBool(map, "下划线") ? 1 : 0;
    font.lfStrikeOut = MapGetBool(map, "删除线") ? 1 : 0;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 0x20;
    // The view refers to the string in the map, or to the shared empty one, and copies nothing.
    std::string_view face = MapGetString(map, "字体");
    if (face.empty())
        face = "Arial";
    face = CutToCodePoints(face, kFaceLength);
    // A code point takes up to four bytes, so 31 of them can need 124. This second limit, in
    // bytes, keeps the copy inside the array and leaves room for the closing zero.
    const std::size_t bytes = std::min(face.size(), sizeof font.lfFaceName - 1);
    std::memcpy(font.lfFaceName, face.data(), bytes);
    font.lfFaceName[bytes] = '\0';
    return font;
}
