#pragma once
// The look of the order panels: the background colour and its brush, answered to the controls'
// WM_CTLCOLOR* so that statics, radios and check boxes sit on the panel's colour.
#include <KVCtrls/ZrDlgOperate2.h>

class CConformFollowDlg : public CZrDlgOperate2 {
public:
    CConformFollowDlg(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CConformFollowDlg() override;

    void LoadTheme() override;

    HBRUSH m_hBkBrush = nullptr;

public:
    // Message handlers, public so that derived maps can name them.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    HBRUSH OnCtlColorStatic(CDC* dc, CWnd* wnd);
    HBRUSH OnCtlColorBtn(CDC* dc, CWnd* wnd);

    DECLARE_MESSAGE_MAP()
};
