#pragma once
// The modal dialog of the instruct "PopupExerciseTradePanel": a drawn caption over one content
// window of the type "CWComboTradePanel" that the host's content-window service gives. The
// instruct's parameters give the title ("Caption"), the placement ("Position": "Top", "Left",
// "Width", "Height" in logical pixels and "Center", true by default) and the data the content
// window starts with; they reach it through two data units registered with the kernel for the
// dialog's lifetime. Without a content window the dialog shows an empty area and closes as usual.
//
//     CPopupTradeDlg dialog(params, CWnd::FromHandle(::GetActiveWindow()));
//     dialog.DoModal();
#include <string>

#include <json/value.h>

#include <KVCtrls/CustomCaption2Dlg.h>
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnUtility/Handle.h>

class CPopupTradeDlg : public CCustomCaption2Dlg {
public:
    CPopupTradeDlg(const Json::Value& params, CWnd* parent);
    ~CPopupTradeDlg() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;

    // The identifiers the content window finds its data units under; empty without a kernel.
    const std::string& PersistentDataId() const { return m_strPersistentDataID; }
    const std::string& TransientDataId() const { return m_strTransientDataID; }

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void RegisterDataUnits();
    void HostContentWindow();
    // The content window fills the client area below the caption.
    void FillClient();
    CRect Placement() const;

    Json::Value m_jsParams;
    std::string m_strCaption;
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> m_hosted;
    std::string m_strTransientDataID;
    std::string m_strPersistentDataID;
};
