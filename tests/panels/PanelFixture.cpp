/*
 * Builds the world a panel test runs in, then drives the panel through it. SetUp starts the host,
 * puts a recording engine in front of the real one and opens the frame before MakePanel creates
 * the derived fixture's panel; TearDown goes the other way. The typing helpers reach their boxes
 * through the derived fixture's virtual getters, so one body serves each panel class.
 */
#include "PanelFixture.h"

#include <KVCtrls/OrderCallLog.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/Handle.h>

#include "../support/FrameTemplate.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {

namespace {

// The window the panel lives in, as a tab page or the pop-up frame would hold it.
constexpr Zarn::Platform::DialogTemplate kFrame = TestSupport::FrameTemplate(52950, 240, 220, 9);

} // namespace

void OrderPanelFixture::SetUp()
{
    StartClock();
    ASSERT_NO_FATAL_FAILURE(StartHost());

    // The engine the panel sees writes down what it is asked.
    auto real = TakeService<Zarn::Interface::ZRXEngineI>("ZRXEngine");
    ASSERT_TRUE(real);
    engine = new RecordingEngine(real);
    host->Apis().RegisterService(engine);
    AttachKernel();

    // The answer is read from confirmAnswer when a modal comes up, so a test may change it midway.
    AnswerModals([this](const ModalInfo&) -> std::optional<INT_PTR> { return confirmAnswer; });
    KVCtrls::ClearOrderCalls();

    ASSERT_NO_FATAL_FAILURE(OpenFrame(kFrame));
    ASSERT_TRUE(MakePanel());
    Panel()->ShowWindow(SW_SHOW);
    engine->SetActivePanelWindow(Panel()->GetSafeHwnd());
    Settle();
}

void OrderPanelFixture::TearDown()
{
    // The panel goes before its parent frame, and the engine handle is released before the host
    // stops.
    DropPanel();
    CloseFrame();
    engine = nullptr;
    StopHost();
}

void OrderPanelFixture::PressKeyInLoop(UINT key)
{
    PressKey(key);
    host->Pump().DeliverWaiting(1000);
    ASSERT_FALSE(PumpHitGuard());
    Settle();
}

void OrderPanelFixture::TypeContract(const std::string& code)
{
    TypeInto(PickerEdit(), code);
}

void OrderPanelFixture::GiveContract(const std::string& code, const Json::Value& options)
{
    // Left-out options arrive as a null value and are passed on as an empty object.
    Panel()->ChangeStock(Record(code), options.isNull() ? Json::Value(Json::objectValue) : options);
    Settle();
}

void OrderPanelFixture::TypeQuantity(const std::string& text)
{
    TypeInto(QuantityEdit(), text);
}

void OrderPanelFixture::TypePrice(const std::string& text)
{
    TypeInto(PriceEdit(), text);
}

void OrderPanelFixture::DoubleClickPositionRow(const std::string& exchange, const std::string& code, const char* side,
                                               const char* date, const char* quantity)
{
    // A double-click is a contract switch whose options also carry the flag and the row.
    Json::Value options(Json::objectValue);
    options["ListDblClicked"] = true;
    options["RowData"] = TestSupport::PositionRow(exchange, code, side, date, quantity);
    GiveContract(code, options);
}

std::vector<Json::Value> OrderPanelFixture::InsertCalls() const
{
    return TestSupport::CallsOf("InsertOrderWithConfirmProcess");
}

std::vector<Json::Value> OrderPanelFixture::Orders() const
{
    return TestSupport::InsertedOrders();
}

} // namespace PanelTesting
