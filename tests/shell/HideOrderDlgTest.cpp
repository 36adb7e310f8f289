// The hidden drag-to-modify dialog: what the instruct hands the order control, a real
// modification of working orders, and which step replies reach the dialog's window.
#include "ShellFixture.h"

#include <KVCtrls/OrderCallLog.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/HideOrderDlg.h>

#include "../frame/ParseJson.h"

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

// The gold contract trades with two decimals, rebar with none.
const char* const kGold = R"({"MarketID": 1, "ZRCode": "au2506", "Market": -1, "Serial": -1})";
const char* const kRebar = R"({"MarketID": 1, "ZRCode": "rb2505", "Market": -1, "Serial": -1})";

// The tests drive the instruct through Drag and then read what the order control was given from
// the KVCtrls call log. That log and the modal answerer are state shared by the helpers, so SetUp
// empties the first and TearDown drops the second.
class HideOrderDlgTest : public LoadedShellFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since the instruct provider is fetched from what it sets up.
        LoadedShellFixture::SetUp();
        m_provider = Instructs();
        ASSERT_NE(m_provider, nullptr);
        // The log is not tied to a fixture object, so calls left by an earlier test would
        // otherwise be counted here.
        KVCtrls::ClearOrderCalls();
    }
    void TearDown() override
    {
        // Removed before the base takes the shell down, so the answerer does not outlive the
        // environment it serves.
        m_answer.reset();
        ShellFixture::TearDown();
    }

    // The order control's confirmation gets `answer`; message boxes are recorded and closed.
    void AnswerConfirmations(INT_PTR answer)
    {
        // Kept in a member because it must go on answering after this method returns. For the same
        // reason the lambda copies `answer` instead of referring to it.
        m_answer = std::make_unique<ModalAnswerer>([answer](const ModalInfo& info) -> std::optional<INT_PTR> {
            return info.kind == ModalKind::MessageBox ? IDOK : answer;
        });
    }

    // The result is what Execute itself answered. Deliver then runs what is still queued, so
    // callers can read the log and the working orders straight afterwards.
    Json::Value Drag(const Json::Value& params)
    {
        Json::Value result = m_provider->Execute("DragAndModifyOrder", params, Json::Value());
        Deliver();
        return result;
    }

    std::vector<Json::Value> ModifyCalls() const
    {
        std::vector<Json::Value> calls;
        // Keeps the log's order and drops calls of other kinds, so the sizes checked in the tests
        // count modifications alone.
        for (const Json::Value& call : KVCtrls::OrderCalls())
            if (call["Call"].asString() == "ModifyOrderWithConformProcess")
                calls.push_back(call);
        return calls;
    }

    // A buy limit order that stays working below the market; answers its order number.
    Json::Value PlaceWorkingOrder(const std::string& price)
    {
        Json::Value order = ParseJson(R"({"54": "SHFE", "63": "au2506", "112": "0", "117": "0", "119": "1",
                                          "40": "0", "130": "1", "41": "3", "42": "1"})");
        order["129"] = price;
        Json::Value account;
        Engine()->GetCurrentAccount(account);
        Json::Value reply;
        auto* gateway = dynamic_cast<OrderGatewayI*>(Engine().GetRaw());
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. A missing gateway is recorded as a failure and the insertion is skipped.
        EXPECT_NE(gateway, nullptr);
        if (gateway != nullptr) {
            EXPECT_GE(gateway->InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
        }
        Deliver();
        const Json::Value working = WorkingOrders();
        // Takes the last order listed as the one just placed, which relies on the query listing
        // the newest last. With nothing working the answer is null, and callers check for that.
        return working.empty() ? Json::Value() : working[working.size() - 1]["65"];
    }

    Json::Value WorkingOrders() const
    {
        Json::Value account;
        Engine()->GetCurrentAccount(account);
        Json::Value found;
        Engine()->QueryOrders(found, account, Json::Value(), ParseJson(R"({"CanBeCancelled": true})"));
        // An answer that is no array becomes an empty one, so callers can use size and index
        // without checking the type.
        return found.isArray() ? found : Json::Value(Json::arrayValue);
    }

    std::unique_ptr<ModalAnswerer> m_answer;
};

TEST_F(HideOrderDlgTest, TheInstructMakesOneHiddenDialogAndHandsItEachModification)
{
    // Declining keeps the engine's orders out of this test; the call is logged all the same.
    AnswerConfirmations(IDCANCEL);
    Json::Value params = ParseJson(R"({"HWND": 0, "OrdersToWithdraw": [{"65": 11, "129": "3500"}],
                                       "NewOrder": {"54": "SHFE", "63": "au2506", "129": "3520"}})");
    params["STKPTR"] = ParseJson(kGold);
    // Replaces the 0 in the text above with the main window's id, which must come back as the
    // call's owner.
    params["HWND"] = HwndToId(m_host->Windows().main);

    EXPECT_EQ(Drag(params), ParseJson(R"({"Done": true})"));
    CHideOrderDlg* dialog = m_provider->HideOrderDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_STREQ(dialog->GetRuntimeClass()->m_lpszClassName, "CHideOrderDlg");

    EXPECT_EQ(Drag(params), ParseJson(R"({"Done": true})"));
    // The same pointer after a second drag shows that the dialog is reused, while the log below
    // gains one entry per drag.
    EXPECT_EQ(m_provider->HideOrderDlg(), dialog);
    EXPECT_FALSE(dialog->IsWindowVisible());

    const auto calls = ModifyCalls();
    ASSERT_EQ(calls.size(), 2u);
    for (const Json::Value& call : calls) {
        EXPECT_EQ(call["Request"]["Prompt"].asString(), "是否修改价格为 3520.00，撤单后重新委托？");
        // The withdrawn order is cut down to its "65": {"65": 11, "129": "3500"} arrives as {"65":
        // 11}. The new order, by contrast, is handed on whole.
        EXPECT_EQ(call["Request"]["Orders"], ParseJson(R"([{"65": 11}])"));
        EXPECT_EQ(call["Request"]["NewOrder"], params["NewOrder"]);
        EXPECT_EQ(call["Args"], ParseJson(R"([{"ApplyToEveryOrder": true}, 0])"));
        EXPECT_EQ(call["Flags"].asInt(), 0x10111);
        EXPECT_EQ(call["Owner"].asUInt(), HwndToId(m_host->Windows().main));
    }
}

TEST_F(HideOrderDlgTest, TheParametersBecomeTheQuestionAndTheOrdersToWithdraw)
{
    AnswerConfirmations(IDCANCEL);
    struct Case {
        const char* contract;
        const char* withdraw; // "OrdersToWithdraw", or nullptr for none
        const char* newOrder;
        const char* question;
        const char* orders; // what the order control is handed
    };
    // Each order to withdraw is reduced to its "65" with the JSON type kept, so the text "3" stays
    // text. An object is walked in key order, which puts "a" with 6 before "b" with 7. An entry
    // without "65", or one that is no object, still yields an element holding null. A missing
    // list, a plain number and an empty array all end as null, not as an empty array.
    const Case cases[] = {
        {kGold, R"([{"65": 1, "129": "760"}, {"65": 2, "130": "3"}, {"65": "3", "112": "0"}])", R"({"129": "3520"})",
         "是否修改价格为 3520.00，撤单后重新委托？", R"([{"65": 1}, {"65": 2}, {"65": "3"}])"},
        {kGold, R"({"b": {"65": 7}, "a": {"65": 6}})", R"({"129": "761.5"})", "是否修改价格为 761.50，撤单后重新委托？",
         R"([{"65": 6}, {"65": 7}])"},
        {kGold, R"([{"129": "760"}, 5])", R"({"129": "762"})", "是否修改价格为 762.00，撤单后重新委托？",
         R"([{"65": null}, {"65": null}])"},
        {kGold, nullptr, R"({"129": "762"})", "是否修改价格为 762.00，撤单后重新委托？", "null"},
        {kGold, R"(42)", R"({"129": "762"})", "是否修改价格为 762.00，撤单后重新委托？", "null"},
        {kGold, R"([])", R"({"130": "2"})", "是否修改价格为 0.00，撤单后重新委托？", "null"},
        {kRebar, R"([{"65": 9}])", R"({"129": "3120.4"})", "是否修改价格为 3120，撤单后重新委托？", R"([{"65": 9}])"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that exactly one call is expected every time.
        KVCtrls::ClearOrderCalls();
        Json::Value params(Json::objectValue);
        params["STKPTR"] = ParseJson(c.contract);
        // The key is left out altogether for nullptr, which is a different input from a key
        // holding null.
        if (c.withdraw != nullptr)
            params["OrdersToWithdraw"] = ParseJson(c.withdraw);
        params["NewOrder"] = ParseJson(c.newOrder);
        EXPECT_EQ(Drag(params), ParseJson(R"({"Done": true})")) << c.question;
        const auto calls = ModifyCalls();
        ASSERT_EQ(calls.size(), 1u) << c.question;
        // The price is written with the contract's decimals: "761.5" becomes 761.50 for gold and
        // "3120.4" becomes 3120 for rebar. A new order without "129" reads as 0.00.
        EXPECT_EQ(calls[0]["Request"]["Prompt"].asString(), c.question);
        EXPECT_EQ(calls[0]["Request"]["Orders"], ParseJson(c.orders)) << c.question;
        EXPECT_EQ(calls[0]["Owner"].asUInt(), 0u) << c.question; // no "HWND": no owner
    }
}

TEST_F(HideOrderDlgTest, NoQuoteEntryOrNoNewOrderHandsNothingOver)
{
    // Accepting would let a modification go through, so the empty log and the empty modal record
    // show that none was even asked for.
    AnswerConfirmations(IDOK);
    const char* const cases[] = {
        R"({"STKPTR": {"MarketID": 1, "ZRCode": "xx9999"}, "NewOrder": {"129": "1"}})", // unknown contract
        R"({"NewOrder": {"129": "1"}})",                                                 // no contract
        R"({"STKPTR": {"MarketID": 1, "ZRCode": "au2506"}, "OrdersToWithdraw": [{"65": 1}]})",
        R"({"STKPTR": {"MarketID": 1, "ZRCode": "au2506"}, "NewOrder": null})",
    };
    // "Done" comes back although nothing is handed over, so a caller cannot tell from the answer
    // whether a modification took place.
    for (const char* params : cases)
        EXPECT_EQ(Drag(ParseJson(params)), ParseJson(R"({"Done": true})")) << params;
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());
    EXPECT_TRUE(ModalRecords().empty());
}

TEST_F(HideOrderDlgTest, AConfirmedDragWithdrawsTheOrdersAndEntersThemAtTheNewPrice)
{
    const Json::Value first = PlaceWorkingOrder("760");
    const Json::Value second = PlaceWorkingOrder("761");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const Json::Value before = WorkingOrders();
    ASSERT_EQ(before.size(), 2u);

    AnswerConfirmations(IDOK);
    Json::Value params(Json::objectValue);
    params["STKPTR"] = ParseJson(kGold);
    // The complete orders are passed as the query returned them; cutting them down is left to the
    // dialog.
    params["OrdersToWithdraw"] = before;
    params["NewOrder"] = ParseJson(R"({"129": "755"})");
    EXPECT_EQ(Drag(params), ParseJson(R"({"Done": true})"));

    const auto confirmations = ModalRecords();
    // A single question covers both orders.
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(confirmations[0].info.title, "改单确认");

    const Json::Value after = WorkingOrders();
    // Two orders again, but with new numbers: each was withdrawn and entered anew, not amended in
    // place.
    ASSERT_EQ(after.size(), 2u);
    for (const Json::Value& order : after) {
        EXPECT_NE(order["65"], first);
        EXPECT_NE(order["65"], second);
        // Compared as a number, so the check does not depend on how many decimals the engine
        // writes.
        EXPECT_EQ(TextToDouble(order["129"].asString()), 755.0);
        EXPECT_EQ(order["63"].asString(), "au2506");
    }
    const auto calls = ModifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["Request"]["Prompt"].asString(), "是否修改价格为 755.00，撤单后重新委托？");
    EXPECT_EQ(calls[0]["Result"].asInt(), 1);
}

// A dialog that counts the step replies its window takes.
class ProbeHideOrderDlg : public CHideOrderDlg {
public:
    // Records the header before calling the base, so a reply counts whatever the base answers;
    // that answer is returned unchanged.
    bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data) override
    {
        replies.push_back(header);
        return CHideOrderDlg::OnStepDataReturn(hwnd, header, data);
    }
    std::vector<Json::Value> replies;
};

TEST_F(HideOrderDlgTest, OnlyTheStepRepliesOfOrdersAndWithdrawalsReachTheWindowOnce)
{
    ProbeHideOrderDlg dialog;
    ASSERT_TRUE(dialog.Create(112, nullptr));
    Deliver();
    struct Case {
        const char* data;
        std::size_t taken;
    };
    // The function is read as text from "3" inside the "RawContent" array. The first row has two
    // entries, one of them without "3", and still gives one reply. An object in place of the
    // array, an empty array or a null message gives none.
    const Case cases[] = {
        {R"({"RawContent": [{"3": "6022", "5": "r1"}, {"1": "0"}]})", 1},
        {R"({"RawContent": [{"3": "6021"}]})", 1},
        {R"({"RawContent": [{"3": "56005"}]})", 1},
        {R"({"RawContent": [{"3": "56006"}]})", 1},
        {R"({"RawContent": [{"3": "6100"}]})", 0},
        {R"({"RawContent": [{"3": 6022}]})", 0}, // a number is no function text
        {R"({"RawContent": []})", 0},
        {R"({"RawContent": {"3": "6022"}})", 0},
        {R"({"Other": 1})", 0},
        {"null", 0},
    };
    for (const Case& c : cases) {
        dialog.replies.clear();
        // Sent through the message centre as the host would; Deliver then carries it as far as the
        // window.
        m_host->Normal().Notify(58007160, ParseJson(c.data), 0);
        Deliver();
        EXPECT_EQ(dialog.replies.size(), c.taken) << c.data;
    }

    // A reply for a window that is gone is not handed over.
    dialog.replies.clear();
    // Called directly, with a function that was taken above, so the missing window is the sole
    // reason for the reply to be dropped.
    dialog.OnZarnNotify(58007160, ParseJson(R"({"RawContent": [{"3": "6022"}]})"), Json::Value());
    // Destroyed after the notification but before the queue is pumped. The dialog object itself
    // lives on, so its replies can still be read.
    dialog.DestroyWindow();
    PumpUntilIdle();
    EXPECT_TRUE(dialog.replies.empty());
}

} // namespace
