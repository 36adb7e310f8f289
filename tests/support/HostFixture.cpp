#include "HostFixture.h"

#include <cstdlib>

#include <json/reader.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/ZRXContractI.h>

using namespace Zarn::Platform::Testing;

namespace TestSupport {

void HostFixture::StartHost(bool windows)
{
    Zarn::Host::HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath.assign(1, '-');
    options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
    // Reads `nowMs` at each call, so a test that changes the field moves the host's time.
    options.clock = [this] { return nowMs; };
    options.trading = true;
    options.windows = windows;
    host = std::make_unique<Zarn::Host::Host>(options);
    ASSERT_NE(host->Trading(), nullptr);
    ASSERT_EQ(host->Login(kDemoTrader, kDemoPassword, nullptr), 0);
}

void HostFixture::AttachKernel()
{
    // Must come before the next line: the engine service is looked up through this kernel. Record
    // and the order helpers then use the `account` filled here.
    SetKernel(host->KernelHandle().GetRaw());
    GetZRXEngineSvc()->GetCurrentAccount(account);
}

// Order matters: queued window messages run while the answerer, services and host still exist, and
// the kernel is detached before the host it belongs to is destroyed.
void HostFixture::StopHost()
{
    PumpUntilIdle();
    answerer.reset();
    SetKernel(nullptr);
    host.reset();
    clock.reset();
}

void HostFixture::AnswerModals(DialogAnswer dialog, std::function<INT_PTR(const ModalInfo&)> box)
{
    answerer = std::make_unique<ModalAnswerer>(
        [this, dialog = std::move(dialog), box = std::move(box)](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind == ModalKind::MessageBox) {
                boxes.push_back(info);
                // `boxAnswer` is read when the box appears, so a test may change it between two
                // boxes.
                return box ? box(info) : boxAnswer;
            }
            return dialog(info);
        });
}

void HostFixture::Settle()
{
    // Delivering a message can post window messages, and handling those can publish again, so one
    // pass is not enough. If round one delivers 3 and dispatches 2, round two must count 0 and 0
    // before this returns. The limit of 100 turns an endless exchange into a test failure.
    for (int round = 0; round < 100; ++round) {
        const std::size_t delivered = host->Normal().Drain(1000) + host->HighPerformance().Drain(1000);
        const std::size_t dispatched = PumpUntilIdle();
        ASSERT_FALSE(PumpHitGuard());
        if (delivered == 0 && dispatched == 0)
            return;
    }
    FAIL() << "the centres and the window never went quiet";
}

void HostFixture::RemoveService(const std::string& name)
{
    auto service =
        host->Apis().Find<Zarn::Interface::ServiceInterfaceI>(std::string(Zarn::Interface::kServicePrefix) + name);
    ASSERT_TRUE(service) << name;
    host->Apis().UnregisterService(service);
    // Without this, a handle cached by an earlier lookup would still reach the service just
    // unregistered.
    ReleaseServiceCaches();
}

void HostFixture::WithoutService(const std::string& name, const std::function<void()>& step)
{
    auto service =
        host->Apis().Find<Zarn::Interface::ServiceInterfaceI>(std::string(Zarn::Interface::kServicePrefix) + name);
    ASSERT_TRUE(service) << name;
    // The local handle keeps the service so that the same instance can be registered again below.
    // A failed ASSERT inside `step` leaves only `step`, so the restoring lines still run.
    host->Apis().UnregisterService(service);
    ReleaseServiceCaches();
    step();
    host->Apis().RegisterService(service);
    ReleaseServiceCaches();
}

void HostFixture::PushQuote(const std::string& exchange, const std::string& code, double bid, double ask, double last)
{
    ASSERT_TRUE(TestSupport::PushQuote(*host, exchange, code, bid, ask, last));
    Settle();
}

Zarn::STKPTR HostFixture::Record(const std::string& code) const
{
    // Kept once looked up: a test that takes the catalogue away from the add-in still knows its
    // contracts, as the host's quote window does.
    auto known = m_records.find(code);
    if (known != m_records.end())
        return known->second;
    const Zarn::STKPTR record = ContractRecord(*GetZRXContractSvc().GetRaw(), account, code);
    m_records.emplace(code, record);
    return record;
}

std::vector<Json::Value> HostFixture::LogEntries(const std::string& op) const
{
    std::vector<Json::Value> entries;
    Json::CharReaderBuilder builder;
    for (const std::string& line : host->Log().Lines()) {
        Json::Value entry;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // Lines that are not JSON are skipped; the parse result is tested first, so `entry` is
        // only indexed after a successful parse.
        if (reader->parse(line.data(), line.data() + line.size(), &entry, &errors) && entry["op"] == op)
            entries.push_back(entry);
    }
    return entries;
}

std::string HostFixture::KeyText(const std::string& code) const
{
    const Zarn::STKPTR record = Record(code);
    std::string text("(");
    text.append(std::to_string(record.MarketID)).append(",").append(record.ZRCode).append(")");
    return text;
}

std::string HostFixture::SnapshotPath(const char* variable, const std::string& name) const
{
    const char* wanted = std::getenv(variable);
    return wanted != nullptr ? std::string(wanted) : dir.Path(name);
}

Zarn::Interface::OrderGatewayI& HostFixture::OrderEngine() const
{
    // The cast is to a reference, so an engine without the order interface throws std::bad_cast
    // instead of giving null.
    return dynamic_cast<Zarn::Interface::OrderGatewayI&>(*GetZRXEngineSvc().GetRaw());
}

Json::Value HostFixture::SendOrder(const Json::Value& order)
{
    Json::Value reply;
    // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. A negative
    // result counts as a refusal.
    EXPECT_GE(OrderEngine().InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
    Settle();
    return reply;
}

void HostFixture::OpenPosition(const std::string& exchange, const std::string& code, char direction, int volume,
                               double price)
{
    Json::Value reply;
    // std::to_string writes six decimals, so a price of 3500.5 is sent as "3500.500000".
    const Json::Value order = LimitOrder(exchange, code, std::string(1, direction), std::to_string(price), volume);
    ASSERT_GE(OrderEngine().InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
    Settle();
}

void HostFixture::SetFuturesSetting(const std::string& key, const Json::Value& value)
{
    Json::Value section;
    // The whole section is read, changed in one key and written back, which keeps the other
    // settings in it.
    host->Config().GetSection("产品参数", section, 0);
    if (!section.isObject())
        section = Json::Value(Json::objectValue);
    section["期货"][key] = value;
    host->Config().SetSection("产品参数", section);
}

HWND WindowFixture::Control(int id) const
{
    return ::GetDlgItem(DialogWindow(), id);
}

std::string WindowFixture::Text(int id) const
{
    return WindowText(Control(id));
}

bool WindowFixture::Checked(int id) const
{
    // A three-state button in its indeterminate state counts as not checked.
    return ::SendMessage(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool WindowFixture::Enabled(int id) const
{
    return ::IsWindowEnabled(Control(id)) != FALSE;
}

bool WindowFixture::Visible(int id) const
{
    return ::IsWindowVisible(Control(id)) != FALSE;
}

void WindowFixture::ClickControl(int id)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    clock->Advance(600); // two clicks at once make a double-click
    Click(hwnd, Middle(hwnd));
    Settle();
}

void WindowFixture::DoubleClickControl(int id)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    // Time moves on first so that the opening press does not pair with an earlier click.
    clock->Advance(600);
    DoubleClick(hwnd, Middle(hwnd));
    Settle();
}

void WindowFixture::PickItem(int id, int index)
{
    const HWND hwnd = Control(id);
    ASSERT_NE(hwnd, nullptr) << id;
    clock->Advance(600);
    EXPECT_EQ(Pick(hwnd, index), PickResult::Picked) << id << ": item " << index;
    Settle();
}

void WindowFixture::TypeInto(HWND edit, const std::string& text)
{
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit, "");
    clock->Advance(600);
    Click(edit, Middle(edit));
    PumpUntilIdle(); // the click gives the box the focus the keys go to
    TypeText(text);
    Settle();
}

CRect WindowFixture::RectInDialog(HWND hwnd) const
{
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    // With the client area's origin at screen (100,50), a control at (110,70)-(190,94) gives
    // (10,20)-(90,44).
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(DialogWindow(), &corners[0]);
    ::ScreenToClient(DialogWindow(), &corners[1]);
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void WindowFixture::OpenFrame(const Zarn::Platform::DialogTemplate& frameTemplate)
{
    // Only the address is kept, so the template must outlive the frame until CloseFrame. It is
    // registered before Create, which finds it by its id.
    m_frameTemplate = &frameTemplate;
    Zarn::Platform::RegisterDialogTemplate(m_frameTemplate);
    frame = std::make_unique<CZrDlg2>(frameTemplate.id, nullptr);
    ASSERT_TRUE(frame->Create(frameTemplate.id, nullptr));
}

// Also cleans up after an OpenFrame that failed halfway, and a second call finds nothing left to
// do.
void WindowFixture::CloseFrame()
{
    if (frame && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    frame.reset();
    if (m_frameTemplate != nullptr)
        Zarn::Platform::UnregisterDialogTemplate(m_frameTemplate);
    m_frameTemplate = nullptr;
}

void WindowFixture::ExpectShown(std::span<const ControlShown> controls) const
{
    for (const ControlShown& c : controls) {
        SCOPED_TRACE(c.id);
        // A missing control would otherwise read as hidden and satisfy an entry that expects
        // `visible` to be false.
        ASSERT_NE(Control(c.id), nullptr);
        EXPECT_EQ(Visible(c.id), c.visible);
    }
}

} // namespace TestSupport
