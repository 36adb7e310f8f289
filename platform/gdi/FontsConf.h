#pragma once
// Finding and loading res/fonts.conf, which maps the face names the add-in asks for ("宋体",
// "Microsoft YaHei", "Arial", ...) to the face installed here.
#include <fontconfig/fontconfig.h>

#include <string>

namespace Zarn::Platform::Gdi {

// The first fonts.conf found: $ZARN_FONTS_CONF; then next to this library and next to the
// program (each as <dir>/fonts.conf, <dir>/../share/zarn/fonts.conf and, for build/<cfg>/bin,
// <dir>/../../../res/fonts.conf); then res/fonts.conf of the working directory and of the
// source tree this library was built from. "" when none exists.
std::string FindFontsConf();

// The system configuration with `fontsConf` loaded on top ("" loads nothing extra), fonts built.
FcConfig* LoadFontConfig(const std::string& fontsConf);

} // namespace Zarn::Platform::Gdi
