/*
 * Builds the surroundings an option page is tested in and takes them down again. SetUp starts the
 * host, puts a recording account manager in place of the real one, installs the answers to dialogs
 * and boxes, and opens the frame. Tests then feed the page through the typing and pushing helpers
 * and read back the boxes, the requests and the log. The answers are looked up when a dialog
 * appears, so a test may change confirmAnswer or typedPassword at any point before that.
 */
#include "OptionsFixture.h"

#include <KVCtrls/PasswordDlg.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/Handle.h>

#include "../support/FrameTemplate.h"

using namespace Zarn::Platform::Testing;
using Zarn::Utility::Handle;

namespace OptionsTesting {

namespace {

// The window the page lives in, as the exercise container or a docked frame would hold it.
constexpr Zarn::Platform::DialogTemplate kFrame = TestSupport::FrameTemplate(52951, 330, 210, 11);

} // namespace

void OptionsFixture::SetUp()
{
    StartClock();
    ASSERT_NO_FATAL_FAILURE(StartHost());

    auto real = TakeService<Zarn::Interface::EntityAccountMgrI>("EntityAccountMgr");
    ASSERT_TRUE(real);
    // The recorder wraps the real manager and is registered before the kernel is attached, so that
    // the kernel finds the wrapper.
    host->Apis().RegisterService(Handle<Zarn::Interface::EntityAccountMgrI>(new RecordingAccounts(real, accounts)));
    AttachKernel();

    AnswerModals(
        [this](const ModalInfo& info) -> std::optional<INT_PTR> {
            dialogs.push_back(info.templateId);
            if (info.templateId != static_cast<int>(KVCtrls::IDD_KV_PASSWORD))
                return IDCANCEL;
            if (typedPassword.empty() || info.window == nullptr)
                return IDCANCEL;
            ::SetFocus(::GetDlgItem(info.window, KVCtrls::IDC_KV_PASSWORD_EDIT));
            TypeText(typedPassword);
            ::PostMessage(info.window, WM_COMMAND, IDOK, 0);
            // No answer is returned here, which leaves the dialog running: it handles the posted
            // OK itself and checks the typed password.
            return std::nullopt;
        },
        [this](const ModalInfo& info) { return (info.buttons & 0xF) == MB_OKCANCEL ? confirmAnswer : IDOK; });

    OpenFrame(kFrame);
}

void OptionsFixture::TearDown()
{
    // The page's window goes first, while its object still exists, then the object, then the frame
    // around it, and the host last.
    if (page && page->GetSafeHwnd() != nullptr)
        page->DestroyWindow();
    page.reset();
    CloseFrame();
    StopHost();
}

void OptionsFixture::TypeContract(const std::string& code)
{
    TypeInto(picker->GetEditWnd(), code);
    // Typing opens the list of matches, which would take the next click for itself.
    picker->SendMessage(CB_SHOWDROPDOWN, FALSE);
    Settle();
}

void OptionsFixture::GiveContract(const std::string& code, const Json::Value& options)
{
    // Null options are passed on as an empty object, so the page can look up keys in it.
    page->ChangeStock(Record(code), options.isNull() ? Json::Value(Json::objectValue) : options);
    Settle();
}

void OptionsFixture::TypeQuantity(const std::string& text)
{
    TypeInto(quantity->GetEditWnd(), text);
}

void OptionsFixture::PushStep(const Json::Value& raw)
{
    Json::Value body(Json::objectValue);
    body["RawContent"] = raw;
    host->Normal().Notify(MSG_STEP_DATA, body, 0);
    Settle();
}

void OptionsFixture::SetPasswordRecheck(bool on)
{
    host->Config().SetValue("交易密码复核", "启用", on);
}

// Keeps the order of the log, so back() is the latest line with this code.
std::vector<std::string> OptionsFixture::LogTexts(int code) const
{
    std::vector<std::string> texts;
    for (const Json::Value& entry : LogEntries())
        if (entry["code"].asInt() == code)
            texts.push_back(entry["text1"].asString());
    return texts;
}

std::vector<std::string> OptionsFixture::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const ModalInfo& box : boxes)
        texts.push_back(box.text);
    return texts;
}

} // namespace OptionsTesting
