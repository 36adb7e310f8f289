#pragma once
// The floating frame "交易" in which the pop-up instructs show an order panel. It hosts one
// content window at a time, obtained by type name from the host, fills its client area with
// it, and reports being shown, hidden and closed.
#include <string>

#include <KVCtrls/ZrDlgOperate2.h>
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnUtility/Handle.h>

class CDlgPopup : public CZrDlgOperate2 {
public:
    CDlgPopup();
    ~CDlgPopup() override;

    // Makes the content window of `type` the hosted one; the same type leaves it as it is.
    void SwitchContentWindow(const std::string& type);
    bool IsCurrentContentWindow(const std::string& type) const;

    BOOL OnInitDialog() override;
    void InitWindow() override;
    void ChangeStock(const Zarn::STKPTR& record, const Json::Value& options) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    void HostContentWindow(const std::string& type);
    void FillClient();

    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> m_hosted;
    std::string m_hostedType;
};
