/*
 * Supplies the image for a skin item, loaded from the item's file when that works and drawn with
 * cairo otherwise. A drawn image is a horizontal strip with one bordered cell per state, its tint
 * picked by text found in the item's name and then adjusted for each state.
 */
#include <ZarnHost/SkinImages.h>

#include <cairo.h>

#include <ZarnPlatform/GdiPlus.h>

namespace Zarn::Host {

namespace {

struct Colour {
    double r, g, b;
};

// A face and its border. The faces are light tints: the theme's buy, sell and close texts are
// dark in the same hue, so one colour reads both on the button and on a panel's background.
struct Face {
    Colour fill, border;
};

// The first match wins, so a name holding both 买 and 平仓 gets the red face, not the blue one.
Face FaceOf(const std::string& item)
{
    if (item.find("买") != std::string::npos)
        return {{0.98, 0.87, 0.86}, {0.78, 0.18, 0.16}};
    if (item.find("卖") != std::string::npos)
        return {{0.86, 0.95, 0.88}, {0.10, 0.52, 0.22}};
    if (item.find("平仓") != std::string::npos)
        return {{0.86, 0.91, 0.98}, {0.14, 0.36, 0.70}};
    return {{0.80, 0.83, 0.87}, {0.48, 0.50, 0.52}};
}

Colour ForState(Colour c, int state)
{
    switch (state) {
    // Moves each channel a quarter of the way to white: 0.80 becomes 0.85, and 1 stays 1.
    case 1: return {c.r + (1 - c.r) * 0.25, c.g + (1 - c.g) * 0.25, c.b + (1 - c.b) * 0.25}; // hover
    case 2: return {c.r * 0.9, c.g * 0.9, c.b * 0.9};                                         // pressed
    case 3: return {0.75, 0.75, 0.75};                                                        // disabled
    default: return c;
    }
}

} // namespace

// Returns null only when the fallback bitmap cannot be created; a file that fails to load just
// leads to the drawn strip.
std::shared_ptr<Gdiplus::Image> MakeSkinImage(const Zarn::Interface::SkinItem& item)
{
    if (!item.file.empty()) {
        std::shared_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(item.file.c_str()));
        if (image != nullptr && image->GetLastStatus() == Gdiplus::Ok)
            return image;
    }
    const int states = item.states > 0 ? item.states : 1;
    auto bitmap = std::make_shared<Gdiplus::Bitmap>(kSkinStateWidth * states, kSkinStateHeight);
    if (bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->Surface() == nullptr)
        return nullptr;
    cairo_t* cr = cairo_create(bitmap->Surface());
    const Face face = FaceOf(item.item);
    for (int state = 0; state < states; ++state) {
        const Colour c = ForState(face.fill, state);
        const Colour edge = state == 3 ? Colour{0.60, 0.60, 0.60} : face.border;
        // The half-pixel inset puts the 1-wide border on whole pixels, inside its own cell.
        const double x = state * kSkinStateWidth + 0.5;
        cairo_rectangle(cr, x, 0.5, kSkinStateWidth - 1, kSkinStateHeight - 1);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo may hold back drawing, so flush before the pixels are read by other means.
    cairo_surface_flush(bitmap->Surface());
    return bitmap;
}

} // namespace Zarn::Host
