/*
 * Draws a button in one of four states: 0 normal, 1 hover, 2 pressed or checked, 3 disabled. State
 * works this out afresh from the window and two flags at each paint, so the setters only store a
 * value and invalidate. OnPaint goes through DrawButton, which draws the face from an image or a
 * plain colour and puts the caption on top.
 */
#include <KVCtrls/ZrImageButton2.h>

#include <KVCtrls/ZRXCtrlConfig2.h>

#include <ZarnFrame/Theme.h>

#include "ControlPaint.h"

CZrImageButton2::CZrImageButton2()
    : m_clrText(CZRXCtrlConfig2::m_sclrText), m_clrSelText(0xFFFFFF),
      m_clrDisabledText(CZRXCtrlConfig2::m_sclrDisabledText), m_clrFace{0xF5F5F5, 0xFBEBDD, 0xE8CDB5}
{
}

CZrImageButton2::~CZrImageButton2() = default;

const AFX_MSGMAP* CZrImageButton2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrImageButton2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrImageButton2::OnEraseBkgnd>(),
        OnWm<WM_MOUSEMOVE, &CZrImageButton2::OnMouseMove>(),
        OnWm<WM_MOUSELEAVE, &CZrImageButton2::OnMouseLeave>(),
        OnMessage<BM_SETSTATE, &CZrImageButton2::OnStateChanged>(),
        OnMessage<WM_ENABLE, &CZrImageButton2::OnStateChanged>(),
        OnMessage<WM_SETTEXT, &CZrImageButton2::OnStateChanged>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CZrImageButton2::SetImageText(const std::string& text)
{
    // Stored even when there is no window yet, so the text can be set before creation.
    m_strText = text;
    if (m_hWnd != nullptr) {
        ::SetWindowText(m_hWnd, text.c_str());
        Invalidate();
    }
}

void CZrImageButton2::SetTextColor(COLORREF colour)
{
    m_clrText = colour;
    Invalidate();
}

void CZrImageButton2::SetSelTextColor(COLORREF colour)
{
    m_clrSelText = colour;
    Invalidate();
}

void CZrImageButton2::SetDisableTextColor(COLORREF colour)
{
    m_clrDisabledText = colour;
    Invalidate();
}

void CZrImageButton2::SetFaceColor(COLORREF normal, COLORREF hover, COLORREF pressed)
{
    // The array index is the value State returns, 0 to 2; the disabled face has its own fixed
    // colour in DrawFace.
    m_clrFace[0] = normal;
    m_clrFace[1] = hover;
    m_clrFace[2] = pressed;
    Invalidate();
}

void CZrImageButton2::SetImage(Gdiplus::Image* image, int states)
{
    // Only the pointer is kept and it is used at each paint, so the image must outlive its use by
    // the button.
    m_pImage = image;
    // At least one state, so m_nStates - 1 in DrawFace cannot go below zero.
    m_nStates = states > 0 ? states : 1;
    Invalidate();
}

void CZrImageButton2::LoadBackImageFile(const std::string& group, const std::string& image, int states)
{
    SetImage(ThemeSkin(group, image), states);
}

void CZrImageButton2::SetChecked(bool checked)
{
    m_bChecked = checked;
    Invalidate();
}

int CZrImageButton2::State() const
{
    // The order of the tests sets the priority: a checked button under the pointer gives 2, and
    // the same button gives 3 once disabled.
    if (!IsWindowEnabled())
        return 3;
    if ((SendMessage(BM_GETSTATE) & BST_PUSHED) != 0 || m_bChecked)
        return 2;
    return m_bHover ? 1 : 0;
}

LRESULT CZrImageButton2::OnStateChanged(WPARAM, LPARAM)
{
    const LRESULT r = Default();
    Invalidate();
    return r;
}

void CZrImageButton2::OnMouseMove(UINT flags, CPoint point)
{
    // TME_LEAVE asks for a single WM_MOUSELEAVE. The flag makes the request happen once per entry,
    // and OnMouseLeave clears it so that the next move asks again.
    if (!m_bHover) {
        m_bHover = true;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&track);
        Invalidate();
    }
    CWnd::OnMouseMove(flags, point);
}

void CZrImageButton2::OnMouseLeave()
{
    m_bHover = false;
    Invalidate();
    CWnd::OnMouseLeave();
}

BOOL CZrImageButton2::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZrImageButton2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawButton(dc, client);
}

std::string CZrImageButton2::Caption() const
{
    // A non-empty stored text takes precedence over the window text, so window text set by another
    // route shows only while m_strText is empty.
    return m_strText.empty() ? KVCtrls::Paint::TextOf(m_hWnd) : m_strText;
}

void CZrImageButton2::DrawFace(CDC& dc, const CRect& client)
{
    // With an image of three states, a disabled button (3) uses picture min(3, 2) = 2, the pressed
    // one. The plain colours below are used when Skin returns false.
    const int state = State();
    // An image of fewer states shows its last one for the states it lacks.
    if (!KVCtrls::Paint::Skin(dc, m_pImage, m_nStates, std::min(state, m_nStates - 1), client)) {
        const COLORREF face = state == 3 ? 0xEEEEEE : m_clrFace[std::min(state, 2)];
        KVCtrls::Paint::Face(dc, client, face, CZRXCtrlConfig2::m_sclrBorder);
    }
}

void CZrImageButton2::DrawButton(CDC& dc, const CRect& client)
{
    DrawFace(dc, client);
    const int state = State();
    const std::string caption = Caption();
    // The selected text colour applies only to a pressed or checked button that has an image; on a
    // plain face the normal text colour stays.
    const COLORREF colour = state == 3 ? m_clrDisabledText : (state == 2 && m_pImage ? m_clrSelText : m_clrText);
    KVCtrls::Paint::Text(dc, caption, client, colour, KVCtrls::Paint::FontOf(m_hWnd),
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CConformFollowBtn::CConformFollowBtn() = default;
