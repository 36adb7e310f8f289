#pragma once
// Message-map entries: constexpr values naming a member handler, unpacking the message as MFC
// does. A class declares DECLARE_MESSAGE_MAP() and defines its table in its .cpp:
//
//     const AFX_MSGMAP* CMyPanel::GetThisMessageMap()
//     {
//         using namespace Zarn::Afx;
//         static constexpr AFX_MSGMAP_ENTRY entries[] = {
//             OnWm<WM_SIZE, &CMyPanel::OnSize>(),              // void OnSize(UINT, int, int)
//             OnBnClicked<1901, &CMyPanel::OnBuy>(),           // void OnBuy()
//             OnMessage<40001, &CMyPanel::OnZarnMsg>(),        // LRESULT OnZarnMsg(WPARAM, LPARAM)
//             OnNotifyCode<TCN_SELCHANGE, 1005, &CMyPanel::OnTab>(), // void OnTab(NMHDR*, LRESULT*)
//         };
//         static constexpr AFX_MSGMAP map{&CDialogEx::GetThisMessageMap, entries, std::size(entries)};
//         return &map;
//     }
//
// Searching starts with the class's own table and goes down the chain of base maps. The
// handler signatures of OnWm<> are MFC's (OnCreate(LPCREATESTRUCT) -> int,
// OnLButtonDown(UINT, CPoint), OnCtlColor(CDC*, CWnd*, UINT) -> HBRUSH for every WM_CTLCOLOR*
// message given as WM_CTLCOLOR, ...).
#include <ZarnPlatform/AfxWnd.h>

#include <iterator>

namespace Zarn::Afx {

template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;

template <auto M>
ClassOf<M>* Target(CCmdTarget* t)
{
    return static_cast<ClassOf<M>*>(t);
}

inline CWnd* WndFrom(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndFrom(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }

// CDC comes with the drawing part of the platform; the lookup waits until a handler uses it.
template <class Dc = CDC>
Dc* DcFrom(WPARAM w)
{
    return Dc::FromHandle(reinterpret_cast<HDC>(w));
}

template <UINT Msg, auto M>
LRESULT CallWm(CCmdTarget* t, WPARAM w, LPARAM l)
{
    auto* self = Target<M>(t);
    if constexpr (Msg == WM_CREATE) {
        return (self->*M)(reinterpret_cast<LPCREATESTRUCT>(l));
    } else if constexpr (Msg == WM_DESTROY || Msg == WM_PAINT || Msg == WM_CLOSE || Msg == WM_NCDESTROY ||
                         Msg == WM_MOUSELEAVE) {
        (self->*M)();
        return 0;
    } else if constexpr (Msg == WM_SIZE) {
        (self->*M)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;
    } else if constexpr (Msg == WM_MOVE) {
        (self->*M)(GET_X_LPARAM(l), GET_Y_LPARAM(l));
        return 0;
    } else if constexpr (Msg == WM_ACTIVATE) {
        (self->*M)(static_cast<UINT>(LOWORD(w)), WndFrom(l), static_cast<BOOL>(HIWORD(w)));
        return 0;
    } else if constexpr (Msg == WM_SETFOCUS || Msg == WM_KILLFOCUS || Msg == WM_CAPTURECHANGED) {
        (self->*M)(Msg == WM_CAPTURECHANGED ? WndFrom(l) : WndFrom(w));
        return 0;
    } else if constexpr (Msg == WM_ENABLE) {
        (self->*M)(static_cast<BOOL>(w));
        return 0;
    } else if constexpr (Msg == WM_ERASEBKGND) {
        return (self->*M)(DcFrom(w));
    } else if constexpr (Msg == WM_SHOWWINDOW) {
        (self->*M)(static_cast<BOOL>(w), static_cast<UINT>(l));
        return 0;
    } else if constexpr (Msg == WM_SETCURSOR || Msg == WM_MOUSEACTIVATE) {
        return (self->*M)(WndFrom(w), static_cast<UINT>(static_cast<short>(LOWORD(l))), static_cast<UINT>(HIWORD(l)));
    } else if constexpr (Msg == WM_GETMINMAXINFO) {
        (self->*M)(reinterpret_cast<MINMAXINFO*>(l));
        return 0;
    } else if constexpr (Msg == WM_NCHITTEST) {
        return (self->*M)(CPoint(l));
    } else if constexpr (Msg == WM_NCLBUTTONDOWN || Msg == WM_NCLBUTTONUP || Msg == WM_NCLBUTTONDBLCLK ||
                         Msg == WM_NCMOUSEMOVE || Msg == WM_NCRBUTTONDOWN) {
        (self->*M)(static_cast<UINT>(w), CPoint(l));
        return 0;
    } else if constexpr (Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_CHAR || Msg == WM_SYSKEYDOWN ||
                         Msg == WM_SYSKEYUP || Msg == WM_SYSCHAR) {
        (self->*M)(static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
        return 0;
    } else if constexpr (Msg == WM_SYSCOMMAND) {
        (self->*M)(static_cast<UINT>(w), l);
        return 0;
    } else if constexpr (Msg == WM_TIMER) {
        (self->*M)(static_cast<UINT_PTR>(w));
        return 0;
    } else if constexpr (Msg == WM_HSCROLL || Msg == WM_VSCROLL) {
        (self->*M)(static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)),
            reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(l))));
        return 0;
    } else if constexpr (Msg == WM_CTLCOLOR) {
        return reinterpret_cast<LRESULT>((self->*M)(DcFrom(w), WndFrom(l), CWnd::CtlColorKind()));
    } else if constexpr (Msg == WM_MOUSEMOVE || Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP ||
                         Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONUP ||
                         Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDOWN || Msg == WM_MBUTTONUP ||
                         Msg == WM_MOUSEHOVER) {
        (self->*M)(static_cast<UINT>(w), CPoint(l));
        return 0;
    } else if constexpr (Msg == WM_MOUSEWHEEL) {
        CPoint pt(l);
        return (self->*M)(static_cast<UINT>(GET_KEYSTATE_WPARAM(w)), GET_WHEEL_DELTA_WPARAM(w), pt);
    } else if constexpr (Msg == WM_PARENTNOTIFY) {
        (self->*M)(static_cast<UINT>(w), l);
        return 0;
    } else if constexpr (Msg == WM_CONTEXTMENU) {
        (self->*M)(WndFrom(w), CPoint(l));
        return 0;
    } else {
        static_assert(Msg == WM_NULL, "no MFC unpacking for this message: use OnMessage<>");
        return 0;
    }
}

// ON_WM_xxx: Msg is the WM_ message (WM_CTLCOLOR for ON_WM_CTLCOLOR).
template <UINT Msg, auto M>
constexpr AFX_MSGMAP_ENTRY OnWm()
{
    return {Msg, 0, 0, 0, &CallWm<Msg, M>};
}

template <auto M>
LRESULT CallRaw(CCmdTarget* t, WPARAM w, LPARAM l)
{
    return (Target<M>(t)->*M)(w, l);
}

// ON_MESSAGE(message, handler): LRESULT handler(WPARAM, LPARAM).
template <UINT Msg, auto M>
constexpr AFX_MSGMAP_ENTRY OnMessage()
{
    return {Msg, 0, 0, 0, &CallRaw<M>};
}

template <auto M>
LRESULT CallVoid(CCmdTarget* t, WPARAM, LPARAM)
{
    (Target<M>(t)->*M)();
    return 0;
}

template <auto M>
LRESULT CallCommandRange(CCmdTarget* t, WPARAM w, LPARAM)
{
    (Target<M>(t)->*M)(static_cast<UINT>(LOWORD(w)));
    return 0;
}

// ON_CONTROL(code, id, handler) and ON_COMMAND(id, handler) (OnCommandId): void handler().
// (The makers avoid CWnd's member names, which would hide them inside a class.)
template <UINT Code, UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnControl()
{
    return {WM_COMMAND, Code, Id, Id, &CallVoid<M>};
}
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnCommandId()
{
    return OnControl<0, Id, M>();
}
// ON_COMMAND_RANGE(first, last, handler): void handler(UINT id).
template <UINT First, UINT Last, auto M>
constexpr AFX_MSGMAP_ENTRY OnCommandRange()
{
    return {WM_COMMAND, 0, First, Last, &CallCommandRange<M>};
}

// Control notification codes the maps name; the controls' headers give the full sets.
inline constexpr UINT kBnClicked = 0, kBnDoubleClicked = 5, kCbnSelChange = 1, kCbnDblClk = 2,
    kCbnSetFocus = 3, kCbnKillFocus = 4, kCbnEditChange = 5, kCbnEditUpdate = 6, kCbnDropDown = 7,
    kCbnCloseUp = 8, kStnClicked = 0, kStnDblClk = 1, kEnSetFocus = 0x0100, kEnKillFocus = 0x0200,
    kEnChange = 0x0300, kEnUpdate = 0x0400, kLbnSelChange = 1, kLbnDblClk = 2;

template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnBnClicked() { return OnControl<kBnClicked, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnBnDoubleClicked() { return OnControl<kBnDoubleClicked, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnCbnSelChange() { return OnControl<kCbnSelChange, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnCbnEditChange() { return OnControl<kCbnEditChange, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnCbnDropDown() { return OnControl<kCbnDropDown, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnCbnCloseUp() { return OnControl<kCbnCloseUp, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnStnClicked() { return OnControl<kStnClicked, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnStnDblClk() { return OnControl<kStnDblClk, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnEnChange() { return OnControl<kEnChange, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnEnSetFocus() { return OnControl<kEnSetFocus, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnEnKillFocus() { return OnControl<kEnKillFocus, Id, M>(); }
template <UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnLbnSelChange() { return OnControl<kLbnSelChange, Id, M>(); }

template <auto M>
LRESULT CallNotify(CCmdTarget* t, WPARAM, LPARAM l)
{
    LRESULT result = 0;
    (Target<M>(t)->*M)(reinterpret_cast<NMHDR*>(l), &result);
    return result;
}

// ON_NOTIFY(code, id, handler) (OnNotifyCode): void handler(NMHDR*, LRESULT*). Code is the signed WM_NOTIFY
// code (for example -551 for TCN_SELCHANGE).
template <int Code, UINT Id, auto M>
constexpr AFX_MSGMAP_ENTRY OnNotifyCode()
{
    return {WM_NOTIFY, static_cast<UINT>(Code), Id, Id, &CallNotify<M>};
}

} // namespace Zarn::Afx
