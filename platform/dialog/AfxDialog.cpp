// CDialog and CDialogEx: MFC-shaped dialogs over the dialog manager.
#include <ZarnPlatform/Afx.h>

#include "DialogCreation.h"

#include <iterator>

using namespace Zarn::Platform;

// Wraps dialog windows in objects: creates them from templates, runs the modal loop, moves data
// between controls and members, and forwards helper calls to the Win32 dialog functions. Modal and
// modeless dialogs are both created between HookWindowCreate and UnhookWindowCreate, and
// WM_INITDIALOG then leads through the message map to OnInitDialog, which loads the controls. OK
// saves them back and closes the dialog if that worked; Cancel closes without saving. A failed
// exchange travels as an exception from CDataExchange up to UpdateData, which turns it into FALSE.
// CDialogEx adds a background brush that it owns.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

const AFX_MSGMAP* CDialog::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    // The table and map are static because the caller keeps a pointer to them after the return.
    // The map also names the CWnd map, where the search continues for messages not listed here.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
        OnCommandId<IDOK, &CDialog::OnOK>(),
        OnCommandId<IDCANCEL, &CDialog::OnCancel>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_nTemplateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::CreateFrom(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    // An object stands for one window at a time, so creating a second one while `m_hWnd` is set is
    // refused. A template that was not found arrives here as null and fails the same way.
    if (dialogTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_pParentWnd = parent;
    m_bModal = false;
    // The hook links the new window to this object while it is still being created, so it has to
    // be set before the call. It is removed on success and failure alike, before the result is
    // looked at.
    HookWindowCreate(this);
    HWND dialog = CreateDialogFromTemplate(dialogTemplate, SafeHandle(parent), nullptr, 0, false);
    UnhookWindowCreate();
    return dialog != nullptr ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nTemplateId = templateId;
    // A help id that was already set is kept; the template id is just the fallback.
    if (m_nIDHelp == 0)
        m_nIDHelp = templateId;
    return CreateFrom(FindDialogTemplate(templateId), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    // Accepts just numeric ids packed into a pointer, as MAKEINTRESOURCE makes them; a real string
    // name is refused before it could be mistaken for a number.
    if (templateName == nullptr || !IS_INTRESOURCE(templateName))
        return FALSE;
    return Create(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName)), parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    return CreateFrom(dialogTemplate, parent);
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_nTemplateId);
    if (dialogTemplate == nullptr || m_hWnd != nullptr)
        return -1;
    HWND parent = SafeHandle(m_pParentWnd);
    if (parent == nullptr)
        parent = SafeHandle(AfxGetMainWnd());
    HWND owner = ModalOwnerOf(parent);
    // Before the dialog is made: its initialisation may already take the focus.
    ModalOwnerLock ownerLock(owner);
    m_bModal = true;
    m_nModalResult = -1;
    HookWindowCreate(this);
    HWND dialog = CreateDialogFromTemplate(dialogTemplate, owner, nullptr, 0, true);
    UnhookWindowCreate();
    if (dialog == nullptr) {
        m_bModal = false;
        return -1;
    }
    // Every message of the loop goes through the PreTranslateMessage chain first, as in MFC's
    // modal loop, so a dialog's own key handling sees it before IsDialogMessage.
    m_nModalResult = RunModalDialog(dialog, ownerLock, owner, [dialog](MSG& msg) { return CWnd::WalkPreTranslateTree(dialog, &msg) != FALSE; });
    m_bModal = false;
    return m_nModalResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The result goes back to the dialog manager: TRUE lets it set the initial focus, while FALSE
    // tells it that the handler has already placed the focus.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // Copies member values into the controls. An override that leaves out the base call loses this
    // first load, including the attaching done by DDX_Control.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // If a field does not convert, the dialog stays open so that the entry can be corrected.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    // The result is recorded even when there is no window to close.
    m_nModalResult = result;
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (msg == nullptr || m_hWnd == nullptr)
        return FALSE;
    // Just keyboard messages are offered to IsDialogMessage here. A TRUE result means it has
    // already processed the message, so the caller must not dispatch it again.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, msg);
    return FALSE;
}

namespace {

// A failed conversion ends the exchange; UpdateData reports it as FALSE.
struct ExchangeFailed {};

} // namespace

// Runs DoDataExchange in one direction: TRUE reads controls into members, FALSE writes members to
// controls. There is no rollback, so members exchanged before a failing field keep their new
// values. Exceptions other than ExchangeFailed pass through.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const ExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

// Finds a control or throws, so the DDX functions can use the result without a null check. It also
// remembers the control, which is where Fail puts the focus.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd != nullptr ? m_pDlgWnd->m_hWnd : nullptr, id);
    if (control == nullptr) {
        Log("DDX: no control " + std::to_string(id) + " in the dialog");
        throw ExchangeFailed{};
    }
    m_hWndLastControl = control;
    return control;
}

// Ends the exchange by throwing in every case; Refuse, which is marked noreturn, depends on that.
// When saving, it first focuses the control at fault and selects its text so that typing replaces
// it.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw ExchangeFailed{};
}

void CDialog::SetDefID(UINT id)
{
    SendMessage(DM_SETDEFID, id);
}

DWORD CDialog::GetDefID() const
{
    // The low word is the button's id, and the high word is DC_HASDEFID when there is a default
    // button. Callers have to separate the two.
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // The last argument of 1 makes wParam a window handle. With 0, as in the two methods above,
    // wParam is a direction: 0 for next and 1 for previous.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(SafeHandle(control)), 1);
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}

UINT CDialog::GetDlgItemText(int id, LPTSTR buffer, int bufferSize) const
{
    return ::GetDlgItemText(m_hWnd, id, buffer, bufferSize);
}

int CDialog::GetDlgItemText(int id, CString& text) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (control == nullptr) {
        text.Empty();
        return 0;
    }
    // Reading through CString avoids a fixed buffer size. A control that does not exist gives an
    // empty string and 0, the same as one with no text.
    CWnd::FromHandle(control)->GetWindowText(text);
    return text.GetLength();
}

void CDialog::SetDlgItemText(int id, LPCTSTR text)
{
    ::SetDlgItemText(m_hWnd, id, text);
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

void CDialog::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    // Tries each id from first to last inclusive, so the group's ids must be consecutive. Ids with
    // no control count as unchecked, and 0 means none was checked.
    for (int id = firstId; id <= lastId; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    }
    return 0;
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHandle(control), previous));
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return CWnd::FromHandle(::GetNextDlgGroupItem(m_hWnd, SafeHandle(control), previous));
}

const AFX_MSGMAP* CDialogEx::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<WM_ERASEBKGND, &CDialogEx::OnEraseBackground>(),
        OnMessage<WM_CTLCOLORDLG, &CDialogEx::OnCtlColorMessage>(),
    };
    // Continues with the CDialog map, so the OK, Cancel and WM_INITDIALOG entries still apply to
    // this class.
    static constexpr AFX_MSGMAP map{&CDialog::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

CDialogEx::~CDialogEx()
{
    if (m_brBackground != nullptr)
        DeleteObject(m_brBackground);
}

void CDialogEx::SetBackgroundColor(COLORREF colour, BOOL repaint)
{
    // The object owns one brush at a time, so the old one is deleted before its handle is
    // overwritten; otherwise each colour change would leak a GDI object.
    if (m_brBackground != nullptr)
        DeleteObject(m_brBackground);
    m_clrBackground = colour;
    m_brBackground = CreateSolidBrush(colour);
    if (repaint && m_hWnd != nullptr)
        Invalidate();
}

LRESULT CDialogEx::OnEraseBackground(WPARAM wParam, LPARAM lParam)
{
    // Until a colour is set, the default erasing applies. With a brush, returning TRUE tells
    // Windows that the background is done.
    if (m_brBackground == nullptr)
        return Default();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, m_brBackground);
    (void)lParam;
    return TRUE;
}

LRESULT CDialogEx::OnCtlColorMessage(WPARAM wParam, LPARAM)
{
    if (m_brBackground == nullptr)
        return Default();
    SetBkColor(reinterpret_cast<HDC>(wParam), m_clrBackground);
    // The brush is lent, not given away: this object still deletes it, so it must stay valid for
    // as long as the dialog may be painting.
    return reinterpret_cast<LRESULT>(m_brBackground);
}
