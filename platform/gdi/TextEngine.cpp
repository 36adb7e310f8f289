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
// Compared with the ink's width times height: 200 x 80 = 16000 pixels gets a mask, 200 x 82 =
// 16400 is drawn directly.
constexpr long long kMaxMaskPixels = 16 * 1024; // 16 KiB of alpha per cached text at most
constexpr int kDefaultEm = 12;  // a height of 0 asks for a reasonable default
constexpr LONG kMaxEm = 2000;   // beyond any screen; keeps absurd heights from exhausting memory

// Drops flags that leave the layout unchanged, such as DT_VCENTER, so calls that differ only in
// those share one cache entry.
UINT ShapingFlags(UINT format)
{
    return format & (DT_CENTER | DT_RIGHT | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX
                     | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
}

std::string FaceOf(const LOGFONT& font)
{
    // A face name may fill the array with no NUL at its end, so the search stops at the array's
    // size.
    std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    return face.empty() ? std::string("MS Shell Dlg") : face;
}

// The text as displayed and the byte range of the prefixed (underlined) character, if any.
struct Prepared {
    std::string text;
    int underlineStart = -1;
    int underlineEnd = -1;
};

// Strips the & prefixes and notes which character to underline. "&File" becomes "File" with
// underline bytes 0 to 1; "A&&B" becomes "A&B" with none. The offsets count bytes of the stripped
// text, as Pango attributes do.
Prepared Prepare(std::string_view raw, UINT format)
{
    Prepared p;
    p.text.reserve(raw.size());
    bool prefixes = !(format & DT_NOPREFIX);
    bool single = format & DT_SINGLELINE;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // Line breaks vanish without a space in their place: "a\r\nb" becomes "ab".
        if (single && (c == '\r' || c == '\n'))
            continue;
        if (prefixes && c == '&') {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                p.text += '&';
                ++i;
                continue;
            }
            // Only the first prefix is recorded. Later ones, an & at the very end and those under
            // DT_HIDEPREFIX are dropped without an underline.
            if (i + 1 < raw.size() && p.underlineStart < 0 && !(format & DT_HIDEPREFIX)) {
                p.underlineStart = static_cast<int>(p.text.size());
                // A multi-byte character is underlined whole: for "&中" the length is 3.
                size_t len = Utf8Prefix(raw.data() + i + 1, 1);
                len = std::min(len, raw.size() - i - 1);
                p.underlineEnd = p.underlineStart + static_cast<int>(len);
            }
            continue;
        }
        p.text += c;
    }
    // Pango needs valid UTF-8. The repair can change the length of the text before the underlined
    // character, so the recorded offsets no longer hold and the underline is given up.
    if (!g_utf8_validate(p.text.data(), static_cast<gssize>(p.text.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(p.text.data(), static_cast<gssize>(p.text.size()));
        p.text = valid;
        g_free(valid);
        p.underlineStart = p.underlineEnd = -1;
    }
    return p;
}

// Widens `line` to take in `run`, which starts `x` along it.
void Unite(PangoRectangle& line, const PangoRectangle& run, int x)
{
    const int left = std::min(line.x, x + run.x);
    line.width = std::max(line.x + line.width, x + run.x + run.width) - left;
    line.x = left;
    const int top = std::min(line.y, run.y);
    line.height = std::max(line.y + line.height, run.y + run.height) - top;
    line.y = top;
}

} // namespace

// Counts lead bytes, those not of the form 10xxxxxx, and stops at the first one beyond the count,
// so a character is not split. For "中A" a count of 1 gives 3 and a count of 2 gives 4. A count
// past the end stops at the NUL.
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
    std::unordered_map<std::string, int> lineWidths;
    // A positive height's character height by face and height: a face's line height does not
    // follow its weight or slant (the faces the system names share one set of vertical metrics),
    // so every font of a face and cell height looks its size up once.
    std::map<std::pair<std::string, LONG>, int> cellEms;
    struct Entry {
        TextRef text;
        // This entry's node in ages; it lets a hit move to the front without searching the list.
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, Entry> cache;
    std::list<std::string> ages; // most recent first
    std::string key;             // the key being looked up
    std::string widthKey;        // the same, for a width

    PangoFontDescription* Describe(const LOGFONT& font);
    int EmForCell(const LOGFONT& font, const std::string& face);
    struct Extents {
        int width = 0;  // pixels
        int height = 0; // pixels
        int ascent = 0; // Pango units
    };
    Extents Measure(PangoFontDescription* desc, const char* text);
    bool ShapeLine(PangoFontDescription* desc, const char* text, ShapedText& line, bool keep);
    PangoLayout* NewLayout(const LOGFONT& font, const Prepared& p, int width, int height, UINT format);
    TextRef Build(const LOGFONT& font, std::string_view text, int width, int height, UINT format, bool runs);
};

// One line of `text` in `desc` as a layout shapes it, without the layout: its runs of glyphs (kept
// when `keep`), its logical and ink rectangles (ink only when kept) and its baseline, reckoned as
// a layout reckons them. False when the line needs a layout:
// - no text, or tabs and line breaks (a layout moves text after a tab to its stops, and breaks
//   lines at separators);
// - runs in different fonts (a layout lines their baselines up in its own way: it measured a pixel
//   taller for Latin text in one face beside Han text that fell back to another);
// - a run right to left (a layout orders the runs, and the line may run right to left);
// - when kept, positions off whole pixels (a layout's drawing keeps fractions that a start point
//   would round).
bool TextEngine::Impl::ShapeLine(PangoFontDescription* desc, const char* text, ShapedText& line, bool keep)
{
    const int length = static_cast<int>(std::strlen(text));
    const std::string_view chars(text, static_cast<std::size_t>(length));
    if (length == 0 || chars.find_first_of("\t\n\r") != chars.npos || chars.find("\u2028") != chars.npos
        || chars.find("\u2029") != chars.npos)
        return false;
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    GList* items = pango_itemize(context, text, 0, length, attrs, nullptr);
    pango_attr_list_unref(attrs);
    bool shaped = items != nullptr;
    for (GList* l = items; l != nullptr && shaped; l = l->next) {
        const PangoAnalysis& analysis = static_cast<PangoItem*>(l->data)->analysis;
        shaped = analysis.font == static_cast<PangoItem*>(items->data)->analysis.font && analysis.level % 2 == 0;
    }
    if (!shaped) {
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        return false;
    }
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    PangoRectangle logical{}; // the line's, from its start on the baseline
    PangoRectangle ink{};
    int x = 0;
    for (GList* l = items; l != nullptr; l = l->next) {
        auto* item = static_cast<PangoItem*>(l->data);
        PangoGlyphString* glyphs = pango_glyph_string_new();
        pango_shape_with_flags(text + item->offset, item->length, text, length, &item->analysis, glyphs, flags);
        PangoRectangle runLogical;
        PangoRectangle runInk;
        pango_glyph_string_extents(glyphs, item->analysis.font, keep ? &runInk : nullptr, &runLogical);
        Unite(logical, runLogical, x);
        if (keep) {
            if (ink.width == 0 || ink.height == 0) {
                ink = runInk;
                ink.x += x;
            } else if (runInk.width != 0 && runInk.height != 0) {
                Unite(ink, runInk, x);
            }
            line.runs.push_back({static_cast<PangoFont*>(g_object_ref(item->analysis.font)), glyphs, x});
        } else {
            pango_glyph_string_free(glyphs);
        }
        x += runLogical.width;
        pango_item_free(item);
    }
    g_list_free(items);
    // As a layout places its line: the line's top at 0, the baseline below it.
    line.baseline = -logical.y;
    logical.y = 0;
    ink.y += line.baseline;
    pango_extents_to_pixels(&logical, nullptr);
    pango_extents_to_pixels(&ink, nullptr);
    line.logical = logical;
    line.ink = ink;
    if (!keep)
        return true;
    bool whole = line.baseline % PANGO_SCALE == 0;
    for (const ShapedText::Run& run : line.runs)
        whole = whole && run.x % PANGO_SCALE == 0;
    return whole;
}

// What a one-line layout of `text` in `desc` measures (its logical rectangle, which starts at
// 0,0, and its baseline), from its runs where it has them: for a font only measured (a size tried
// by the cell-height search, a dialog's unit font) a layout's metrics were half the cost of
// loading it. An empty line's height comes from the font's metrics, through a layout.
TextEngine::Impl::Extents TextEngine::Impl::Measure(PangoFontDescription* desc, const char* text)
{
    ShapedText line;
    if (ShapeLine(desc, text, line, false))
        return {line.logical.width, line.logical.height, line.baseline};
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text, static_cast<int>(std::strlen(text)));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const Extents extents{logical.width, logical.height, pango_layout_get_baseline(layout)};
    g_object_unref(layout);
    return extents;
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
        return Measure(desc, text).height;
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

// Finds or makes the description of a font. The map owns it, so callers must not free it. Keeping
// it spares the trial layouts that EmForCell needs for a positive height.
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
    // A height of -16 gives an em of 16 directly. The negation is done in long long because the
    // lowest LONG has no positive counterpart in its own type.
    int em = font.lfHeight < 0 ? static_cast<int>(std::min<long long>(-static_cast<long long>(font.lfHeight), kMaxEm))
           : font.lfHeight > 0 ? EmForCell(font, face)
                               : kDefaultEm;
    // An absolute size is in pixels here, so the context's resolution does not scale it.
    pango_font_description_set_absolute_size(desc, std::max(em, 1) * PANGO_SCALE);
    descriptions.emplace(std::move(key), desc);
    return desc;
}

PangoLayout* TextEngine::Impl::NewLayout(const LOGFONT& font, const Prepared& p, int width, int height, UINT format)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, Describe(font));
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

// Runs of glyphs where a layout would make one line of them with nothing over them: no underline
// or strike-out, and no width, or a width to wrap at that the line fits in, left-aligned (a
// layout places that line at its left edge, as it does without a width).
TextRef TextEngine::Impl::Build(const LOGFONT& font, std::string_view text, int width, int height, UINT format, bool runs)
{
    const Prepared p = Prepare(text, format);
    const bool wrapsAt = width >= 0 && (format & DT_WORDBREAK) && !(format & (DT_CENTER | DT_RIGHT))
                      && !(format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS));
    if (runs && (width < 0 || wrapsAt) && !font.lfUnderline && !font.lfStrikeOut && p.underlineStart < 0) {
        auto line = std::make_shared<ShapedText>();
        if (ShapeLine(Describe(font), p.text.c_str(), *line, true) && (width < 0 || line->logical.width <= width))
            return line;
    }
    auto shaped = std::make_shared<ShapedText>();
    shaped->layout = NewLayout(font, p, width, height, format);
    pango_layout_get_pixel_extents(shaped->layout, &shaped->ink, &shaped->logical);
    shaped->baseline = pango_layout_get_baseline(shaped->layout);
    return shaped;
}

ShapedText::~ShapedText()
{
    if (layout)
        g_object_unref(layout);
    for (const Run& run : runs) {
        g_object_unref(run.font);
        pango_glyph_string_free(run.glyphs);
    }
    if (mask && mask->surface)
        cairo_surface_destroy(mask->surface);
}

void ShapedText::Draw(cairo_t* cr, int x, int y) const
{
    if (layout) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        return;
    }
    // Each run from its start on the baseline, where a layout's drawing puts it.
    for (const Run& run : runs) {
        cairo_move_to(cr, x + run.x / PANGO_SCALE, y + baseline / PANGO_SCALE);
        pango_cairo_show_glyph_string(cr, run.font, run.glyphs);
    }
}

TextEngine& TextEngine::Get()
{
    static auto* engine = new TextEngine; // never destroyed: drawing may happen during exit
    return *engine;
}

// Separate from the engine, so the lock can be taken before the first Get() constructs it.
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
    // Chinese without a region: Pango lists the scripts of "zh-cn" (Han only) and looks the fonts
    // of its Latin runs up again for English, one more load of every face on first use; it lists
    // none for "zh", so Han and Latin runs share their fonts. With the faces fonts.conf names, the
    // fonts, sizes and pixels of every text are the same.
    pango_context_set_language(m_impl->context, pango_language_from_string("zh"));
}

TextRef TextEngine::Shape(const LOGFONT& font, std::string_view text, int width, int height, UINT format)
{
    format = ShapingFlags(format);
    bool ellipsisHeight = (format & DT_WORDBREAK) && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS));
    if (!ellipsisHeight)
        height = -1;
    if (!m_cacheEnabled)
        return m_impl->Build(font, text, width, height, format, m_runsEnabled);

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
        return it->second.text;
    }
    if (m_impl->cache.size() >= kCacheCapacity) {
        m_impl->cache.erase(m_impl->ages.back());
        m_impl->ages.pop_back();
    }
    TextRef shaped = m_impl->Build(font, text, width, height, format, m_runsEnabled);
    m_impl->ages.push_front(key);
    m_impl->cache.emplace(key, Impl::Entry{shaped, m_impl->ages.begin()});
    return shaped;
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

int TextEngine::LineWidth(const LOGFONT& font, std::string_view text)
{
    // Measured from the shaped line where it has one, as the cell-height search measures: a
    // layout would also load its fonts' overall metrics, which a text only measured (a dialog's
    // base units, a width asked before drawing) never needs.
    std::string& key = m_impl->widthKey;
    key.clear();
    AppendFontKey(key, font);
    key += '\x1f';
    key.append(text);
    if (m_cacheEnabled)
        if (auto it = m_impl->lineWidths.find(key); it != m_impl->lineWidths.end())
            return it->second;
    const Prepared p = Prepare(text, DT_SINGLELINE | DT_NOPREFIX);
    ShapedText line;
    const int width = m_runsEnabled && m_impl->ShapeLine(m_impl->Describe(font), p.text.c_str(), line, false)
                    ? line.logical.width
                    : Shape(font, text, -1, -1, DT_SINGLELINE | DT_NOPREFIX)->logical.width;
    if (m_cacheEnabled) {
        if (m_impl->lineWidths.size() >= kCacheCapacity)
            m_impl->lineWidths.clear();
        m_impl->lineWidths.emplace(key, width);
    }
    return width;
}

const TextMask* TextEngine::Mask(ShapedText& text)
{
    if (!m_cacheEnabled)
        return nullptr;
    if (text.mask)
        return text.mask->direct ? nullptr : text.mask.get();
    text.mask = std::make_unique<TextMask>();
    TextMask* mask = text.mask.get();
    const PangoRectangle& ink = text.ink;
    // Masks are for the short texts a frame repeats; the cap keeps the cache's memory small.
    mask->direct = static_cast<long long>(ink.width) * ink.height > kMaxMaskPixels;
    if (!mask->direct && ink.width > 0 && ink.height > 0) {
        mask->x = ink.x;
        mask->y = ink.y;
        mask->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, ink.width, ink.height);
        cairo_t* cr = cairo_create(mask->surface);
        text.Draw(cr, -ink.x, -ink.y);
        cairo_destroy(cr);
    }
    return mask->direct ? nullptr : mask;
}

void TextEngine::SetCacheEnabled(bool enabled)
{
    m_cacheEnabled = enabled;
    if (!enabled)
        ClearCache();
}

void TextEngine::SetRunsEnabled(bool enabled)
{
    m_runsEnabled = enabled;
    ClearCache(); // texts shaped the other way
}

void TextEngine::ClearCache()
{
    m_impl->cache.clear();
    m_impl->ages.clear();
    m_impl->lineWidths.clear();
}

} // namespace Zarn::Platform::Gdi
