#pragma once
// The root of the library's dialogs: a modeless dialog created from a template inside the
// parent a creator gives.
//
//     auto* dlg = new CDlgTradeNormal(2905, parentWnd, account);
//     if (!dlg->Create(2905, parentWnd)) { delete dlg; return; }
#include <ZarnPlatform/Afx.h>

class CZrDlg2 : public CDialogEx {
public:
    CZrDlg2(UINT templateId, CWnd* parent);
    ~CZrDlg2() override;

    // Creates the window from the template registry; FALSE when the template is unknown or the
    // creation failed.
    virtual BOOL Create(UINT templateId, CWnd* parent);
    BOOL DestroyWindow() override;
    // TRUE when the focus window is this dialog or one of its descendants.
    BOOL IsFocusInWnd() const;
    // Run modally, Enter and Esc end the dialog as in any dialog. Modeless, the library's
    // dialogs are panels, shown and hidden by their host and their own buttons (the close box
    // too): an Enter or an Esc that no key rule of the panel took leaves it as it is.
    void OnOK() override;
    void OnCancel() override;
    void OnClose();

    double m_dbDpiScale = 1.0; // horizontal DPI factor at construction

public:
    // Message handlers, public so that derived maps can name them. A press on a free spot of a pop-up dialog drags it as its caption would.
    void OnLButtonDown(UINT flags, CPoint point);

    UINT m_nTemplateId;
    DECLARE_MESSAGE_MAP()
};
