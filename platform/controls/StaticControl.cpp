// The static class: labels aligned left, centre or right, frames and rectangles, and labels
// that report clicks (SS_NOTIFY).
#include "ControlSupport.h"
#include "StandardClasses.h"

namespace Zarn::Platform::Controls {
namespace {

// The image is a handle held on behalf of whoever set it; nothing here destroys it, and replacing
// it hands the old one back.
struct StaticState {
    HFONT font = nullptr;
    HANDLE image = nullptr;
};

// Turns the static's style into DrawText flags. The alignment types are values of one field, hence
// the switch on the masked type; the remaining styles are separate bits that adjust the result
// afterwards.
UINT TextFormat(DWORD style)
{
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
    }
    // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping has to go: SS_CENTER
    // with SS_CENTERIMAGE ends as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if ((style & SS_CENTERIMAGE) != 0)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // Without this flag DrawText takes an ampersand as a mnemonic prefix and underlines the
    // character after it.
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    if ((style & SS_ENDELLIPSIS) != 0)
        format |= DT_END_ELLIPSIS;
    return format;
}

// Compares whole values, because the types aren't bit flags: SS_LEFT is 0, and a bit test for
// SS_CENTER (1) would also match SS_ICON (3).
bool IsTextKind(UINT kind)
{
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

// Kinds not listed draw nothing. The frame and rectangle colours are system colours, so they
// follow the user's scheme rather than being fixed black, grey or white.
void PaintShape(HDC dc, UINT kind, const RECT& client)
{
    switch (kind) {
    case SS_BLACKRECT: FillSolid(dc, client, GetSysColor(COLOR_3DDKSHADOW)); break;
    case SS_GRAYRECT: FillSolid(dc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillSolid(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); break;
    case SS_BLACKFRAME: FrameSolid(dc, client, GetSysColor(COLOR_3DDKSHADOW)); break;
    case SS_GRAYFRAME: FrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameSolid(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); break;
    case SS_ETCHEDHORZ:
        // A shadow line with a highlight line directly below it reads as a groove; both sit at the
        // top edge, whatever the control's height.
        FillSolid(dc, {client.left, client.top, client.right, client.top + 1}, GetSysColor(COLOR_BTNSHADOW));
        FillSolid(dc, {client.left, client.top + 1, client.right, client.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
        break;
    case SS_ETCHEDVERT:
        FillSolid(dc, {client.left, client.top, client.left + 1, client.bottom}, GetSysColor(COLOR_BTNSHADOW));
        FillSolid(dc, {client.left + 1, client.top, client.left + 2, client.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        break;
    case SS_ETCHEDFRAME:
        Edge(dc, client, true);
        break;
    default:
        break;
    }
}

// Paints in layers: background, then text, the parent's drawing or a shape, and last the sunken
// edge, which would otherwise be covered.
void Paint(HWND hwnd, StaticState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    DWORD style = StyleOf(hwnd);
    UINT kind = style & SS_TYPEMASK;
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    // The parent chooses colours and background of every static (WM_CTLCOLORSTATIC); a
    // transparent one leaves the parent's background showing.
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    bool transparent = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_TRANSPARENT) != 0;
    // Frames and etched lines leave their interior unfilled, so whatever lies inside them isn't
    // painted over with the background brush.
    if (IsTextKind(kind) || kind == SS_OWNERDRAW) {
        if (!transparent)
            FillRect(dc, &client, background);
    }
    if (IsTextKind(kind)) {
        std::string text = WindowText(hwnd);
        SetBkMode(dc, TRANSPARENT);
        // Has to come after the parent was asked for its colours, so that grey replaces any text
        // colour it set in the DC.
        if (!IsWindowEnabled(hwnd))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, text.c_str(), -1, &client, TextFormat(style));
    } else if (kind == SS_OWNERDRAW) {
        // The parent draws into this same DC, with the font already selected. SendMessage returns
        // only when it has finished, so the structure can live on the stack and the DC stays valid
        // throughout.
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(ControlId(hwnd));
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
        item.hwndItem = hwnd;
        item.hDC = dc;
        item.rcItem = client;
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    } else {
        PaintShape(dc, kind, client);
    }
    if ((style & SS_SUNKEN) != 0)
        Edge(dc, client, true);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticState* state = StateOf<StaticState>(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new StaticState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Read from the window for each message, so setting or clearing SS_NOTIFY later takes effect
    // at once.
    bool notify = (StyleOf(hwnd) & SS_NOTIFY) != 0;
    switch (message) {
    case WM_NCDESTROY:
        DetachState<StaticState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        // Only a notifying static takes the mouse; any other lets it through to its parent.
        return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (notify)
            NotifyCommand(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notify)
            NotifyCommand(hwnd, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        // The parent hears of the change only with SS_NOTIFY, but the repaint is needed
        // regardless, as the text colour depends on the enabled state.
        if (notify)
            NotifyCommand(hwnd, wParam != 0 ? STN_ENABLE : STN_DISABLE);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        HANDLE old = state->image;
        // STM_SETICON passes the handle in wParam, while STM_SETIMAGE uses wParam for the image
        // type and lParam for the handle.
        state->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    // One slot serves both messages, so an icon set with STM_SETICON is also what STM_GETIMAGE
    // returns, whatever image type is asked for.
    case STM_GETIMAGE:
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(state->image);
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

// CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK; without it STN_DBLCLK would not
// follow a double click.
bool RegisterStaticClass()
{
    return RegisterControlClass(WC_STATIC, StaticProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
