#pragma once
// Text shaping and measuring for device contexts: one Pango context over a fontconfig
// configuration that carries res/fonts.conf, fonts resolved from LOGFONT, and a cache of shaped
// texts keyed by font, text, width, height and format. A frame of a price ladder draws the
// same few hundred short texts again and again, so the cache is what keeps a frame cheap.
//
// Every call is made with the engine's lock held (Pango and fontconfig are not thread-safe):
//     TextEngine::Guard guard;
//     TextRef shaped = TextEngine::Get().Shape(font, text, -1, -1, DT_SINGLELINE);
#include <ZarnPlatform/Gdi.h>

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn::Platform::Gdi {

struct FontMetrics {
    int height = 0;  // one line of text
    int ascent = 0;  // top of the line to the baseline
    int em = 0;      // character height
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// A text rendered once as an alpha mask, drawn in any colour: (x, y) is where the mask's top left
// lies relative to the text's. A text without ink has no surface; a large one (a long message)
// is not kept as a mask and is drawn directly.
struct TextMask {
    cairo_surface_t* surface = nullptr;
    int x = 0;
    int y = 0;
    bool direct = false;
};

// A text shaped for drawing: laid out by Pango, or, for one line in one font, the runs of glyphs
// a layout would make of it. A layout also asks each of its fonts for its overall metrics (a
// second load of the font and a sample sentence shaped in it) for a line spacing one line never
// uses; most texts a panel draws are one such line.
struct ShapedText {
    struct Run {
        PangoFont* font;
        PangoGlyphString* glyphs;
        int x; // from the line's start, Pango units
    };
    PangoLayout* layout = nullptr; // or:
    std::vector<Run> runs;
    PangoRectangle ink{};     // pixels from the text's top left, as a layout's pixel extents
    PangoRectangle logical{}; // pixels
    int baseline = 0;         // Pango units below the top
    std::unique_ptr<TextMask> mask;

    ShapedText() = default;
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;
    ~ShapedText();
    // Draws the text with its top left at (x, y) of `cr`.
    void Draw(cairo_t* cr, int x, int y) const;
};
using TextRef = std::shared_ptr<ShapedText>;

class TextEngine {
public:
    static TextEngine& Get();
    static std::mutex& Mutex();
    struct Guard {
        Guard() : lock(Mutex()) {}
        std::lock_guard<std::mutex> lock;
    };

    // `text` in `font`, shaped. `width` < 0: no width (no wrapping or ellipsis); `height` is used
    // only for the ellipsis of wrapped text. Of `format` the DT_ flags that shape text are taken:
    // single line, word break, ellipses, prefix handling and alignment.
    TextRef Shape(const LOGFONT& font, std::string_view text, int width, int height, UINT format);
    FontMetrics Metrics(const LOGFONT& font);
    // The width of `text` as one line without prefixes (a single-line layout's logical width).
    int LineWidth(const LOGFONT& font, std::string_view text);
    // The mask of a cached text, made on first use; null when the cache is off or the text is
    // drawn directly.
    const TextMask* Mask(ShapedText& text);

    void SetCacheEnabled(bool enabled);
    bool CacheEnabled() const { return m_cacheEnabled; }
    void SetRunsEnabled(bool enabled);
    void ClearCache();
    const std::string& FontsConf() const { return m_fontsConf; }

private:
    TextEngine();
    struct Impl;
    Impl* m_impl;
    bool m_cacheEnabled = true;
    bool m_runsEnabled = true;
    std::string m_fontsConf;
};

// Bytes of the first `count` code points of `text` (all of it, up to its NUL, when count < 0).
size_t Utf8Prefix(const char* text, long long count);

} // namespace Zarn::Platform::Gdi
