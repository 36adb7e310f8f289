#pragma once
// CDialog and CDialogEx over the dialog manager, and dialog data exchange (DDX).
//
//     class CDlgVolume : public CDialogEx {
//         DECLARE_MESSAGE_MAP()
//     public:
//         explicit CDlgVolume(CWnd* parent) : CDialogEx(3306, parent) {}
//         int m_nVolume = 1;
//     protected:
//         void DoDataExchange(CDataExchange* dx) override
//         {
//             CDialogEx::DoDataExchange(dx);
//             DDX_Control(dx, 1203, m_edtVolume);
//             DDX_Text(dx, 1203, m_nVolume);
//         }
//         CEdit m_edtVolume;
//     };
//     CDlgVolume dlg(this);
//     if (dlg.DoModal() == IDOK) use(dlg.m_nVolume);
//
// OnInitDialog binds and loads the controls (UpdateData(FALSE)); OnOK saves them
// (UpdateData(TRUE)) and ends the dialog with IDOK, OnCancel with IDCANCEL. PreTranslateMessage
// gives keys to IsDialogMessage, so Tab, arrows, Enter and Esc work in modeless dialogs too.
#include <ZarnPlatform/AfxWnd.h>
#include <ZarnPlatform/ControlsAfx.h>
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/MenuAfx.h>
#include <ZarnPlatform/MsgBox.h>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    using CWnd::Create;
    // Modeless: the dialog window of the template, child or pop-up of `parent`.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const Zarn::Platform::DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // Modal: runs the dialog of the constructor's template and returns what ended it (-1 when it
    // could not be made).
    virtual INT_PTR DoModal();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    BOOL PreTranslateMessage(MSG* msg) override;
    // Runs DoDataExchange: TRUE saves the controls into the members, FALSE loads them. FALSE
    // when a control's value failed to convert (the control then has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void MapDialogRect(LPRECT rect) const;

    // The dialog-item helpers MFC offers on windows.
    UINT GetDlgItemText(int id, LPTSTR buffer, int bufferSize) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemText(int id, LPCTSTR text);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;

    UINT m_nIDHelp = 0;
    UINT m_nTemplateId = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    bool m_bModal = false;
    INT_PTR m_nModalResult = -1;

private:
    BOOL CreateFrom(const Zarn::Platform::DialogTemplate* dialogTemplate, CWnd* parent);
};

// CDialog with a background colour of its own.
class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
    DECLARE_MESSAGE_MAP()

public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
    ~CDialogEx() override;

    void SetBackgroundColor(COLORREF colour, BOOL repaint = TRUE);

protected:
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorMessage(WPARAM wParam, LPARAM lParam);
    HBRUSH m_brBackground = nullptr;
    COLORREF m_clrBackground = 0;
};

// Data exchange between a dialog's controls and its members (CWnd::DoDataExchange).
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control's window; a missing control fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the exchange as failed: the last prepared control takes the focus.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
};

// Binds a template control to a member (subclassing it), once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// BST_UNCHECKED / BST_CHECKED / BST_INDETERMINATE of a check box.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button in the group that starts at `id` (-1: none).
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
