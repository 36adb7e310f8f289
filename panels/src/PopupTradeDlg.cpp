/*
 * Shows a trade panel, created by the content window service, inside a captioned dialog.
 * Construction registers the parameters and a null value with the kernel as two data units, and
 * OnInitDialog passes their identifiers to the panel it creates. The dialog is then moved to a
 * rectangle worked out from the parameters, and later size changes are handed on to the panel.
 * Destroying the window closes the panel, while both units stay registered until the destructor
 * runs.
 */
#include <ZarnPanels/PopupTradeDlg.h>

#include <cmath>
#include <iterator>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnUtility/JsonDataUnit.h>

using Zarn::Utility::Handle;
using Zarn::Utility::JsonDataUnit;
using namespace Zarn::Interface;

namespace {

// Registers a unit holding `value` under a new identifier; empty when there is no kernel.
std::string RegisterDataUnit(const Json::Value& value)
{
    Handle<KernelI> kernel = GetKernel();
    if (kernel == nullptr)
        return std::string();
    std::string id = NewGuidText();
    kernel->RegisterDataUnit(id, Zarn::Utility::MakeShared<JsonDataUnit>(value));
    return id;
}

void UnregisterDataUnit(const std::string& id)
{
    if (Handle<KernelI> kernel = GetKernel())
        kernel->UnregisterDataUnit(id);
}

// Copies every member of `params` into the unit's value. A value that is neither null nor an
// object cannot take members and is left as it is.
void CopyMembersInto(JsonDataUnit& unit, const Json::Value& params)
{
    // The pointer from Lock is used only up to the matching Unlock, which is also reached when
    // nothing is copied. Members already in the unit survive unless params has the same key.
    Json::Value* value = unit.Lock();
    if (params.isObject() && (value->isNull() || value->isObject()))
        for (const std::string& key : params.getMemberNames())
            (*value)[key] = params[key];
    unit.Unlock();
}

// Rounds to the nearest integer, halves away from zero: 101 at a factor of 1.5 is 151.5 and gives
// 152, where a plain cast would give 151.
int Scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

CPopupTradeDlg::CPopupTradeDlg(const Json::Value& params, CWnd* parent)
    : CCustomCaption2Dlg(108, parent), m_jsParams(params)
{
    RegisterDataUnits();
}

CPopupTradeDlg::~CPopupTradeDlg()
{
    UnregisterDataUnit(m_strPersistentDataID);
    UnregisterDataUnit(m_strTransientDataID);
    m_hosted = nullptr;
}

const AFX_MSGMAP* CPopupTradeDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &CPopupTradeDlg::OnSize>(),
        OnWm<WM_DESTROY, &CPopupTradeDlg::OnDestroy>(),
    };
    static constexpr AFX_MSGMAP map{&CCustomCaption2Dlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CPopupTradeDlg::RegisterDataUnits()
{
    m_strPersistentDataID = RegisterDataUnit(m_jsParams);
    m_strTransientDataID = RegisterDataUnit(Json::Value());
}

BOOL CPopupTradeDlg::OnInitDialog()
{
    CCustomCaption2Dlg::OnInitDialog();
    m_strCaption = JsonGetString(m_jsParams, "Caption", "");
    SetWindowText(m_strCaption.c_str());
    // The null test keeps a second run from creating another panel.
    if (GetContentWindowSvc() != nullptr && m_hosted == nullptr)
        HostContentWindow();
    // Moved after hosting, so a WM_SIZE caused by the move finds m_hosted set.
    const CRect placement = Placement();
    MoveWindow(&placement, TRUE);
    return TRUE;
}

void CPopupTradeDlg::HostContentWindow()
{
    ParamMap map{{"LoadMode", "PageFile"},
                 {"PersistentDataID", m_strPersistentDataID},
                 {"TransientDataID", m_strTransientDataID}};
    m_hosted = GetContentWindowSvc()->CreateContentWindow("CWComboTradePanel", map);
    if (m_hosted == nullptr)
        return;
    m_hosted->SetParent(GetSafeHwnd());
    // Below the caption from the start: when the placement keeps the dialog's size no WM_SIZE
    // follows, and a window over the caption would hide the title and the close box.
    FillClient();
    // The parameters are put into the panel's own persistent data before NewParam goes out, since
    // the command itself carries an empty map.
    if (Handle<JsonDataUnit> unit = m_hosted->GetPersistentData(0))
        CopyMembersInto(*unit, m_jsParams);
    m_hosted->ExecuteCommand("NewParam", ParamMap());
    m_hosted->Show(true);
    if (HWND focus = m_hosted->GetHwnd())
        ::SetFocus(focus);
}

CRect CPopupTradeDlg::Placement() const
{
    CRect main(0, 0, 0, 0);
    if (Handle<UIFrameI> frame = GetUIFrameSvc())
        if (HWND hwnd = frame->GetMainWindow(); hwnd != nullptr && ::IsWindow(hwnd))
            ::GetWindowRect(hwnd, &main);

    CRect own;
    GetWindowRect(&own);
    CRect rect = own;
    bool centre = true;
    const Json::Value position = JsonGetValue(m_jsParams, "Position", Json::Value());
    if (position.isObject()) {
        const int top = JsonGetInt(position, "Top", -1);
        const int left = JsonGetInt(position, "Left", -1);
        int width = JsonGetInt(position, "Width", -1);
        int height = JsonGetInt(position, "Height", -1);
        centre = JsonGetBool(position, "Center", true);
        const double f = m_dbDpiScale;
        // Only a centred position is scaled: at a factor of 1.5 a Width of 400 becomes 600, but
        // stays 400 when Center is false. A missing Width is -1, scales to -2 and so still falls
        // back to the dialog's own width below.
        if (centre) {
            rect = CRect(Scaled(left, f), Scaled(top, f), 0, 0);
            width = Scaled(width, f);
            height = Scaled(height, f);
        } else {
            rect = CRect(left, top, 0, 0);
        }
        // A size the parameters leave out would make a window nobody can see or close.
        rect.right = rect.left + (width > 0 ? width : own.Width());
        rect.bottom = rect.top + (height > 0 ? height : own.Height());
    }
    // Moves the rectangle without resizing it. With a main window from 0 to 1000 and a rectangle
    // from 0 to 600, the centres are 500 and 300, so it shifts by 200 to 200..800.
    if (centre) {
        const CPoint target = main.CenterPoint();
        const CPoint current = rect.CenterPoint();
        rect.OffsetRect(target.x - current.x, target.y - current.y);
    }
    return rect;
}

void CPopupTradeDlg::OnSize(UINT type, int cx, int cy)
{
    CCustomCaption2Dlg::OnSize(type, cx, cy);
    FillClient();
}

void CPopupTradeDlg::FillClient()
{
    // A resize can arrive before the panel exists.
    if (m_hosted == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int caption = GetCaptionHeight();
    // A client rectangle starts at 0,0, so right and bottom are its width and height. A caption of
    // 30 in a client height of 500 leaves the panel 470.
    m_hosted->Move(client.left, caption, client.right, client.bottom - caption);
}

BOOL CPopupTradeDlg::PreTranslateMessage(MSG* msg)
{
    if (m_hosted != nullptr)
        return m_hosted->PreTranslateMessage(msg);
    return CDialogEx::PreTranslateMessage(msg);
}

void CPopupTradeDlg::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the panel is closed while
    // its window can still exist.
    if (m_hosted != nullptr)
        m_hosted->Close(ParamMap());
    CCustomCaption2Dlg::OnDestroy();
}
