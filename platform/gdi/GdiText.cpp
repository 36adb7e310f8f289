// Text output and measuring on device contexts (DrawText, TextOut, ExtTextOut, extents and
// metrics), laid out by the text engine.
#include "DeviceContext.h"
#include "DrawnText.h"
#include "TextEngine.h"

#include <ZarnPlatform/GdiSurface.h>

#include <algorithm>
#include <cstring>

using namespace Zarn::Platform::Gdi;

namespace {

// Places text on device contexts and paints or measures it, leaving the shaping to the text
// engine. The drawing and measuring calls look up the context, turn the caller's count into bytes
// with Utf8Prefix and shape with the context's effective font. TextOut and ExtTextOut place their
// line in OutputLine and DrawText places its own; both fill any background first and then paint
// the glyphs through Show. The engine's caches are shared, so its lock is taken before each use,
// and Show relies on its caller holding it.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Box LogicalBox(const ShapedText& text)
{
    return Box{text.logical.x, text.logical.y, text.logical.width, text.logical.height};
}

// Glyphs such as slanted letters can reach past the logical box, so DrawText tests this box as
// well before it skips clipping.
Box InkBox(const ShapedText& text)
{
    return Box{text.ink.x, text.ink.y, text.ink.width, text.ink.height};
}

// Right and bottom are exclusive edges, so touching them is still inside: a box 20 wide at x = 10
// fits a rectangle whose right is 30.
bool Inside(const Box& b, int x, int y, const RECT& r)
{
    return x + b.x >= r.left && y + b.y >= r.top && x + b.x + b.width <= r.right && y + b.y + b.height <= r.bottom;
}

void FillBackground(Dc& dc, const RECT& r, const RECT* within)
{
    FillSolid(dc, r, dc.state.bkColor, within);
}

// Draws the text with its top left at (x, y), inside `clip` when given, from its cached alpha
// mask when it has one: written straight onto the pixels where it can, through Cairo otherwise.
void Show(Dc& dc, ShapedText& text, COLORREF color, int x, int y, const RECT* clip)
{
    const TextMask* mask = TextEngine::Get().Mask(text);
    if (mask && !mask->surface)
        return;
    // The mask covers only the ink, so its own offset is added to the text's origin. When
    // CompositeMask returns false, the Cairo path below draws the text instead.
    if (mask && DirectDrawing() && CompositeMask(dc, mask->surface, POINT{x + mask->x, y + mask->y}, color, clip))
        return;
    cairo_t* cr = dc.Prepare();
    // The save lets the clip be undone afterwards. The path is emptied first because cairo_clip
    // would otherwise take in whatever shapes were left on it.
    if (clip) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
        cairo_clip(cr);
    }
    SetSourceColor(cr, color);
    if (mask) {
        cairo_mask_surface(cr, mask->surface, x + mask->x, y + mask->y);
    } else {
        // Underlines and strike-outs are thinner than a pixel: they need antialiased shapes.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        text.Draw(cr, x, y);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    if (clip)
        cairo_restore(cr);
}

// One line of text at (x, y) aligned by the context's text alignment; returns its width.
int OutputLine(Dc& dc, int x, int y, std::string_view text, const RECT* opaque, const RECT* clip)
{
    LOGFONT font = EffectiveLogFont(*dc.state.font);
    TextEngine::Guard guard;
    // Both sizes are -1, so the line neither wraps nor gets an ellipsis; the flags keep '&' as an
    // ordinary character and drop line breaks.
    TextRef shaped = TextEngine::Get().Shape(font, text, -1, -1, DT_SINGLELINE | DT_NOPREFIX);
    Box box = LogicalBox(*shaped);
    UINT align = dc.state.textAlign;
    // With TA_UPDATECP the current position replaces the caller's x and y.
    if (align & TA_UPDATECP) {
        x = dc.state.position.x;
        y = dc.state.position.y;
    }
    int left = (align & TA_CENTER) == TA_CENTER ? x - box.width / 2 : (align & TA_RIGHT) ? x - box.width : x;
    int top = (align & TA_BASELINE) == TA_BASELINE ? y - shaped->baseline / PANGO_SCALE
            : (align & TA_BOTTOM)                  ? y - box.height
                                                   : y;
    // The position moves to the far end of the line: from x = 50 with a width of 30, left-aligned
    // text leaves it at 80 and right-aligned text at 20. Centred text leaves it where it was.
    if (align & TA_UPDATECP)
        dc.state.position.x = (align & TA_CENTER) == TA_CENTER ? x : (align & TA_RIGHT) ? left : left + box.width;

    // A given opaque rectangle is filled whatever the background mode, and takes the place of the
    // fill behind the line's own box.
    if (opaque)
        FillBackground(dc, *opaque, clip);
    else if (dc.state.bkMode == OPAQUE)
        FillBackground(dc, RECT{left, top, left + box.width, top + box.height}, clip);
    Show(dc, *shaped, dc.state.textColor, left, top, clip);
    if (RecordingText()) {
        RECT drawn{left, top, left + box.width, top + box.height};
        if (!clip || CutTo(drawn, *clip))
            RecordText(dc, text, drawn);
    }
    return box.width;
}

} // namespace

// Returns the text's height, or for single lines aligned to the middle or bottom, the distance
// from the rectangle's top to the text's bottom. Null text is accepted only with a count of 0.
int DrawText(HDC hdc, const char* text, int count, LPRECT rect, UINT format)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    // The count is in code points, not bytes, and a negative one means up to the terminator: a
    // count of 1 on "é" gives 2 bytes.
    std::string_view str(text ? text : "", text ? Utf8Prefix(text, count) : 0);
    bool single = format & DT_SINGLELINE;
    bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    bool wraps = (format & DT_WORDBREAK) && !single;
    const RECT r = *rect;
    // Pango measures in 1/1024 pixel in an int: keep sizes within what it can hold.
    constexpr long long kMaxSpan = 1 << 20;
    // Subtracting in long long keeps extreme coordinates from overflowing. The limit of 2^20
    // pixels becomes 2^30 Pango units, which still fits an int; an inverted width becomes 0, while
    // a height may stay negative.
    int width = static_cast<int>(std::clamp(static_cast<long long>(r.right) - r.left, 0LL, kMaxSpan));
    int height = static_cast<int>(std::clamp(static_cast<long long>(r.bottom) - r.top, -kMaxSpan, kMaxSpan));
    int layoutWidth = wraps || ellipsis ? width : -1;

    LOGFONT font = EffectiveLogFont(*dc->state.font);
    TextEngine::Guard guard;
    TextRef shaped = TextEngine::Get().Shape(font, str, layoutWidth, height, format);
    Box box = LogicalBox(*shaped);
    int textHeight = box.height;

    int x = r.left;
    if (layoutWidth < 0) {
        if (format & DT_CENTER)
            x = r.left + (width - box.width) / 2;
        else if (format & DT_RIGHT)
            x = r.right - box.width;
    }
    int y = r.top;
    if (single && (format & DT_VCENTER))
        y = r.top + (height - textHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = r.bottom - textHeight;

    // Only the right and bottom edges are changed, and the return comes before anything is drawn.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + box.width;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    // Clipping costs; skip it when neither the line boxes nor the glyphs reach outside.
    bool clip = !(format & DT_NOCLIP) && !(Inside(box, x, y, r) && Inside(InkBox(*shaped), x, y, r));
    if (dc->state.bkMode == OPAQUE)
        FillBackground(*dc, RECT{x + box.x, y + box.y, x + box.x + box.width, y + box.y + box.height}, clip ? &r : nullptr);
    // Built from the clamped sizes, so an inverted rectangle gives an empty clip rather than a
    // negative one.
    const RECT clipRect{r.left, r.top, r.left + width, r.top + std::max(height, 0)};
    Show(*dc, *shaped, dc->state.textColor, x, y, clip ? &clipRect : nullptr);
    if (RecordingText()) {
        RECT drawn{x + box.x, y + box.y, x + box.x + box.width, y + box.y + box.height};
        if (!clip || CutTo(drawn, r))
            RecordText(*dc, str, drawn);
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return y - r.top + textHeight;
    return textHeight;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || (!text && count != 0))
        return FALSE;
    OutputLine(*dc, x, y, std::string_view(text ? text : "", text ? Utf8Prefix(text, count) : 0), nullptr, nullptr);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int*)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || (!text && count != 0))
        return FALSE;
    // A null rectangle switches both options off, and the text is then drawn as TextOut draws it.
    const RECT* opaque = (options & ETO_OPAQUE) ? rect : nullptr;
    const RECT* clip = (options & ETO_CLIPPED) ? rect : nullptr;
    if (count == 0) {
        // Only the opaque rectangle: how a solid rectangle is filled with the background colour.
        if (opaque)
            FillBackground(*dc, *opaque, clip);
        return TRUE;
    }
    // The unsigned count widens without turning negative, so a huge value still stops at the
    // terminator.
    OutputLine(*dc, x, y, std::string_view(text, Utf8Prefix(text, count)), opaque, clip);
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, LPSIZE size)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !size || (!text && count != 0))
        return FALSE;
    LOGFONT font = EffectiveLogFont(*dc->state.font);
    TextEngine::Guard guard;
    size->cx = TextEngine::Get().LineWidth(font, std::string_view(text ? text : "", text ? Utf8Prefix(text, count) : 0));
    // The height belongs to the font, not the text, so an empty string still reports a full line.
    size->cy = TextEngine::Get().Metrics(font).height;
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !tm)
        return FALSE;
    LOGFONT font = EffectiveLogFont(*dc->state.font);
    FontMetrics m;
    {
        TextEngine::Guard guard;
        m = TextEngine::Get().Metrics(font);
    }
    *tm = TEXTMETRIC{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    // Derived so that ascent and descent add up to the height: 16 and 13 give 3.
    tm->tmDescent = m.height - m.ascent;
    tm->tmInternalLeading = std::max(0, m.height - m.em);
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    // The same default weight the engine uses when it describes the font.
    tm->tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    tm->tmDigitizedAspectX = GetProcessDpi();
    tm->tmDigitizedAspectY = GetProcessDpi();
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = font.lfItalic;
    tm->tmUnderlined = font.lfUnderline;
    tm->tmStruckOut = font.lfStrikeOut;
    tm->tmPitchAndFamily = font.lfPitchAndFamily;
    tm->tmCharSet = font.lfCharSet;
    return TRUE;
}

int GetTextFace(HDC hdc, int count, char* face)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return 0;
    const char* name = dc->state.font->logFont.lfFaceName;
    int length = static_cast<int>(std::strlen(name));
    // A null buffer asks for the size needed, terminator included, whereas the count returned
    // after copying leaves the terminator out.
    if (!face)
        return length + 1;
    if (count <= 0)
        return 0;
    // Cut on a code point boundary so the copy stays valid UTF-8.
    size_t n = std::min<size_t>(static_cast<size_t>(length), static_cast<size_t>(count - 1));
    // With a count of 3 and the three-byte name "中", n starts at 2 and backs up to 0, leaving an
    // empty string. A name that fits whole skips the loop.
    while (n > 0 && n < static_cast<size_t>(length) && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(face, name, n);
    face[n] = '\0';
    return static_cast<int>(n);
}

// Switching the cache off also empties it, and Show then gets no masks and draws the glyphs
// through Cairo.
void SetTextLayoutCacheEnabled(bool enabled)
{
    TextEngine::Guard guard;
    TextEngine::Get().SetCacheEnabled(enabled);
}

bool IsTextLayoutCacheEnabled()
{
    TextEngine::Guard guard;
    return TextEngine::Get().CacheEnabled();
}

// Changing this empties the cache too, since its texts were shaped the other way.
void SetTextRunsEnabled(bool enabled)
{
    TextEngine::Guard guard;
    TextEngine::Get().SetRunsEnabled(enabled);
}

// Drops shaped texts and line widths; font descriptions and metrics are kept.
void ClearTextLayoutCache()
{
    TextEngine::Guard guard;
    TextEngine::Get().ClearCache();
}

const char* GetLoadedFontsConf()
{
    TextEngine::Guard guard;
    return TextEngine::Get().FontsConf().c_str();
}
