/*
 * Skeleton of a panel bound to an account: derived classes fill in the empty hooks, and this class
 * decides when they run. OnInitDialog calls them in a fixed order and then lays the panel out
 * once; later sizes reach Resize through OnSize. Painting goes through a memory surface that is
 * filled with the background, handed to Paint and copied to the screen in one step. The setters
 * just store what the host passes in.
 */
#include <KVCtrls/ZrDlgOperate2.h>

#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/TextFormat.h>

CZrDlgOperate2::CZrDlgOperate2(UINT templateId, CWnd* parent, const Json::Value& account)
    : CZrDlg2(templateId, parent), m_jsAccount(account)
{
}

CZrDlgOperate2::~CZrDlgOperate2() = default;

const AFX_MSGMAP* CZrDlgOperate2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrDlgOperate2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrDlgOperate2::OnEraseBkgnd>(),
        OnWm<WM_SIZE, &CZrDlgOperate2::OnSize>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CZrDlgOperate2::OnInitDialog()
{
    CZrDlg2::OnInitDialog();
    // The order is a contract with derived panels: OnHooksInitialised may count on the controls
    // and the theme, but not on a first Resize, which follows it.
    InitUI();
    InitWindow();
    LoadTheme();
    OnHooksInitialised();
    m_bHooksReady = true;
    GetClientRect(&m_rcClient);
    Resize(SIZE_RESTORED, m_rcClient.Width(), m_rcClient.Height());
    return TRUE;
}

// FALSE means the message was not consumed and goes on to normal handling.
BOOL CZrDlgOperate2::PreTansMsg(MSG*)
{
    return FALSE;
}

void CZrDlgOperate2::InitUI() {}
void CZrDlgOperate2::InitWindow() {}
void CZrDlgOperate2::SleepAction() {}
void CZrDlgOperate2::OnPreDestroy() {}

int CZrDlgOperate2::KeyUpOrDown(UINT)
{
    // 0 means the key was not used; the order panels then let the dialog handle it.
    return 0;
}

void CZrDlgOperate2::SetMenuFuncKey(const std::string& key)
{
    m_strMenuFuncKey = key;
}

void CZrDlgOperate2::SyncPrice(const Json::Value&) {}
void CZrDlgOperate2::ChangeStock(const Zarn::STKPTR&, const Json::Value&) {}
void CZrDlgOperate2::CallStockChangeInstruct(const Zarn::STKPTR&, const Json::Value&) {}
void CZrDlgOperate2::Paint(CDC*, const CRect&) {}
void CZrDlgOperate2::LoadTheme() {}
void CZrDlgOperate2::Resize(UINT, int, int) {}
void CZrDlgOperate2::OnHooksInitialised() {}

void CZrDlgOperate2::SetAccountID(const Json::Value& account)
{
    m_jsAccount = account;
}

void CZrDlgOperate2::SetFuncStr(const std::string& text)
{
    // For "ZRX-1535-2" the dashes are at 3 and 8, so four characters from position 4 give 1535.
    // Without a second dash the rest of the text is read, and without any dash the number stays 0.
    m_strFuncStr = text;
    // The function number is the second "-"-separated field ("ZRX-1535-..."): the embedded
    // instances are told apart by it.
    m_iFuncNo = 0;
    std::size_t first = text.find('-');
    if (first != std::string::npos) {
        std::size_t second = text.find('-', first + 1);
        m_iFuncNo = TextToInt(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    }
}

void CZrDlgOperate2::SetExtStr(const std::string& text)
{
    m_strExtStr = text;
}

void CZrDlgOperate2::SetWorkArea(int area)
{
    m_iWorkArea = area;
}

void CZrDlgOperate2::SetMenuInfo(int menuNo, const std::string& menuName, int)
{
    m_iMenuNo = menuNo;
    m_strMenuName = menuName;
}

void CZrDlgOperate2::SetReqNo(const Json::Value& reply)
{
    const Json::Value& number = reply.isObject() ? reply[FID_REQUEST_NO] : Json::Value::nullSingleton();
    // A whole number is kept as text. A reply without a usable number empties the field, so the
    // number of an earlier request does not linger.
    m_strReqNo = number.isString() ? number.asString() : (number.isIntegral() ? number.asString() : std::string());
}

void CZrDlgOperate2::InitOrderParam(const Json::Value& placement)
{
    // Must be set before the dialog is initialised to have an effect there: the order panels read
    // the contract from it in OnHooksInitialised.
    m_jsOrderParam = placement;
}

void CZrDlgOperate2::OnPaint()
{
    // Built before the check for an empty client, because it validates the update region; without
    // it WM_PAINT would keep coming back.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // One memory surface per size: the whole client is painted there and copied at once.
    if (m_memDC.GetSafeHdc() == nullptr || m_memSize != client.Size()) {
        // The device context goes first, since a bitmap cannot be deleted while it is selected
        // into one.
        m_memDC.DeleteDC();
        m_memBitmap.DeleteObject();
        m_memDC.CreateCompatibleDC(&dc);
        m_memBitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        m_memDC.SelectObject(&m_memBitmap);
        m_memSize = client.Size();
    }
    m_rcClient = client;
    // The surface keeps the last picture, so it is filled anew each time for the parts Paint
    // leaves uncovered.
    m_memDC.FillSolidRect(&client, m_clrBackGround);
    Paint(&m_memDC, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
}

// Claims the erasing is done. OnPaint covers the whole client anyway, and erasing first would
// flicker.
BOOL CZrDlgOperate2::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZrDlgOperate2::OnSize(UINT type, int cx, int cy)
{
    CZrDlg2::OnSize(type, cx, cy);
    m_rcClient.SetRect(0, 0, cx, cy);
    // Sizes during creation come before the panel has its controls; OnInitDialog resizes once
    // they exist.
    if (m_bHooksReady)
        Resize(type, cx, cy);
    Invalidate(FALSE);
}
