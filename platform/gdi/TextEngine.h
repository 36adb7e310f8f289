#pragma once
// Text shaping and measuring for device contexts: one Pango context over a fontconfig
// configuration that carries res/fonts.conf, fonts resolved from LOGFONT, and a cache of laid
// out texts keyed by font, text, width, height and format. A frame of a price ladder draws the
// same few hundred short texts again and again, so the cache is what keeps a frame cheap.
//
// Every call is made with the engine's lock held (Pango and fontconfig are not thread-safe):
//     TextEngine::Guard guard;
//     LayoutRef layout = TextEngine::Get().Layout(font, text, -1, -1, DT_SINGLELINE);
#include <ZarnPlatform/Gdi.h>

#include <pango/pangocairo.h>

#include <mutex>
#include <string>
#include <string_view>

namespace Zarn::Platform::Gdi {

struct FontMetrics {
    int height = 0;  // one line of text
    int ascent = 0;  // top of the line to the baseline
    int em = 0;      // character height
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// A layout rendered once as an alpha mask, drawn in any colour: (x, y) is where the mask's top
// left lies relative to the layout's. A layout without ink has no surface; a large one (a long
// message) is not kept as a mask and is drawn directly.
struct TextMask {
    cairo_surface_t* surface = nullptr;
    int x = 0;
    int y = 0;
    bool direct = false;
};

// A reference to a layout, cached or not; released on destruction.
class LayoutRef {
public:
    explicit LayoutRef(PangoLayout* layout = nullptr) : m_layout(layout) {}
    ~LayoutRef()
    {
        if (m_layout)
            g_object_unref(m_layout);
    }
    LayoutRef(LayoutRef&& o) noexcept : m_layout(o.m_layout) { o.m_layout = nullptr; }
    LayoutRef(const LayoutRef&) = delete;
    LayoutRef& operator=(const LayoutRef&) = delete;
    LayoutRef& operator=(LayoutRef&&) = delete;
    PangoLayout* get() const { return m_layout; }

private:
    PangoLayout* m_layout;
};

class TextEngine {
public:
    static TextEngine& Get();
    static std::mutex& Mutex();
    struct Guard {
        Guard() : lock(Mutex()) {}
        std::lock_guard<std::mutex> lock;
    };

    // A layout of `text` in `font`. `width` < 0: no width (no wrapping or ellipsis); `height` is
    // used only for the ellipsis of wrapped text. Of `format` the DT_ flags that shape text are
    // taken: single line, word break, ellipses, prefix handling and alignment.
    LayoutRef Layout(const LOGFONT& font, std::string_view text, int width, int height, UINT format);
    FontMetrics Metrics(const LOGFONT& font);
    // The mask of a cached layout, made on first use; null when the cache is off or the layout
    // is drawn directly.
    const TextMask* Mask(PangoLayout* layout);

    void SetCacheEnabled(bool enabled);
    bool CacheEnabled() const { return m_cacheEnabled; }
    void ClearCache();
    const std::string& FontsConf() const { return m_fontsConf; }

private:
    TextEngine();
    struct Impl;
    Impl* m_impl;
    bool m_cacheEnabled = true;
    std::string m_fontsConf;
};

// Bytes of the first `count` code points of `text` (all of it, up to its NUL, when count < 0).
size_t Utf8Prefix(const char* text, long long count);

} // namespace Zarn::Platform::Gdi
