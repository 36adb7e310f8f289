#pragma once
// Skin images for the theme: the item's PNG file when it has one, otherwise a face drawn here,
// its states side by side (normal, hover, pressed, disabled), tinted by what the item is for
// (buy light red, sell light green, close light blue, anything else grey) with a border in the
// full hue. Needs the window system.
#include <memory>

#include <ZarnInterface/ThemeSvcI.h>

namespace Zarn::Host {

// The width and height of one state of a drawn face.
inline constexpr int kSkinStateWidth = 38;
inline constexpr int kSkinStateHeight = 27;

std::shared_ptr<Gdiplus::Image> MakeSkinImage(const Zarn::Interface::SkinItem& item);

} // namespace Zarn::Host
