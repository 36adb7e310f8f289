// The edit class, single line: typing with a limit, selection and caret, read-only, password
// and number-only edits, and the EN_* notifications.
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// Runs a one-line text field whose text is held as code points, so that anchor, caret, scroll and
// limit are plain character indexes. EditProc creates the state at WM_NCCREATE, turns window
// messages into calls on it and frees it at WM_NCDESTROY. Typing, deleting and EM_REPLACESEL go
// through ReplaceSelection, which applies the limit, mirrors the text into the window's own store
// and notifies the parent. WM_SETTEXT goes through SetText instead, which replaces everything and
// resets the selection. Keys and the mouse move the caret through SetSelection, and Paint draws
// from the first character shown.
constexpr std::size_t kDefaultLimit = 30000;
// Stands for no limit when EM_LIMITTEXT is given 0, and caps larger requests.
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

// Between messages anchor and caret stay within 0..text.size() and scroll is not past caret.
// Substrings are taken from these indexes, so code that shortens the text must bring them back
// into range. With anchor 5 and caret 2 the selection is characters 2, 3 and 4, and Shift+Left
// extends it to 1.
struct EditState {
    std::u32string text;
    std::size_t anchor = 0;   // selection runs from anchor to caret
    std::size_t caret = 0;
    std::size_t limit = kDefaultLimit;
    std::size_t scroll = 0;   // first character shown
    bool modified = false;
    bool focused = false;
    bool selecting = false;   // mouse drag in progress
    // 0 shows the text itself; another value is drawn once per character in its place.
    char32_t passwordChar = 0;
    HFONT font = nullptr;

    std::size_t SelStart() const { return std::min(anchor, caret); }
    std::size_t SelEnd() const { return std::max(anchor, caret); }
};

constexpr int kMargin = 2;

// Asks the window style each time, so EM_SETREADONLY has just the style bit to change.
bool ReadOnly(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

// Gives one mask character per code point, so an index means the same position here and in
// state.text, and widths are measured on what is drawn.
std::u32string Shown(const EditState& state)
{
    if (state.passwordChar == 0)
        return state.text;
    return std::u32string(state.text.size(), state.passwordChar);
}

// Keeps the window's own text store (what GetWindowText reads on any thread) equal to ours.
void StoreText(HWND hwnd, const EditState& state)
{
    // Goes straight to DefWindowProc: a WM_SETTEXT sent to the window would come back through
    // SetText, which resets caret, scroll and the modified flag.
    std::string utf8 = EncodeUtf8(state.text);
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
}

// Pixels taken by the characters in [from, to), measured as one run in the edit's font. An empty
// or reversed range gives 0 without taking a DC; otherwise from must not exceed the text length,
// or substr throws.
int TextWidth(HWND hwnd, const EditState& state, std::size_t from, std::size_t to)
{
    if (to <= from)
        return 0;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    std::u32string shown = Shown(state);
    SIZE size = TextSize(dc, EncodeUtf8(std::u32string_view(shown).substr(from, to - from)));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

// Width between the margins: a client area of 100 pixels leaves 96, and one narrower than both
// margins gives 0 instead of a negative width.
int VisibleWidth(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return std::max(0, static_cast<int>(client.right - client.left) - 2 * kMargin);
}

// Scrolls no further than needed to show the caret. With 8-pixel characters, a 50-pixel view,
// scroll 0 and caret 10, scroll advances to 4, where the 6 characters up to the caret take 48
// pixels. The loop ends at the caret at the latest, even when the width is 0.
void ScrollToCaret(HWND hwnd, EditState& state)
{
    if (state.caret < state.scroll)
        state.scroll = state.caret;
    int width = VisibleWidth(hwnd);
    while (state.scroll < state.caret && TextWidth(hwnd, state, state.scroll, state.caret) > width)
        ++state.scroll;
}

// The character boundary nearest to x (client coordinates).
std::size_t CharFromX(HWND hwnd, const EditState& state, int x)
{
    int target = x - kMargin;
    std::size_t best = state.scroll;
    int previous = 0;
    // Widths are measured from the first shown character, and the half of the character that was
    // hit decides the side. With 8-pixel characters and target 13, i = 2 has width 16 and previous
    // 8; (13 - 8) * 2 = 10 is at least 8, so the boundary after the second character wins. An x
    // left of the text gives scroll, one beyond it the text's end.
    for (std::size_t i = state.scroll + 1; i <= state.text.size(); ++i) {
        int width = TextWidth(hwnd, state, state.scroll, i);
        if (width > target) {
            return (target - previous) * 2 >= (width - previous) ? i : i - 1;
        }
        previous = width;
        best = i;
    }
    return best;
}

// Positions past the end are clamped to it. The caret is the end that is scrolled into view, so
// the order of the two arguments matters.
void SetSelection(HWND hwnd, EditState& state, std::size_t anchor, std::size_t caret)
{
    std::size_t length = state.text.size();
    state.anchor = std::min(anchor, length);
    state.caret = std::min(caret, length);
    ScrollToCaret(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Replaces the selection by `insert`, cut to the limit; EN_MAXTEXT when something was cut,
// EN_UPDATE and EN_CHANGE when the text changed.
void ReplaceSelection(HWND hwnd, EditState& state, std::u32string insert)
{
    std::size_t start = state.SelStart();
    std::size_t end = state.SelEnd();
    // The selected characters free their room first. With limit 5, text "abcd" and "cd" selected,
    // kept is 2 and room 3, so inserting "wxyz" gives "abwxy" and EN_MAXTEXT. Text already longer
    // than the limit leaves room 0 and is not shortened.
    std::size_t kept = state.text.size() - (end - start);
    std::size_t room = state.limit > kept ? state.limit - kept : 0;
    bool cut = insert.size() > room;
    if (cut)
        insert.resize(room);
    // Nothing to insert and nothing selected leaves text and modified flag alone, so EN_UPDATE and
    // EN_CHANGE are not sent.
    if (insert.empty() && start == end) {
        if (cut)
            NotifyCommand(hwnd, EN_MAXTEXT);
        return;
    }
    state.text.replace(start, end - start, insert);
    state.anchor = state.caret = start + insert.size();
    state.modified = true;
    // The store is updated before the parent hears of the change, so a handler that reads the
    // window text gets the new one. Handlers may also send messages that change this edit, which
    // is why no state is used after the first notification.
    StoreText(hwnd, state);
    ScrollToCaret(hwnd, state);
    if (cut)
        NotifyCommand(hwnd, EN_MAXTEXT);
    NotifyCommand(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, EN_CHANGE);
}

// Filters typed characters; EM_REPLACESEL and WM_SETTEXT do not pass through here. Control codes
// such as Tab (9) and Enter (13) are dropped.
bool Accepts(HWND hwnd, char32_t ch)
{
    if ((StyleOf(hwnd) & ES_NUMBER) != 0)
        return ch >= U'0' && ch <= U'9';
    return ch >= 0x20 && ch != 0x7F;
}

// Changes ASCII letters alone; accented letters and other scripts stay as typed.
char32_t Cased(HWND hwnd, char32_t ch)
{
    DWORD style = StyleOf(hwnd);
    if ((style & ES_UPPERCASE) != 0 && ch >= U'a' && ch <= U'z')
        return ch - U'a' + U'A';
    if ((style & ES_LOWERCASE) != 0 && ch >= U'A' && ch <= U'Z')
        return ch - U'A' + U'a';
    return ch;
}

void OnChar(HWND hwnd, EditState& state, char32_t ch)
{
    // Handled ahead of the read-only test, because selecting does not change the text.
    if (ch == 1) { // Ctrl+A
        SetSelection(hwnd, state, 0, state.text.size());
        return;
    }
    if (ReadOnly(hwnd))
        return;
    if (ch == 8) { // Backspace
        if (state.SelStart() == state.SelEnd()) {
            if (state.caret == 0)
                return;
            // With no selection, the character before the caret is selected first, so that
            // ReplaceSelection deletes it like any other selection.
            state.anchor = state.caret - 1;
        }
        ReplaceSelection(hwnd, state, {});
        return;
    }
    if (!Accepts(hwnd, ch))
        return;
    ReplaceSelection(hwnd, state, std::u32string(1, Cased(hwnd, ch)));
}

void OnKeyDown(HWND hwnd, EditState& state, UINT key)
{
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    std::size_t caret = state.caret;
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow key collapses a selection to its edge instead of moving by one.
        // With anchor 2 and caret 5, Left goes to 2 and Right to 5, while Shift+Left keeps anchor
        // 2 and moves the caret to 4.
        if (!shift && state.SelStart() != state.SelEnd())
            caret = state.SelStart();
        else if (caret > 0)
            --caret;
        break;
    case VK_RIGHT:
        if (!shift && state.SelStart() != state.SelEnd())
            caret = state.SelEnd();
        else if (caret < state.text.size())
            ++caret;
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = state.text.size();
        break;
    // Delete produces no WM_CHAR, so it is handled here with its own read-only test, while
    // Backspace is handled in OnChar.
    case VK_DELETE:
        if (ReadOnly(hwnd))
            return;
        if (state.SelStart() == state.SelEnd()) {
            if (state.caret >= state.text.size())
                return;
            state.anchor = state.caret + 1;
        }
        ReplaceSelection(hwnd, state, {});
        return;
    default:
        return;
    }
    SetSelection(hwnd, state, shift ? state.anchor : caret, caret);
}

void Paint(HWND hwnd, EditState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    // Read-only and disabled edits are coloured as statics, as on Windows.
    UINT colourMessage = ReadOnly(hwnd) || !IsWindowEnabled(hwnd) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH background = ParentBrush(hwnd, dc, colourMessage);
    // Read after ParentBrush, which lets the parent set the DC's colours; the caret is drawn in
    // this colour too.
    COLORREF textColour = GetTextColor(dc);
    FillRect(dc, &client, background);

    std::u32string shown = Shown(state);
    std::string visible = EncodeUtf8(std::u32string_view(shown).substr(std::min(state.scroll, shown.size())));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    int top = client.top + (client.bottom - client.top - metrics.tmHeight) / 2;
    RECT line{client.left + kMargin, top, client.right - kMargin, top + metrics.tmHeight};
    UINT align = (StyleOf(hwnd) & ES_RIGHT) != 0 ? DT_RIGHT : (StyleOf(hwnd) & ES_CENTER) != 0 ? DT_CENTER : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    if (!visible.empty()) // an empty line draws nothing, and measuring it would load the font's metrics
        DrawText(dc, visible.c_str(), -1, &line, align | DT_SINGLELINE | DT_NOPREFIX);

    bool showSelection = state.focused || (StyleOf(hwnd) & ES_NOHIDESEL) != 0;
    // The selected part is painted over the finished line, at offsets measured from the left edge,
    // hence for left-aligned text alone.
    if (showSelection && state.SelStart() != state.SelEnd() && align == DT_LEFT) {
        // Cuts off what is scrolled out on the left. With scroll 3 and selection 1..6, characters
        // 3 to 5 are highlighted from the left margin; a selection wholly before scroll gets width
        // 0.
        std::size_t from = std::max(state.SelStart(), state.scroll);
        std::size_t to = std::max(state.SelEnd(), state.scroll);
        RECT selection = line;
        selection.left = line.left + TextWidth(hwnd, state, state.scroll, from);
        selection.right = std::min<LONG>(line.left + TextWidth(hwnd, state, state.scroll, to), line.right);
        FillSolid(dc, selection, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        std::string selected = EncodeUtf8(std::u32string_view(shown).substr(from, to - from));
        DrawText(dc, selected.c_str(), -1, &selection, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (state.focused && align == DT_LEFT) {
        int x = line.left + TextWidth(hwnd, state, state.scroll, std::max(state.caret, state.scroll));
        FillSolid(dc, {x, line.top, x + 1, line.bottom}, textColour);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// Takes the program's text whole: limit, number filter and letter case are not applied, and the
// modified flag is cleared. Null counts as empty text.
LRESULT SetText(HWND hwnd, EditState& state, LPCSTR text)
{
    state.text = DecodeUtf8(text != nullptr ? text : "");
    state.anchor = state.caret = 0;
    state.scroll = 0;
    state.modified = false;
    LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
    InvalidateRect(hwnd, nullptr, TRUE);
    // A single-line edit reports text set by the program like typed text.
    NotifyCommand(hwnd, EN_UPDATE);
    NotifyCommand(hwnd, EN_CHANGE);
    return result;
}

void PackSelection(const EditState& state, WPARAM wParam, LPARAM lParam)
{
    // Either pointer may be null when the caller wants one end or just the packed return value.
    if (auto* start = reinterpret_cast<DWORD*>(wParam))
        *start = static_cast<DWORD>(state.SelStart());
    if (auto* end = reinterpret_cast<DWORD*>(lParam))
        *end = static_cast<DWORD>(state.SelEnd());
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* state = StateOf<EditState>(hwnd);
    if (message == WM_NCCREATE) {
        auto* created = new EditState;
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        created->text = DecodeUtf8(create->lpszName != nullptr ? create->lpszName : "");
        if ((static_cast<DWORD>(create->style) & ES_PASSWORD) != 0)
            created->passwordChar = U'*';
        AttachState(hwnd, created);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state and get default
    // handling.
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DetachState<EditState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: {
        // DLGC_HASSETSEL makes the dialog manager select the whole text when the edit is reached
        // with Tab.
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if ((StyleOf(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT:
        return SetText(hwnd, *state, reinterpret_cast<LPCSTR>(lParam));
    case WM_CHAR:
        OnChar(hwnd, *state, static_cast<char32_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, *state, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        std::size_t at = CharFromX(hwnd, *state, GET_X_LPARAM(lParam));
        bool shift = (wParam & MK_SHIFT) != 0;
        // Shift keeps the old anchor, so a click extends the selection; a plain click starts a new
        // one there.
        SetSelection(hwnd, *state, shift ? state->anchor : at, at);
        state->selecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->selecting && GetCapture() == hwnd)
            SetSelection(hwnd, *state, state->anchor, CharFromX(hwnd, *state, GET_X_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (state->selecting) {
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this window.
            state->selecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        state->selecting = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        SetSelection(hwnd, *state, 0, state->text.size());
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyCommand(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyCommand(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd))
            ReplaceSelection(hwnd, *state, {});
        return 0;
    case EM_GETSEL: {
        PackSelection(*state, wParam, lParam);
        std::size_t start = state->SelStart();
        std::size_t end = state->SelEnd();
        // The packed result has 16 bits for each end, so larger positions return -1 and are
        // available through the pointers alone.
        if (start > 0xFFFF || end > 0xFFFF)
            return -1;
        return MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
        auto start = static_cast<long long>(static_cast<INT_PTR>(wParam));
        auto end = static_cast<long long>(lParam);
        std::size_t length = state->text.size();
        if (start < 0) {
            // -1 removes the selection and leaves the caret where it is.
            SetSelection(hwnd, *state, state->caret, state->caret);
            return 0;
        }
        std::size_t anchor = std::min(static_cast<std::size_t>(start), length);
        // A negative end means the end of the text: with "hello", (1, -1) gives anchor 1 and caret
        // 5, and (0, -1) selects everything.
        std::size_t caret = end < 0 ? length : std::min(static_cast<std::size_t>(end), length);
        SetSelection(hwnd, *state, anchor, caret);
        return 0;
    }
    case EM_REPLACESEL: {
        // The program may replace text of a read-only edit; only typing is refused.
        auto text = reinterpret_cast<LPCSTR>(lParam);
        ReplaceSelection(hwnd, *state, DecodeUtf8(text != nullptr ? text : ""));
        return 0;
    }
    case EM_LIMITTEXT:
        // Affects later insertions; text already present is not cut.
        state->limit = wParam == 0 ? kNoLimit : std::min<std::size_t>(wParam, kNoLimit);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state->limit);
    case EM_GETMODIFY:
        return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        DWORD style = StyleOf(hwnd);
        style = wParam != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        state->passwordChar = static_cast<char32_t>(wParam);
        DWORD style = StyleOf(hwnd);
        style = wParam != 0 ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return static_cast<LRESULT>(state->passwordChar);
    case EM_SCROLLCARET:
        ScrollToCaret(hwnd, *state);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_LINELENGTH:
        return static_cast<LRESULT>(state->text.size());
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
        return 0;
    case EM_CANUNDO:
        return FALSE;
    case EM_POSFROMCHAR: {
        std::size_t index = std::min<std::size_t>(wParam, state->text.size());
        int x = kMargin + (index >= state->scroll ? TextWidth(hwnd, *state, state->scroll, index) : 0);
        return MAKELRESULT(static_cast<WORD>(x), 0);
    }
    case EM_CHARFROMPOS:
        return static_cast<LRESULT>(CharFromX(hwnd, *state, GET_X_LPARAM(lParam)));
    case WM_ENABLE:
        // Paint picks its colours by the enabled state, so a change needs a repaint.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        // Font messages and painting end up here; WM_SETTEXT does not, as SetText has already
        // answered it.
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterEditClass()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and with it the select-all on a double
    // click.
    return RegisterControlClass(WC_EDIT, EditProc, CS_DBLCLKS, IDC_IBEAM);
}

} // namespace Zarn::Platform::Controls
