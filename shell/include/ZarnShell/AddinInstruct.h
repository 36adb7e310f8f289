#pragma once
// The add-in's twelve instructs: opening the pop-up frame with an order panel, content windows
// of the host, the exercise container and the drag-to-modify dialog. Every instruct first needs
// a trading login; without one the host's login instruct runs instead.
#include <memory>
#include <string>

#include <json/value.h>

#include <KVCtrls/OrderUniformControl.h>
#include <ZarnFrame/MsgReceiver.h>
#include <ZarnInterface/InstructProviderI.h>

class CDlgPopup;
class CHideOrderDlg;

// An instruct provider that runs nothing: the base of providers that list what they offer.
class InstructProviderLiar : public Zarn::Interface::InstructProviderI {
public:
    Json::Value Execute(const std::string& name, const Json::Value& params, const Json::Value& extra) override;
};

class ZRXAddinFutureInstruct : public InstructProviderLiar, public COrderUniformControl, public Zarn::Kernel::MsgReceiver {
public:
    ZRXAddinFutureInstruct();
    ~ZRXAddinFutureInstruct() override;

    std::shared_ptr<Zarn::Interface::ParamMapList> GetInstructs() override;
    Json::Value Execute(const std::string& name, const Json::Value& params, const Json::Value& extra) override;

    // The pop-up frame, null until the first pop-up instruct.
    CDlgPopup* Popup() const { return m_pPopup; }
    // The hidden drag-to-modify dialog, null until the first "DragAndModifyOrder".
    CHideOrderDlg* HideOrderDlg() const { return m_pHideOrderDlg; }

private:
    Json::Value RunPopupInstruct(const std::string& name);
    void RunExerciseContainer();
    void ShowContentWindow(const std::string& type);
    Json::Value RunDragAndModify(const Json::Value& params);

    CDlgPopup* m_pPopup = nullptr;
    CHideOrderDlg* m_pHideOrderDlg = nullptr;
};
