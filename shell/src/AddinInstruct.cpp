/*
 * Publishes the add-in's table of named instructs to the host and runs them on request. Execute
 * first makes sure an account is logged in, then sends the pop-up names to one shared pop-up
 * dialog and the other names to a content window, a docked panel request, a modal dialog or the
 * order dragging dialog. The pop-up and the order dragging dialog are made on first use, kept in
 * members and destroyed with the provider. A null value means that the work could not start, an
 * object with "Done" that the name was dealt with.
 */
#include <ZarnShell/AddinInstruct.h>

#include <cstdio>
#include <new>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/FuncRequest.h>
#include <ZarnPanels/PopupTradeDlg.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnShell/DlgPopup.h>
#include <ZarnShell/HideOrderDlg.h>
#include <ZarnShell/PanelFactory.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// One row of the published list. A null instruct marks the row whose name is put together at run
// time, so read it through the fallback in GetInstructs and not directly. The flag is text because
// the parameter map holds strings.
struct InstructEntry {
    const char* instruct;
    const char* name;
    const char* searchable;
};

// In the order the host lists them.
constexpr InstructEntry kInstructs[] = {
    {"PopNormalTradePanel", "弹出传统下单面板", "false"},
    {"PopSpeedTradePanel", "弹出闪电下单面板", "false"},
    {"HideSpeedTradePanel", "隐藏闪电下单面板", "false"},
    {"PopThreeTradePanel", "弹出三键下单面板", "false"},
    {"PopComboOrderPanel", "弹出组合下单面板", "false"},
    {"PopEmbeddedTradePanel", "弹出嵌入式下单面板", "false"},
    {"PopDrawLineTradePanel", "弹出画线下单面板", "true"},
    {nullptr, "行权", "true"}, // "102-1515": component 102, panel 1515
    {"ShowPopupTradePanel", "弹出式下单面板", "true"},
    {"ShowFastMousePanel", "弹出式快鼠下单面板", "true"},
    {"PopupExerciseTradePanel", "弹出行权下单面板", "true"},
    {"DragAndModifyOrder", "拖拽改单", "true"},
};

// Gives "102-1515" for panel 1515. GetInstructs publishes this text and Execute compares against
// it, so both must keep calling this function. Two integers of up to 11 characters, the dash and
// the end mark need 24 bytes of the 32.
std::string ExerciseInstructName()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", 102, Zarn::Shell::PANEL_EXERCISE_COMBO);
    return text;
}

// The content-window type each pop-up instruct shows; "PopDrawLineTradePanel" keeps what is shown.
const char* PopupTypeOf(const std::string& name)
{
    if (name == "PopNormalTradePanel") return "CWDlgTradeNormalPanel";
    if (name == "PopSpeedTradePanel") return "CWDlgTradeSpeedPanel";
    if (name == "PopThreeTradePanel") return "CWDlgTradeThreePanel";
    if (name == "PopComboOrderPanel") return "CWDlgTradeCombo";
    if (name == "PopEmbeddedTradePanel") return "CWDlgTradeEmbedded";
    return nullptr;
}

// PopupTypeOf gives null both for the draw-line name and for names it does not know, so the
// draw-line name has to be tested on its own here.
bool IsPopupInstruct(const std::string& name)
{
    return PopupTypeOf(name) != nullptr || name == "PopDrawLineTradePanel";
}

Json::Value Done()
{
    Json::Value done(Json::objectValue);
    done["Done"] = true;
    return done;
}

// The provider's own dialogs are made modeless, without a parent, on first use and kept.
template <class Dialog>
bool CreateOnce(Dialog*& slot, UINT templateId)
{
    // A dialog made earlier counts as success, and templateId is then ignored.
    if (slot != nullptr)
        return true;
    auto* dialog = new (std::nothrow) Dialog();
    if (dialog == nullptr)
        return false;
    if (!dialog->Create(templateId, nullptr)) {
        delete dialog;
        return false;
    }
    // The slot is filled only after the window exists. A failed attempt leaves it null, so the
    // next instruct tries again instead of using a dialog without a window.
    slot = dialog;
    return true;
}

// Accepts a null pointer and a dialog whose window is already gone. The window is destroyed before
// the object is deleted, so its closing messages still reach a complete dialog.
template <class Dialog>
void DestroyOwned(Dialog*& dialog)
{
    if (dialog == nullptr)
        return;
    if (dialog->GetSafeHwnd() != nullptr)
        dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

} // namespace

// Answers every instruct with a null value and reads none of its arguments.
Json::Value InstructProviderLiar::Execute(const std::string&, const Json::Value&, const Json::Value&)
{
    return Json::Value();
}

ZRXAddinFutureInstruct::ZRXAddinFutureInstruct() : COrderUniformControl(Json::Value()) {}

ZRXAddinFutureInstruct::~ZRXAddinFutureInstruct()
{
    DetachHandler();
    // The member is cleared before the window goes down, so code that runs during the destruction
    // and looks at m_pPopup finds null and not a half-destroyed dialog.
    CDlgPopup* popup = m_pPopup;
    m_pPopup = nullptr;
    DestroyOwned(popup);
    DestroyOwned(m_pHideOrderDlg);
}

std::shared_ptr<ParamMapList> ZRXAddinFutureInstruct::GetInstructs()
{
    auto list = std::make_shared<ParamMapList>();
    for (const InstructEntry& entry : kInstructs) {
        const std::string instruct = entry.instruct != nullptr ? entry.instruct : ExerciseInstructName();
        list->push_back(ParamMap{{"Instruct", instruct},
                                 {"Name", entry.name},
                                 {"Searchable", entry.searchable},
                                 {"Description", entry.name}});
    }
    return list;
}

// Dispatches by name. A name that matches no branch falls through to the end and gets the same
// "Done" answer as one that was carried out.
Json::Value ZRXAddinFutureInstruct::Execute(const std::string& name, const Json::Value& params, const Json::Value&)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const HWND activeAtStart = ::GetActiveWindow(); // the owner of the pop-up trade dialog

    // Without an account the login instruct runs in place of the requested one, and its result is
    // returned. The requested instruct is not resumed afterwards, so the caller has to send it
    // again.
    if (GetZRXEngineSvc()->GetCurrentAccount().isNull()) {
        Handle<InstructSvcI> instructs = GetInstructSvc();
        if (instructs == nullptr)
            return Json::Value();
        Json::Value login(Json::objectValue);
        login["MainLogin"] = "1";
        login["InvokeType"] = "1";
        Json::Value result;
        instructs->Execute(result, "ZRXIShowLogin", login, Json::Value());
        return result;
    }

    if (IsPopupInstruct(name))
        return RunPopupInstruct(name);
    // Hides the shared pop-up only while it shows the speed panel. With another content type in
    // it, or before its first use, nothing happens, and no dialog is created just to be hidden.
    if (name == "HideSpeedTradePanel") {
        if (m_pPopup != nullptr && m_pPopup->IsCurrentContentWindow("CWDlgTradeSpeedPanel"))
            m_pPopup->ShowWindow(SW_HIDE);
    } else if (name == ExerciseInstructName()) {
        RunExerciseContainer();
    } else if (name == "ShowPopupTradePanel") {
        ShowContentWindow("PopupTradePanelCW");
    } else if (name == "ShowFastMousePanel") {
        // The lock is tested before the window is created. The answer is "Done" here too, so the
        // caller cannot tell the refusal from a shown panel.
        if (GetZRXEngineSvc()->IsTradingLocked()) {
            ZRUI_MsgBox(GetUIFrameSvc()->GetMainWindow(), "交易已锁定，请解锁后再使用快鼠下单功能！", "提示", 0, 0x40);
            return Done();
        }
        ShowContentWindow("FastMousePanelCW");
    } else if (name == "PopupExerciseTradePanel") {
        CPopupTradeDlg dialog(params, CWnd::FromHandle(activeAtStart));
        // Modal: Execute returns only after the user has closed this dialog.
        dialog.DoModal();
    } else if (name == "DragAndModifyOrder") {
        return RunDragAndModify(params);
    }
    return Done();
}

Json::Value ZRXAddinFutureInstruct::RunPopupInstruct(const std::string& name)
{
    if (!CreateOnce(m_pPopup, 2703))
        return Json::Value();
    // For the draw-line name the type is null and the switch is skipped, so the pop-up appears
    // with the content it last had.
    if (const char* type = PopupTypeOf(name))
        m_pPopup->SwitchContentWindow(type);
    m_pPopup->ShowWindow(SW_SHOW);
    return Done();
}

// Opens the exercise panel through the add-in's service, using the same docked panel request that
// the host would send. The outcome is not passed on: Execute answers "Done" even if the service or
// the account is missing.
void ZRXAddinFutureInstruct::RunExerciseContainer()
{
    Handle<ZRXAddinFutureI> service = GetZRXAddinFutureSvc();
    if (service == nullptr)
        return;
    ZRXTemplate::FuncRequest request;
    request.hParent = GetUIFrameSvc()->GetMainWindow();
    request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
    request.nWorkArea = 101;
    ZRXTemplate::SetRequestText(request.szMenuName, "行权\\自对冲");
    char funcText[64];
    // For panel 1515 the text becomes "ZRXConfig,-1515-@". The dashes separate the fields, so the
    // number must stay between them.
    std::snprintf(funcText, sizeof funcText, "ZRXConfig,-%d-@", Zarn::Shell::PANEL_EXERCISE_COMBO);
    ZRXTemplate::SetRequestText(request.szFuncStr, funcText);

    // Read again here because the account may have gone since Execute tested it.
    const Json::Value account = GetZRXEngineSvc()->GetCurrentAccount();
    if (account.isNull())
        return;
    // Top, left, bottom and right edges, not sizes: a square of 500 by 500 at the origin.
    Json::Value placement(Json::objectValue);
    placement["T"] = 0;
    placement["L"] = 0;
    placement["B"] = 500;
    placement["R"] = 500;
    service->CallFunc(&request, account, placement, Json::Value());
}

void ZRXAddinFutureInstruct::ShowContentWindow(const std::string& type)
{
    Handle<ContentWindowI> window = GetContentWindowSvc()->CreateContentWindow(type, ParamMap());
    if (window != nullptr)
        window->Show(true);
}

Json::Value ZRXAddinFutureInstruct::RunDragAndModify(const Json::Value& params)
{
    if (!CreateOnce(m_pHideOrderDlg, 112))
        return Json::Value();
    m_pHideOrderDlg->DragAndModifyOrder(params);
    return Done();
}
