#include "TextEngine.h"

#include "FontsConf.h"
#include "GdiObject.h"

#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

namespace Zarn::Platform::Gdi {
namespace {

constexpr size_t kCacheCapacity = 4096;
constexpr long long kMaxMaskPixels = 16 * 1024; // 16 KiB of alpha per cached text at most
constexpr int kDefaultEm = 12;  // a height of 0 asks for a reasonable default
constexpr LONG kMaxEm = 2000;   // beyond any screen; keeps absurd heights from exhausting memory

UINT ShapingFlags(UINT format)
{
    return format & (DT_CENTER | DT_RIGHT | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX
                     | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
}

std::string FaceOf(const LOGFONT& font)
{
    std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    return face.empty() ? std::string("MS Shell Dlg") : face;
}

// The text as displayed and the byte range of the prefixed (underlined) character, if any.
struct Prepared {
    std::string text;
    int underlineStart = -1;
    int underlineEnd = -1;
};

Prepared Prepare(std::string_view raw, UINT format)
{
    Prepared p;
    p.text.reserve(raw.size());
    bool prefixes = !(format & DT_NOPREFIX);
    bool single = format & DT_SINGLELINE;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (single && (c == '\r' || c == '\n'))
            continue;
        if (prefixes && c == '&') {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                p.text += '&';
                ++i;
                continue;
            }
            if (i + 1 < raw.size() && p.underlineStart < 0 && !(format & DT_HIDEPREFIX)) {
                p.underlineStart = static_cast<int>(p.text.size());
                size_t len = Utf8Prefix(raw.data() + i + 1, 1);
                len = std::min(len, raw.size() - i - 1);
                p.underlineEnd = p.underlineStart + static_cast<int>(len);
            }
            continue;
        }
        p.text += c;
    }
    if (!g_utf8_validate(p.text.data(), static_cast<gssize>(p.text.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(p.text.data(), static_cast<gssize>(p.text.size()));
        p.text = valid;
        g_free(valid);
        p.underlineStart = p.underlineEnd = -1;
    }
    return p;
}

} // namespace

size_t Utf8Prefix(const char* text, long long count)
{
    if (!text)
        return 0;
    if (count < 0)
        return std::strlen(text);
    size_t i = 0;
    for (long long n = 0; text[i] != '\0'; ++i) {
        bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && n++ == count)
            break;
    }
    return i;
}

struct TextEngine::Impl {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::unordered_map<std::string, PangoFontDescription*> descriptions;
    std::unordered_map<std::string, FontMetrics> metrics;
    // A positive height's character height by face and height: a face's line height does not
    // follow its weight or slant (the faces the system names share one set of vertical metrics),
    // so every font of a face and cell height looks its size up once.
    std::map<std::pair<std::string, LONG>, int> cellEms;
    struct Entry {
        PangoLayout* layout;
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, Entry> cache;
    std::list<std::string> ages; // most recent first
    std::string key;             // the key being looked up

    PangoFontDescription* Describe(const LOGFONT& font);
    int EmForCell(const LOGFONT& font, const std::string& face);
    struct Extents {
        int width = 0;  // pixels
        int height = 0; // pixels
        int ascent = 0; // Pango units
    };
    Extents Measure(PangoFontDescription* desc, const char* text);
    int LineHeight(PangoFontDescription* desc, const char* text = "中Ag");
    PangoLayout* Build(const LOGFONT& font, std::string_view text, int width, int height, UINT format);
};

// What a one-line layout of `text` in `desc` measures (its logical rectangle, which starts at
// 0,0, and its baseline), from the text itemized and shaped as the layout does it, without the
// layout: a layout also asks each of its fonts for the font's overall metrics, which loads the
// font a second time and shapes a sample sentence in it, for a line spacing this never uses. For
// a font only measured (a size tried by the cell-height search, a dialog's unit font) that was
// half the cost of loading it.
TextEngine::Impl::Extents TextEngine::Impl::Measure(PangoFontDescription* desc, const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    GList* items = pango_itemize(context, text, 0, length, attrs, nullptr);
    pango_attr_list_unref(attrs);
    // A line of runs in different fonts is measured by a layout: it lines their baselines up in
    // its own way (it measured a pixel taller for Latin text in one face beside Han text that
    // fell back to another). In one font, the two measure alike, compared for many faces,
    // weights, slants, sizes and texts. An empty line's height comes from the font's metrics.
    bool oneFont = items != nullptr;
    for (GList* l = items; l != nullptr && oneFont; l = l->next)
        oneFont = static_cast<PangoItem*>(l->data)->analysis.font == static_cast<PangoItem*>(items->data)->analysis.font;
    if (!oneFont) {
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, desc);
        pango_layout_set_text(layout, text, length);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        const Extents extents{logical.width, logical.height, pango_layout_get_baseline(layout)};
        g_object_unref(layout);
        return extents;
    }
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    int width = 0;
    int top = 0;    // the runs share a baseline: the line reaches from the highest run's top
    int bottom = 0; // to the lowest run's bottom
    for (GList* l = items; l != nullptr; l = l->next) {
        auto* item = static_cast<PangoItem*>(l->data);
        pango_shape_with_flags(text + item->offset, item->length, text, length, &item->analysis, glyphs, flags);
        PangoRectangle logical;
        pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
        width += logical.width;
        top = l == items ? logical.y : std::min(top, logical.y);
        bottom = l == items ? logical.y + logical.height : std::max(bottom, logical.y + logical.height);
        pango_item_free(item);
    }
    g_list_free(items);
    pango_glyph_string_free(glyphs);
    return {PANGO_PIXELS_CEIL(width), PANGO_PIXELS_CEIL(bottom - top), -top};
}

int TextEngine::Impl::LineHeight(PangoFontDescription* desc, const char* text)
{
    return Measure(desc, text).height;
}

int TextEngine::Impl::EmForCell(const LOGFONT& font, const std::string& face)
{
    // A positive height is the whole line (cell): the largest character height whose line fits.
    int cell = static_cast<int>(std::min<LONG>(font.lfHeight, kMaxEm));
    const auto key = std::make_pair(face, static_cast<LONG>(cell));
    if (auto it = cellEms.find(key); it != cellEms.end())
        return it->second;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.c_str());
    LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000)));
    auto at = [&](int em, const char* text) {
        pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
        return LineHeight(desc, text);
    };
    // Whether the line of "中Ag" at `em` is taller than the cell. Each size tried loads the face
    // at that size for Han and again for Latin text; the line of "中Ag" is at least as tall as
    // that of "中" alone (the same Han run in the same font), so a Han line too tall already
    // settles it, and the size above the answer is never loaded for Latin text.
    auto exceeds = [&](int em) { return at(em, "中") > cell || at(em, "中Ag") > cell; };
    // The search starts where lines of most faces fit (a line about six fifths of its
    // characters' height), moved once in proportion when the face is far from that; the line
    // grows with the size, so where the search starts does not change what it finds.
    int em = std::max(1, cell * 5 / 6);
    if (const int line = at(em, "中"); line > 0 && std::abs(line - cell) > 2)
        em = std::max(1, static_cast<int>(static_cast<long long>(em) * cell / line));
    while (em > 1 && exceeds(em))
        --em;
    while (!exceeds(em + 1))
        ++em;
    pango_font_description_free(desc);
    cellEms.emplace(key, em);
    return em;
}

PangoFontDescription* TextEngine::Impl::Describe(const LOGFONT& font)
{
    std::string key = FontKey(font);
    auto it = descriptions.find(key);
    if (it != descriptions.end())
        return it->second;
    std::string face = FaceOf(font);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.c_str());
    LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000)));
    pango_font_description_set_style(desc, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    int em = font.lfHeight < 0 ? static_cast<int>(std::min<long long>(-static_cast<long long>(font.lfHeight), kMaxEm))
           : font.lfHeight > 0 ? EmForCell(font, face)
                               : kDefaultEm;
    pango_font_description_set_absolute_size(desc, std::max(em, 1) * PANGO_SCALE);
    descriptions.emplace(std::move(key), desc);
    return desc;
}

PangoLayout* TextEngine::Impl::Build(const LOGFONT& font, std::string_view text, int width, int height, UINT format)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, Describe(font));
    Prepared p = Prepare(text, format);
    pango_layout_set_text(layout, p.text.data(), static_cast<int>(p.text.size()));

    PangoAttrList* attrs = pango_attr_list_new();
    if (font.lfUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.lfStrikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (p.underlineStart >= 0 && !font.lfUnderline) {
        PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        u->start_index = static_cast<guint>(p.underlineStart);
        u->end_index = static_cast<guint>(p.underlineEnd);
        pango_attr_list_insert(attrs, u);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_alignment(layout, format & DT_CENTER ? PANGO_ALIGN_CENTER
                                       : format & DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);
    if (format & DT_SINGLELINE)
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (width >= 0) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        else if (format & DT_PATH_ELLIPSIS)
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && height >= 0
            && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)))
            pango_layout_set_height(layout, std::max(height, 1) * PANGO_SCALE);
        else if (!(format & DT_WORDBREAK))
            pango_layout_set_height(layout, -1); // one line per paragraph, never wrapped
    }
    return layout;
}

TextEngine& TextEngine::Get()
{
    static auto* engine = new TextEngine; // never destroyed: drawing may happen during exit
    return *engine;
}

std::mutex& TextEngine::Mutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

TextEngine::TextEngine() : m_impl(new Impl)
{
    m_fontsConf = FindFontsConf();
    FcConfig* config = LoadFontConfig(m_fontsConf);
    m_impl->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_impl->fontMap), config);
    FcConfigDestroy(config);
    m_impl->context = pango_font_map_create_context(m_impl->fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(m_impl->context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(m_impl->context, 96);
    pango_context_set_language(m_impl->context, pango_language_from_string("zh-cn"));
}

LayoutRef TextEngine::Layout(const LOGFONT& font, std::string_view text, int width, int height, UINT format)
{
    format = ShapingFlags(format);
    bool ellipsisHeight = (format & DT_WORDBREAK) && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS));
    if (!ellipsisHeight)
        height = -1;
    if (!m_cacheEnabled)
        return LayoutRef(m_impl->Build(font, text, width, height, format));

    // Built in one buffer kept from call to call (the engine's lock is held): a frame looks up
    // hundreds of cached texts, and making each key was much of each lookup.
    std::string& key = m_impl->key;
    key.clear();
    AppendFontKey(key, font);
    char number[16];
    key += '\x1f';
    key.append(number, std::to_chars(number, number + sizeof number, width).ptr);
    key += ',';
    key.append(number, std::to_chars(number, number + sizeof number, height).ptr);
    key += ',';
    key.append(number, std::to_chars(number, number + sizeof number, format).ptr);
    key += '\x1f';
    key.append(text);
    auto it = m_impl->cache.find(key);
    if (it != m_impl->cache.end()) {
        m_impl->ages.splice(m_impl->ages.begin(), m_impl->ages, it->second.age);
        return LayoutRef(static_cast<PangoLayout*>(g_object_ref(it->second.layout)));
    }
    if (m_impl->cache.size() >= kCacheCapacity) {
        auto old = m_impl->cache.find(m_impl->ages.back());
        g_object_unref(old->second.layout);
        m_impl->cache.erase(old);
        m_impl->ages.pop_back();
    }
    PangoLayout* layout = m_impl->Build(font, text, width, height, format);
    m_impl->ages.push_front(key);
    m_impl->cache.emplace(key, Impl::Entry{layout, m_impl->ages.begin()});
    return LayoutRef(static_cast<PangoLayout*>(g_object_ref(layout)));
}

FontMetrics TextEngine::Metrics(const LOGFONT& font)
{
    std::string key = FontKey(font);
    auto it = m_impl->metrics.find(key);
    if (it != m_impl->metrics.end())
        return it->second;
    PangoFontDescription* desc = m_impl->Describe(font);
    FontMetrics m;
    const Impl::Extents line = m_impl->Measure(desc, "中Ag");
    m.height = line.height;
    m.ascent = line.ascent / PANGO_SCALE;
    m.em = pango_font_description_get_size(desc) / PANGO_SCALE;
    // As Windows derives a dialog's base unit: the mean of the 52 Latin letters, rounded.
    int letters = m_impl->Measure(desc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    m.aveCharWidth = (letters / 26 + 1) / 2;
    m.maxCharWidth = std::max(m_impl->Measure(desc, "W").width, m_impl->Measure(desc, "中").width);
    m_impl->metrics.emplace(std::move(key), m);
    return m;
}

const TextMask* TextEngine::Mask(PangoLayout* layout)
{
    if (!m_cacheEnabled)
        return nullptr;
    static const GQuark quark = g_quark_from_static_string("zarn-text-mask");
    if (auto* mask = static_cast<TextMask*>(g_object_get_qdata(G_OBJECT(layout), quark)))
        return mask->direct ? nullptr : mask;
    auto* mask = new TextMask;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Masks are for the short texts a frame repeats; the cap keeps the cache's memory small.
    mask->direct = static_cast<long long>(ink.width) * ink.height > kMaxMaskPixels;
    if (!mask->direct && ink.width > 0 && ink.height > 0) {
        mask->x = ink.x;
        mask->y = ink.y;
        mask->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, ink.width, ink.height);
        cairo_t* cr = cairo_create(mask->surface);
        cairo_move_to(cr, -ink.x, -ink.y);
        pango_cairo_show_layout(cr, layout);
        cairo_destroy(cr);
    }
    g_object_set_qdata_full(G_OBJECT(layout), quark, mask, [](gpointer p) {
        auto* m = static_cast<TextMask*>(p);
        if (m->surface)
            cairo_surface_destroy(m->surface);
        delete m;
    });
    return mask->direct ? nullptr : mask;
}

void TextEngine::SetCacheEnabled(bool enabled)
{
    m_cacheEnabled = enabled;
    if (!enabled)
        ClearCache();
}

void TextEngine::ClearCache()
{
    for (auto& [key, entry] : m_impl->cache)
        g_object_unref(entry.layout);
    m_impl->cache.clear();
    m_impl->ages.clear();
}

} // namespace Zarn::Platform::Gdi
