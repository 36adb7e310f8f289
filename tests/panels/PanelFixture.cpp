#include "PanelFixture.h"

#include <KVCtrls/OrderCallLog.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/Handle.h>

using namespace Zarn::Platform::Testing;
using Zarn::Utility::Handle;

namespace PanelTesting {

namespace {

// The window the panel lives in, as a tab page or the pop-up frame would hold it.
constexpr UINT kFrameTemplate = 52950;
constexpr Zarn::Platform::DialogTemplate kFrame{.id = kFrameTemplate,
                                                .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                                .cx = 240,
                                                .cy = 220,
                                                .fontFace = "宋体",
                                                .fontSize = 9,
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

void OrderPanelFixture::SetUp()
{
    clock = std::make_unique<ManualClock>(1000);
    Zarn::Platform::RegisterDialogTemplate(&kFrame);

    Zarn::Host::HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = "-";
    options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
    options.clock = [this] { return nowMs; };
    options.trading = true;
    host = std::make_unique<Zarn::Host::Host>(options);
    ASSERT_NE(host->Trading(), nullptr);
    ASSERT_EQ(host->Login("880001", "888888", nullptr), 0);

    // The engine the panel sees writes down what it is asked.
    auto real = host->Apis().Find<Zarn::Interface::ZRXEngineI>("Zarn.Platform.Service.ZRXEngine");
    ASSERT_TRUE(real);
    engine = new RecordingEngine(real);
    host->Apis().UnregisterService(real);
    host->Apis().RegisterService(engine);
    SetKernel(host->KernelHandle().GetRaw());
    engine->GetCurrentAccount(account);

    answerer = std::make_unique<ModalAnswerer>([this](const ModalInfo& info) -> std::optional<INT_PTR> {
        if (info.kind == ModalKind::MessageBox) {
            boxes.push_back(info);
            return IDOK;
        }
        return confirmAnswer;
    });
    KVCtrls::ClearOrderCalls();

    frame = std::make_unique<CZrDlg2>(kFrameTemplate, nullptr);
    ASSERT_TRUE(frame->Create(kFrameTemplate, nullptr));
    ASSERT_TRUE(MakePanel());
    Panel()->ShowWindow(SW_SHOW);
    engine->SetActivePanelWindow(Panel()->GetSafeHwnd());
    Settle();
}

void OrderPanelFixture::TearDown()
{
    DropPanel();
    if (frame && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    frame.reset();
    PumpUntilIdle();
    answerer.reset();
    SetKernel(nullptr);
    engine = nullptr;
    host.reset();
    Zarn::Platform::UnregisterDialogTemplate(&kFrame);
    clock.reset();
}

void OrderPanelFixture::Settle()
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

HWND OrderPanelFixture::Control(int id) const
{
    return ::GetDlgItem(Panel()->GetSafeHwnd(), id);
}

void OrderPanelFixture::ClickControl(int id)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    clock->Advance(600); // a person's clicks are apart; two at once make a double-click
    Click(hwnd, Middle(hwnd));
    Settle();
}

void OrderPanelFixture::DoubleClickControl(int id)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    clock->Advance(600);
    DoubleClick(hwnd, Middle(hwnd));
    Settle();
}

void OrderPanelFixture::PressKeyInLoop(UINT key)
{
    PressKey(key);
    MSG msg{};
    for (int guard = 0; guard < 1000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    Settle();
}

CRect OrderPanelFixture::PanelRect(HWND hwnd) const
{
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(Panel()->GetSafeHwnd(), &corners[0]);
    ::ScreenToClient(Panel()->GetSafeHwnd(), &corners[1]);
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

bool OrderPanelFixture::Checked(int id) const
{
    return ::SendMessage(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool OrderPanelFixture::Visible(int id) const
{
    return ::IsWindowVisible(Control(id)) != FALSE;
}

std::string OrderPanelFixture::Text(int id) const
{
    return WindowText(Control(id));
}

void OrderPanelFixture::TypeContract(const std::string& code)
{
    const HWND edit = PickerEdit();
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit, "");
    clock->Advance(600);
    Click(edit, Middle(edit));
    PumpUntilIdle(); // the click gives the box the focus the keys go to
    TypeText(code);
    Settle();
}

Zarn::STKPTR OrderPanelFixture::Record(const std::string& code) const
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

void OrderPanelFixture::GiveContract(const std::string& code, const Json::Value& options)
{
    Panel()->ChangeStock(Record(code), options.isNull() ? Json::Value(Json::objectValue) : options);
    Settle();
}

void OrderPanelFixture::TypeQuantity(const std::string& text)
{
    TypeInto(QuantityEdit(), text);
}

void OrderPanelFixture::TypeInto(HWND edit, const std::string& text)
{
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit, "");
    clock->Advance(600);
    Click(edit, Middle(edit));
    PumpUntilIdle(); // the click gives the box the focus the keys go to
    TypeText(text);
    Settle();
}

void OrderPanelFixture::TypePrice(const std::string& text)
{
    TypeInto(PriceEdit(), text);
}

void OrderPanelFixture::PushQuote(const std::string& exchange, const std::string& code, double bid, double ask, double last)
{
    auto level = [](double price) {
        Json::Value side(Json::arrayValue);
        Json::Value entry(Json::arrayValue);
        entry.append(price);
        entry.append(50);
        side.append(entry);
        return side;
    };
    Json::Value quote(Json::objectValue);
    quote["LastPrice"] = last;
    quote["Bids"] = level(bid);
    quote["Asks"] = level(ask);
    ASSERT_TRUE(host->Trading()->PushQuote(exchange, code, quote));
    Settle();
}

void OrderPanelFixture::OpenPosition(const std::string& exchange, const std::string& code, char direction, int volume,
                                double price)
{
    Json::Value order(Json::objectValue);
    order["54"] = exchange;
    order["63"] = code;
    order["112"] = std::string(1, direction);
    order["117"] = "0";
    order["40"] = "0";
    order["129"] = std::to_string(price);
    order["130"] = std::to_string(volume);
    order["119"] = "1";
    order["41"] = "3";
    order["42"] = "1";
    Json::Value reply;
    ASSERT_GE(engine->InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
    Settle();
}

void OrderPanelFixture::DoubleClickPositionRow(const std::string& exchange, const std::string& code, const char* side,
                                               const char* date, const char* quantity)
{
    Json::Value row(Json::objectValue);
    row["54"] = exchange;
    row["63"] = code;
    row["112"] = side;
    row["742"] = date;
    row["119"] = "1";
    row["137"] = quantity;
    Json::Value options(Json::objectValue);
    options["ListDblClicked"] = true;
    options["RowData"] = row;
    GiveContract(code, options);
}

std::vector<Json::Value> OrderPanelFixture::InsertCalls() const
{
    std::vector<Json::Value> calls;
    for (const Json::Value& call : KVCtrls::OrderCalls())
        if (call["Call"].asString() == "InsertOrderWithConfirmProcess")
            calls.push_back(call);
    return calls;
}

std::vector<Json::Value> OrderPanelFixture::Orders() const
{
    std::vector<Json::Value> orders;
    for (const Json::Value& call : InsertCalls())
        orders.push_back(call["Request"]);
    return orders;
}

void OrderPanelFixture::SetFuturesSetting(const std::string& key, const Json::Value& value)
{
    Json::Value section;
    host->Config().GetSection("产品参数", section, 0);
    if (!section.isObject())
        section = Json::Value(Json::objectValue);
    section["期货"][key] = value;
    host->Config().SetSection("产品参数", section);
}

} // namespace PanelTesting
