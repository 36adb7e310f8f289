#include "OptionsFixture.h"

#include <json/reader.h>

#include <KVCtrls/PasswordDlg.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/Handle.h>

using namespace Zarn::Platform::Testing;
using Zarn::Utility::Handle;

namespace OptionsTesting {

namespace {

// The window the page lives in, as the exercise container or a docked frame would hold it.
constexpr UINT kFrameTemplate = 52951;
constexpr Zarn::Platform::DialogTemplate kFrame{.id = kFrameTemplate,
                                                .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                                .cx = 330,
                                                .cy = 210,
                                                .fontFace = "宋体",
                                                .fontSize = 11,
                                                .items = {}};

POINT Middle(HWND hwnd)
{
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    return {rect.right / 2, rect.bottom / 2};
}

std::string WindowText(HWND hwnd)
{
    char buffer[512] = {};
    ::GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

} // namespace

void OptionsFixture::SetUp()
{
    clock = std::make_unique<ManualClock>(1000);
    Zarn::Platform::RegisterDialogTemplate(&kFrame);

    Zarn::Host::HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath.assign(1, '-');
    options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
    options.clock = [this] { return nowMs; };
    options.trading = true;
    host = std::make_unique<Zarn::Host::Host>(options);
    ASSERT_NE(host->Trading(), nullptr);
    ASSERT_EQ(host->Login("880001", kDemoPassword, nullptr), 0);

    auto real = host->Apis().Find<Zarn::Interface::EntityAccountMgrI>("Zarn.Platform.Service.EntityAccountMgr");
    ASSERT_TRUE(real);
    host->Apis().UnregisterService(real);
    host->Apis().RegisterService(Handle<Zarn::Interface::EntityAccountMgrI>(new RecordingAccounts(real, accounts)));
    SetKernel(host->KernelHandle().GetRaw());
    GetZRXEngineSvc()->GetCurrentAccount(account);

    answerer = std::make_unique<ModalAnswerer>([this](const ModalInfo& info) -> std::optional<INT_PTR> {
        if (info.kind == ModalKind::MessageBox) {
            boxes.push_back(info);
            return (info.buttons & 0xF) == MB_OKCANCEL ? confirmAnswer : IDOK;
        }
        dialogs.push_back(info.templateId);
        if (info.templateId != static_cast<int>(KVCtrls::IDD_KV_PASSWORD))
            return IDCANCEL;
        if (typedPassword.empty() || info.window == nullptr)
            return IDCANCEL;
        ::SetFocus(::GetDlgItem(info.window, KVCtrls::IDC_KV_PASSWORD_EDIT));
        TypeText(typedPassword);
        ::PostMessage(info.window, WM_COMMAND, IDOK, 0);
        return std::nullopt;
    });

    frame = std::make_unique<CZrDlg2>(kFrameTemplate, nullptr);
    ASSERT_TRUE(frame->Create(kFrameTemplate, nullptr));
}

void OptionsFixture::TearDown()
{
    if (page && page->GetSafeHwnd() != nullptr)
        page->DestroyWindow();
    page.reset();
    if (frame && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    frame.reset();
    PumpUntilIdle();
    answerer.reset();
    SetKernel(nullptr);
    host.reset();
    Zarn::Platform::UnregisterDialogTemplate(&kFrame);
    clock.reset();
}

void OptionsFixture::Settle()
{
    for (int round = 0; round < 100; ++round) {
        const std::size_t delivered = host->Normal().Drain(1000) + host->HighPerformance().Drain(1000);
        const std::size_t dispatched = PumpUntilIdle();
        ASSERT_FALSE(PumpHitGuard());
        if (delivered == 0 && dispatched == 0)
            return;
    }
    FAIL() << "the centres and the window never went quiet";
}

HWND OptionsFixture::Control(int id) const
{
    return ::GetDlgItem(page->GetSafeHwnd(), id);
}

std::string OptionsFixture::Text(int id) const
{
    return WindowText(Control(id));
}

bool OptionsFixture::Checked(int id) const
{
    return ::SendMessage(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool OptionsFixture::Enabled(int id) const
{
    return ::IsWindowEnabled(Control(id)) != FALSE;
}

bool OptionsFixture::Visible(int id) const
{
    return ::IsWindowVisible(Control(id)) != FALSE;
}

void OptionsFixture::ClickControl(int id)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    clock->Advance(600); // a person's clicks are apart; two at once make a double-click
    Click(hwnd, Middle(hwnd));
    Settle();
}

void OptionsFixture::Command(int id)
{
    ::SendMessage(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
    Settle();
}

void OptionsFixture::TypeContract(const std::string& code)
{
    const HWND edit = picker->GetEditWnd();
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit, "");
    clock->Advance(600);
    Click(edit, Middle(edit));
    PumpUntilIdle(); // the click gives the box the focus the keys go to
    TypeText(code);
    Settle();
    // Typing opens the list of matches, which would take the next click for itself.
    picker->SendMessage(CB_SHOWDROPDOWN, FALSE);
    Settle();
}

Zarn::STKPTR OptionsFixture::Record(const std::string& code) const
{
    Zarn::STKPTR record;
    Handle<Zarn::Interface::ZRXContractI> contracts = GetZRXContractSvc();
    Json::Value contract;
    Json::Value info;
    contracts->FindContract(contract, account, code);
    contracts->GetContractInfo(info, contract);
    contracts->GetStockPtr(record, account, info);
    return record;
}

void OptionsFixture::GiveContract(const std::string& code, const Json::Value& options)
{
    page->ChangeStock(Record(code), options.isNull() ? Json::Value(Json::objectValue) : options);
    Settle();
}

void OptionsFixture::TypeQuantity(const std::string& text)
{
    const HWND edit = quantity->GetEditWnd();
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit, "");
    clock->Advance(600);
    Click(edit, Middle(edit));
    PumpUntilIdle();
    TypeText(text);
    Settle();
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

std::vector<Json::Value> OptionsFixture::LogEntries() const
{
    std::vector<Json::Value> entries;
    Json::CharReaderBuilder builder;
    for (const std::string& line : host->Log().Lines()) {
        Json::Value entry;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(line.data(), line.data() + line.size(), &entry, &errors) && entry["op"] == "WriteLog")
            entries.push_back(entry);
    }
    return entries;
}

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
