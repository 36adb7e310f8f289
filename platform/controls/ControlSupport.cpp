/*
 * Gives control windows their common groundwork: class registration, messages to the parent,
 * colours, simple drawing and text handling. Notifications and colour requests are sent
 * synchronously, so the parent's handler has finished before the control goes on. The drawing
 * helpers work on the caller's DC and delete the brushes they create. Text is treated as UTF-8
 * bytes, with conversion to and from code points where single characters matter.
 */
#include "ControlSupport.h"

#include <algorithm>

namespace Zarn::Platform::Controls {

// May be called before each window creation: a name that is already registered counts as success
// and keeps its first procedure and style.
bool RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor)
{
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, name, &existing) != 0)
        return true;
    WNDCLASS wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

int ControlId(HWND hwnd)
{
    return GetDlgCtrlID(hwnd);
}

// The parent gets the id in the low word and the code in the high word; an id of -1 arrives as
// 65535. Its handler runs before this returns and may have changed the control.
void NotifyCommand(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId(control)), code),
        reinterpret_cast<LPARAM>(control));
}

// Fills in the three header fields; the caller sets whatever follows them in a larger structure.
// As the send is synchronous, that structure can live on the caller's stack and carry answers
// back.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code)
{
    HWND parent = GetParent(control);
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(static_cast<unsigned>(ControlId(control)));
    hdr.code = code;
    if (parent == nullptr)
        return 0;
    return SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Default colours go into the DC first so that the parent's handler can override them. The caller
// must not delete the returned brush, which is the parent's or the system's.
HBRUSH ParentBrush(HWND control, HDC dc, UINT message)
{
    bool windowColour = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = windowColour ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(background));
    HWND parent = GetParent(control);
    LRESULT brush = parent != nullptr
        ? SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control))
        : 0;
    // The parent may have set its own text colour; a disabled control is still drawn grey.
    if (!IsWindowEnabled(control))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    return brush != 0 ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(background);
}

HFONT FontOr(HFONT font)
{
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Converts from 96 DPI, adding half the divisor to round to nearest: 3 pixels at 144 DPI give (432
// + 48) / 96 = 5.
int Scaled(int pixels)
{
    return (pixels * GetProcessDpi() + 48) / 96;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Draws one-pixel lines inside rect. The bottom and right lines come last, so they own the two
// corners shared with the top and left ones.
void Edge(HDC dc, const RECT& rect, bool sunken)
{
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = sunken ? dark : light;
    COLORREF bottomRight = sunken ? light : dark;
    FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

SIZE TextSize(HDC dc, std::string_view text)
{
    SIZE size{};
    std::string copy(text);
    GetTextExtentPoint32(dc, copy.c_str(), -1, &size);
    // Empty text still gets the height of a line, so a layout based on it doesn't collapse.
    if (text.empty()) {
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

// A bad or cut-off sequence yields U+FFFD and skips just one byte, so decoding picks up again at
// the next good lead byte. E2 82 41 gives two U+FFFD and then 'A'.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell the length; 0 marks a stray continuation byte or a byte
        // that can't start a sequence.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift strips the length bits: for C3 A9 the mask is 1F, leaving 3, and the next byte
        // makes it E9.
        char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The size of the code point picks one to four bytes, each after the lead carrying six bits:
// U+20AC becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The reported length only sizes the buffer, with one byte more for the terminator; the count
// really copied sets the final size, and a failed copy gives an empty string.
std::string WindowText(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// Returns the bytes copied without the terminator, which is written whenever the buffer has room
// for at least one byte.
int CopyText(const std::string& text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    // Backs up so that a character is not split. For 61 C3 A9 and size 3, count starts at 2, sees
    // A9 and drops to 1, so only 'a' is copied. Text that fits whole skips this.
    while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        --count;
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

namespace {
// Folds ASCII only, whatever the locale, so bytes of multi-byte characters stay intact.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

// Bytes compare as unsigned, which sorts non-ASCII text after ASCII. If the common part is equal
// the shorter text comes first: "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(Lower(a[i]));
        auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// An empty prefix matches any text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace Zarn::Platform::Controls
