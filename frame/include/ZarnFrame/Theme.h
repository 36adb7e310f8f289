#pragma once
// Colours, fonts and skin images by item name from the host's theme. A lookup that finds
// nothing leaves the caller's value as it was, so callers set their fallback first:
//
//     COLORREF text = RGB(0, 0, 0);
//     ThemeColor(text, "嵌入式下单板文字颜色");
//     LOGFONTW font = ParseFontDescription({});   // 80, normal, "Arial"
//     ThemeFont(font, "通用文字字体");
#include <string>

#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnPlatform/GdiTypes.h>

// False (and `colour` untouched) for an empty item name, which the theme is not even asked
// for, without a theme service, or when the theme has no such item.
bool ThemeColor(COLORREF& colour, const std::string& item);
// As ThemeColor, except that an empty item name is asked for like any other.
bool ThemeFont(LOGFONTW& font, const std::string& item);
// The theme's image (owned by the theme service), or null.
Gdiplus::Image* ThemeSkin(const std::string& group, const std::string& item);

// "0xRRGGBB..." (at least 8 characters) gives red + green * 256 + blue * 65536, a pair that is
// not hexadecimal reading as 0; any other text is read as a decimal colour value (0 if none).
COLORREF ParseColor(const Zarn::Interface::ParamMap& map, const std::string& key);
// "大小" (height, 80 when absent, 0 or not a number), "加粗", "斜体", "下划线", "删除线" ("true" in
// any case), "字体" (at most 31 characters, "Arial" when empty); the other fields are fixed.
LOGFONTW ParseFontDescription(const Zarn::Interface::ParamMap& map);
