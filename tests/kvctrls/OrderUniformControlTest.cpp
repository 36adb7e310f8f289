// The order control as the panels use it: confirmation answered through the automation hook,
// what reaches the engine, the result conventions, and the record of every call.
#include <KVCtrls/ConfirmDlg.h>
#include <KVCtrls/OrderCallLog.h>
#include <KVCtrls/OrderUniformControl.h>

#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "../support/Json.h"
#include "FakeHost.h"

namespace {

using namespace Zarn::Platform::Testing;

using TestSupport::ParseJson;

// Tests parse this text afresh for each insert, so no call works on a value an earlier one
// changed. The confirmation texts further down show how some keys read: "112" of "0" is a buy,
// "117" of "0" opens, "130" is the number of lots and "129" the price.
const char* kOrder = R"({"54": "CFFEX", "63": "IF2312", "117": "0", "112": "0", "40": "0", "129": "3520.2",
                         "130": "1", "119": "1", "245": "0.2", "41": "3", "42": "1"})";
// The one holding that close, reverse and lock requests refer to; their items repeat its "54",
// "63" and "119" values. Its "112" of "0" marks it as long, which is why the reversal test expects
// a closing order with "112" of "1".
const char* kPositions = R"([
    {"54": "CFFEX", "63": "IF2312", "112": "0", "119": "1", "135": "2", "137": "2", "742": "1"}
])";

// Gives each test a fake host with one long position, a control on the fake account, and empty
// call and dialog records. A test chooses the dialog answers first, then calls the control, then
// compares its result with what the engine, the call log and the modal records hold.
class OrderControl : public ::testing::Test {
protected:
    OrderControl() : control(FakeHost::Account())
    {
        host.engine->positions = ParseJson(kPositions);
        // The call log and the modal records are reached through free functions and outlive a
        // fixture, so they are emptied here; otherwise the exact counts below would include calls
        // from earlier tests.
        KVCtrls::ClearOrderCalls();
        ClearModalRecords();
    }

    // Answers the confirmation with `confirm` and every message box with OK.
    void Answer(INT_PTR confirm)
    {
        // The answer is captured by value because the answerer stays installed after this method
        // returns. Calling Answer again replaces it.
        SetModalAnswerer([confirm](const ModalInfo& m) -> std::optional<INT_PTR> {
            // Message boxes are matched first, so an error box after a refusal gets OK even when
            // the confirmation is to be cancelled.
            if (m.kind == ModalKind::MessageBox)
                return IDOK;
            // Both branches need a common type, hence the explicit optional around the answer. Any
            // other dialog gets no answer from here.
            return m.templateId == static_cast<int>(KVCtrls::IDD_KV_CONFIRM) ? std::optional<INT_PTR>(confirm)
                                                                             : std::nullopt;
        });
    }

    // Counts confirmation dialogs since the last ClearModalRecords by adding each comparison as 0
    // or 1. Error boxes are in the same records but have a different template, so they don't
    // count.
    int Confirmations() const
    {
        int n = 0;
        for (const ModalRecord& r : ModalRecords())
            n += r.info.templateId == static_cast<int>(KVCtrls::IDD_KV_CONFIRM);
        return n;
    }

    // The answerer is global too, and one test installs a lambda that refers to its own locals, so
    // it must not outlast the test.
    ~OrderControl() override { ClearModalAnswerer(); }

    // Declared before the control, so the host exists when the control is constructed and is
    // destroyed after it.
    FakeHost::Host host;
    COrderUniformControl control;
};

TEST_F(OrderControl, ConfirmedOrderGoesToTheEngineCancelledOneDoesNot)
{
    Answer(IDCANCEL);
    // A declined confirmation returns 1, distinct from 0 for an accepted order and -1 for one the
    // engine refuses.
    EXPECT_EQ(control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false), 1);
    EXPECT_TRUE(host.engine->calls.empty());

    Answer(IDOK);
    EXPECT_EQ(control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false), 0);
    ASSERT_EQ(host.engine->calls.size(), 1u);
    EXPECT_EQ(host.engine->calls[0]["Op"], "InsertOrder");
    // The request must arrive exactly as the panel passed it, with no field added or dropped.
    EXPECT_EQ(host.engine->calls[0]["Request"], ParseJson(kOrder));
    EXPECT_EQ(host.engine->calls[0]["Account"], FakeHost::Account());
    EXPECT_EQ(Confirmations(), 2);

    // Both calls are recorded with what the panel passed and what came of it.
    std::vector<Json::Value> calls = KVCtrls::OrderCalls();
    // Two records against one engine call: a declined order is logged as well.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["Call"], "InsertOrderWithConfirmProcess");
    EXPECT_EQ(calls[0]["Confirmed"], false);
    EXPECT_EQ(calls[0]["Result"], 1);
    EXPECT_EQ(calls[1]["Confirmed"], true);
    EXPECT_EQ(calls[1]["Flags"], 0x10111);
    // "Args" holds the plain arguments, here the 1 and the false; the flags are recorded under
    // their own key.
    EXPECT_EQ(calls[1]["Args"], ParseJson("[1, false]"));
    EXPECT_EQ(calls[1]["Result"], 0);
    // The host hears the same records for its transcript.
    ASSERT_EQ(host.engine->reported.size(), 2u);
    EXPECT_EQ(host.engine->reported[1], calls[1]);
}

// Covers two separate ways to skip the question. The first call's flags, 0x10011, lack the 0x100
// bit that 0x10111 carries; the second call has that bit, but the user's setting overrides it.
TEST_F(OrderControl, NoConfirmationWithoutTheFlagOrWithTheNoConfirmSetting)
{
    Answer(IDCANCEL); // would cancel, were it asked
    EXPECT_EQ(control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10011, true), 0);
    host.config->sections["期货下单设置"]["下单无需确认"] = true;
    // The control was built before the setting was written, so it has to be told to read it again.
    control.OnUserCfgChanged();
    EXPECT_TRUE(control.m_bNoConfirm);
    EXPECT_EQ(control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false), 0);
    EXPECT_EQ(Confirmations(), 0);
    EXPECT_EQ(host.engine->calls.size(), 2u);
}

// Insert, reverse and lock return 0 when taken, 1 when declined and -1 when refused. Modify gives
// 1 for success and 0 otherwise, as does close, whose result is a bool, so a refusal there looks
// the same as a declined question. Cancel gives 1 when done, 0 when declined and 4 when refused.
TEST_F(OrderControl, ResultConventions)
{
    const Json::Value items = ParseJson(R"([{"54": "CFFEX", "63": "IF2312", "119": "1"}])");
    const Json::Value options = ParseJson(R"({"40": "1"})");
    host.engine->orders = ParseJson(R"([{"54": "CFFEX", "63": "IF2312", "65": "A1", "112": "0", "117": "0",
                                      "129": "3500.0", "130": "1", "119": "1"}])");
    struct Case {
        const char* name;
        INT_PTR answer;
        int verdict;
        int expect;
    } cases[] = {
        {"insert", IDOK, 0, 0},   {"insert", IDCANCEL, 0, 1},  {"insert", IDOK, -1, -1},
        {"close", IDOK, 0, 1},    {"close", IDCANCEL, 0, 0},   {"close", IDOK, -1, 0},
        {"reverse", IDOK, 0, 0},  {"reverse", IDCANCEL, 0, 1}, {"reverse", IDOK, -1, -1},
        {"lock", IDOK, 0, 0},     {"lock", IDCANCEL, 0, 1},    {"modify", IDOK, 0, 1},
        {"modify", IDCANCEL, 0, 0}, {"modify", IDOK, -1, 0},   {"cancel", IDOK, 0, 1},
        {"cancel", IDOK, -1, 4},  {"cancel", IDCANCEL, 0, 0},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        // This verdict holds for every request of the case, unlike the verdicts list used further
        // down, which is used up request by request.
        host.engine->verdict = c.verdict;
        const std::string name = c.name;
        // No row expects -99, so a result that was never assigned could not match by chance.
        int got = -99;
        if (name == "insert")
            got = control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false);
        else if (name == "close")
            got = control.ClosePositionByAvaliableWithConform(items, options, 2, nullptr, 0x10111) ? 1 : 0;
        else if (name == "reverse")
            got = control.ReversePositionWithConformProcess(items, options, 2, nullptr, 0x10111);
        else if (name == "lock")
            got = control.LockPositionWithConformProcess(items, options, 2, nullptr, 0x10111);
        else if (name == "modify")
            got = control.ModifyOrderWithConformProcess("是否修改价格为 3520.0，撤单后重新委托？",
                                                        ParseJson(R"([{"65": "A1"}])"), ParseJson(R"({"129": "3520.0"})"),
                                                        ParseJson(R"({"ApplyToEveryOrder": true})"), nullptr, 1, 0x10111);
        else
            got = control.CancelOrderByFilterWithConformProcess(host.engine->orders, nullptr, 0x10111);
        // Operation names repeat across rows, so the answer and verdict are printed to identify
        // the failing one.
        EXPECT_EQ(got, c.expect) << c.name << " answer " << c.answer << " verdict " << c.verdict;
    }
}

// Cancel-all takes no flags: it always asks, listing what it will withdraw, unless the account
// says cancellations need no confirmation; a cancel by filter asks only when its flags say so.
TEST_F(OrderControl, CancelAllAsksUnlessTheAccountSaysNotAndANoCancelsNothing)
{
    host.engine->orders = ParseJson(R"([
        {"54": "CFFEX", "63": "IF2312", "65": "A1", "112": "0", "117": "0", "129": "3500.0", "130": "1", "119": "1"},
        {"54": "CFFEX", "63": "IF2312", "65": "A2", "112": "1", "117": "0", "129": "3530.0", "130": "2", "119": "1"}
    ])");
    // Both orders above match on these three fields although one buys and the other sells.
    const Json::Value filter = ParseJson(R"({"54": "CFFEX", "63": "IF2312", "119": "1"})");
    struct Case {
        bool noConfirmation; // the account's "撤单无需确认"
        INT_PTR answer;
        int confirmations;
        // Engine calls expected, one per withdrawn order: 2 when the cancellation goes ahead, 0
        // when it is declined.
        std::size_t withdrawn;
    } cases[] = {{false, IDOK, 1, 2}, {false, IDCANCEL, 1, 0}, {true, IDCANCEL, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.noConfirmation) + " " + std::to_string(c.answer));
        // Dialogs, engine calls and logged calls accumulate, so all three are reset for each row
        // to keep its counts exact.
        ClearModalRecords();
        host.engine->calls.clear();
        KVCtrls::ClearOrderCalls();
        host.config->accountFlags["撤单无需确认"] = c.noConfirmation;
        std::string question;
        // The dialog's text is read while its window still exists; once the call returns only the
        // modal record is left. In the last row this never runs, so its IDCANCEL has no effect and
        // both orders are withdrawn.
        SetModalAnswerer([&](const ModalInfo& m) -> std::optional<INT_PTR> {
            char text[512] = {};
            ::GetWindowText(::GetDlgItem(m.window, KVCtrls::IDC_KV_CONFIRM_TEXT), text, sizeof text);
            question = text;
            return c.answer;
        });
        control.CancelAllOrderByStockWithConformProcess(filter, nullptr);
        EXPECT_EQ(Confirmations(), c.confirmations);
        EXPECT_EQ(host.engine->calls.size(), c.withdrawn);
        const std::vector<Json::Value> calls = KVCtrls::OrderCalls();
        // One record per call on the control, however many orders it withdraws.
        ASSERT_EQ(calls.size(), 1u);
        // The key is present only if the question was asked, so a reader can tell "not asked" from
        // "declined".
        EXPECT_EQ(calls[0].isMember("Confirmed"), c.confirmations == 1);
        if (c.confirmations == 1) {
            EXPECT_EQ(ModalRecords().front().info.title, "撤单确认");
            EXPECT_EQ(question, "确认撤销以下委托？\n撤单 IF2312 买入 开仓 1手 @3500.0\n撤单 IF2312 卖出 开仓 2手 @3530.0");
        }
    }

    // Switched back so that the missing question below is due to the flags alone.
    host.config->accountFlags["撤单无需确认"] = false;
    ClearModalRecords();
    Answer(IDCANCEL);
    EXPECT_EQ(control.CancelOrderByFilterWithConformProcess(host.engine->orders, nullptr, 0x10011), 1);
    EXPECT_EQ(Confirmations(), 0);
}

TEST_F(OrderControl, RefusalIsShownWithTheEnginesReason)
{
    Answer(IDOK);
    host.engine->verdict = -1;
    control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false);
    std::vector<ModalRecord> records = ModalRecords();
    ASSERT_FALSE(records.empty());
    // The confirmation is recorded first, so the refusal box has to be the last entry.
    EXPECT_EQ(records.back().info.kind, ModalKind::MessageBox);
    EXPECT_EQ(records.back().info.title, "错误");
    EXPECT_EQ(records.back().info.text, "资金不足");
}

TEST_F(OrderControl, ReverseOpensOnlyWhenTheCloseWasTaken)
{
    Answer(IDOK);
    const Json::Value items = ParseJson(R"([{"54": "CFFEX", "63": "IF2312", "119": "1"}])");
    // Refuses just the next request; later ones fall back to the default verdict, which accepts.
    host.engine->verdicts = {-1};
    EXPECT_EQ(control.ReversePositionWithConformProcess(items, ParseJson(R"({"40": "1"})"), 2, nullptr, 0x10111), -1);
    // A refused close must end the reversal here: opening anyway would leave the old long and a
    // new short side by side.
    ASSERT_EQ(host.engine->calls.size(), 1u);
    EXPECT_EQ(host.engine->calls[0]["Request"]["117"], "1");

    // The single refusal has been consumed, so both the close and the opening order are now
    // accepted.
    host.engine->calls.clear();
    EXPECT_EQ(control.ReversePositionWithConformProcess(items, ParseJson(R"({"40": "1"})"), 2, nullptr, 0x10111), 0);
    ASSERT_EQ(host.engine->calls.size(), 2u);
    EXPECT_EQ(host.engine->calls[0]["Request"]["112"], "1"); // sell the long
    EXPECT_EQ(host.engine->calls[0]["Request"]["117"], "1");
    EXPECT_EQ(host.engine->calls[1]["Request"]["112"], "1"); // and open short
    EXPECT_EQ(host.engine->calls[1]["Request"]["117"], "0");
    EXPECT_EQ(host.engine->calls[1]["Request"]["130"], "2");
}

TEST_F(OrderControl, ModifyWithdrawsThenEntersTheNewPrice)
{
    Answer(IDOK);
    host.engine->orders = ParseJson(R"([{"54": "CFFEX", "63": "IF2312", "65": "A1", "112": "0", "117": "0",
                                      "40": "2", "129": "3500.0", "130": "3", "119": "1"}])");
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改价", ParseJson(R"([{"65": "A1"}])"), ParseJson(R"({"129": "3520.0"})"),
                                                    ParseJson(R"({"ApplyToEveryOrder": true})"), nullptr, 1, 0x10111),
              1);
    ASSERT_EQ(host.engine->calls.size(), 2u);
    EXPECT_EQ(host.engine->calls[0]["Op"], "CancelOrder");
    EXPECT_EQ(host.engine->calls[0]["Request"]["65"], "A1");
    EXPECT_EQ(host.engine->calls[1]["Op"], "InsertOrder");
    EXPECT_EQ(host.engine->calls[1]["Request"]["129"], "3520.0");
    // Quantity isn't among the new fields, so it is carried over from the working order.
    EXPECT_EQ(host.engine->calls[1]["Request"]["130"], "3");
    // The working order's price type "2" (limit) is no price mode: the new price is taken as given.
    EXPECT_EQ(host.engine->calls[1]["Request"]["40"], "0");
    // "65" identifies the withdrawn order, so it must not be copied into its replacement.
    EXPECT_FALSE(host.engine->calls[1]["Request"].isMember("65"));

    // Of a partly traded order only what still works is entered again.
    host.engine->orders = ParseJson(R"([{"54": "CFFEX", "63": "IF2312", "65": "A1", "112": "0", "117": "0",
                                      "40": "2", "129": "3500.0", "130": "5", "113": "2", "119": "1"}])");
    host.engine->calls.clear();
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改价", ParseJson(R"([{"65": "A1"}])"), ParseJson(R"({"129": "3520.0"})"),
                                                    Json::Value(), nullptr, 1, 0x10111),
              1);
    ASSERT_EQ(host.engine->calls.size(), 2u);
    // 5 ordered less 2 traded ("113") leaves 3; entering 5 again would trade 2 lots too many.
    EXPECT_EQ(host.engine->calls[1]["Request"]["130"], "3");

    // New fields that name a price mode keep it.
    host.engine->calls.clear();
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改价", ParseJson(R"([{"65": "A1"}])"), ParseJson(R"({"40": "5"})"),
                                                    Json::Value(), nullptr, 1, 0x10111),
              1);
    ASSERT_EQ(host.engine->calls.size(), 2u);
    // A "40" given in the new fields is passed on, while the "2" taken from the working order was
    // replaced with "0" above.
    EXPECT_EQ(host.engine->calls[1]["Request"]["40"], "5");

    // A withdrawal the engine refuses keeps the new order back.
    host.engine->calls.clear();
    host.engine->verdicts = {-1};
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改价", ParseJson(R"([{"65": "A1"}])"), ParseJson(R"({"129": "3520.0"})"),
                                                    Json::Value(), nullptr, 1, 0x10111),
              0);
    // The one call is the refused withdrawal. Sending the new order as well could leave both
    // working at once.
    EXPECT_EQ(host.engine->calls.size(), 1u);
}

TEST_F(OrderControl, StepRepliesPassOnlyForRequestsItSent)
{
    Answer(IDOK);
    control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10111, false);
    // The fake engine's counter already points at the next request, so the insert just sent has
    // the number one below it.
    const std::string sent = std::to_string(host.engine->nextRequest - 1);
    auto step = [](const std::string& number) {
        // Builds a reply with the request number as a string under "5", inside the "RawContent"
        // array the filter looks through.
        return ParseJson(R"({"RawContent": [{"3": "1001", "1": "0", "5": ")" + number + R"("}]})");
    };
    EXPECT_TRUE(control.StepFuncIdFilter(58007160, step(sent)));
    EXPECT_FALSE(control.StepFuncIdFilter(58007160, step("999")));
    // A reply of this kind without "RawContent" has no number to match and is turned away.
    EXPECT_FALSE(control.StepFuncIdFilter(58007160, ParseJson(R"({"NoRaw": 1})")));
    EXPECT_TRUE(control.StepFuncIdFilter(58007072, Json::Value())); // other messages always pass
    // Answered once, the number is forgotten; a second reply is harmless.
    EXPECT_TRUE(control.OnStepDataReturn(nullptr, step(sent)["RawContent"][0], Json::Value()));
    // The same reply that passed above is now rejected, because handling it removed the number.
    EXPECT_FALSE(control.StepFuncIdFilter(58007160, step(sent)));
    EXPECT_TRUE(control.OnStepDataReturn(nullptr, step(sent)["RawContent"][0], Json::Value()));
}

TEST_F(OrderControl, WithoutAnEngineNothingIsSentAndTheUserIsTold)
{
    Answer(IDOK);
    // Removed after the control was constructed, so the loss has to be noticed at the time of the
    // call.
    host.Remove("ZRXEngine");
    // The flags ask for no confirmation, so the recorded dialog can only be the error box. The
    // result is -1, as for a refusal by the engine.
    EXPECT_EQ(control.InsertOrderWithConfirmProcess(ParseJson(kOrder), nullptr, 1, 0x10011, false), -1);
    EXPECT_FALSE(control.IsTradeConnected(nullptr));
    ASSERT_FALSE(ModalRecords().empty());
    EXPECT_EQ(ModalRecords().back().info.title, "错误");
}

} // namespace
