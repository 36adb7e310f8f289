// Which positions a close and which working orders a modification take from the engine: a
// position row once however many items name it, and only of the date an item names; a reorder
// withdraws every working order of its filters before the new order goes in once.

#include <gtest/gtest.h>
#include <json/reader.h>

#include <KVCtrls/ConfirmDlg.h>
#include <KVCtrls/OrderUniformControl.h>
#include <ZarnPlatform/Testing.h>

#include "../support/Json.h"
#include "FakeHost.h"

namespace {

using namespace Zarn::Platform::Testing;

using TestSupport::ParseJson;

class OrderControlSelection : public ::testing::Test {
protected:
    OrderControlSelection() : control(FakeHost::Account())
    {
        host.engine->positions = ParseJson(R"([
            {"54": "SHFE", "63": "au2508", "112": "0", "119": "1", "135": "2", "137": "2", "742": "1"},
            {"54": "SHFE", "63": "au2508", "112": "0", "119": "1", "135": "1", "137": "1", "742": "2"}
        ])");
        SetModalAnswerer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDOK; });
    }
    ~OrderControlSelection() override { ClearModalAnswerer(); }

    std::vector<std::string> Ops() const
    {
        std::vector<std::string> ops;
        for (const Json::Value& call : host.engine->calls) {
            std::string op = call["Op"].asString();
            op.append(" ").append(call["Request"].get("65", "").asString());
            ops.push_back(op.append(" ").append(call["Request"]["129"].asString()));
        }
        return ops;
    }

    FakeHost::Host host;
    COrderUniformControl control;
};

TEST_F(OrderControlSelection, ACloseTakesEachRowOnceAndOnlyOfTheNamedDate)
{
    const Json::Value today = ParseJson(R"({"54": "SHFE", "63": "au2508", "119": "1", "112": "0", "742": "2"})");
    Json::Value items(Json::arrayValue);
    items.append(today);
    items.append(today);
    EXPECT_TRUE(control.ClosePositionByAvaliableWithConform(items, ParseJson(R"({"40": "1"})"), 2, nullptr, 0x10111));
    ASSERT_EQ(host.engine->calls.size(), 1u);
    EXPECT_EQ(host.engine->calls[0]["Request"]["130"], "1");
    EXPECT_EQ(host.engine->calls[0]["Request"]["117"], "2");

    // Without a date both rows close.
    host.engine->calls.clear();
    EXPECT_TRUE(control.ClosePositionByAvaliableWithConform(
        ParseJson(R"([{"54": "SHFE", "63": "au2508", "119": "1", "112": "0"}])"), ParseJson(R"({"40": "1"})"), 2, nullptr,
        0x10111));
    EXPECT_EQ(host.engine->calls.size(), 2u);
}

TEST_F(OrderControlSelection, AReorderWithdrawsTheFiltersOrdersThenEntersTheNewOrderOnce)
{
    host.engine->orders = ParseJson(R"([
        {"54": "SHFE", "63": "au2508", "65": "A1", "112": "0", "119": "1", "40": "2", "129": "780.00", "130": "1"},
        {"54": "SHFE", "63": "au2508", "65": "A2", "112": "0", "119": "1", "40": "2", "129": "779.00", "130": "2"},
        {"54": "SHFE", "63": "au2508", "65": "A3", "112": "1", "119": "1", "40": "2", "129": "790.00", "130": "1"},
        {"54": "SHFE", "63": "au2508", "65": "A4", "112": "0", "119": "3", "40": "2", "129": "778.00", "130": "1"}
    ])");
    const Json::Value filters = ParseJson(R"([{"54": "SHFE", "63": "au2508", "112": "0", "119": "1"}])");
    const Json::Value order = ParseJson(R"({"54": "SHFE", "63": "au2508", "112": "0", "117": "0", "119": "1",
                                        "40": "0", "129": "781.00", "130": "1"})");
    const Json::Value reorder = ParseJson(R"({"ReorderAfterAllCancelled": true})");
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改单", filters, order, reorder, nullptr, 1, 0x10111), 1);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"CancelOrder A1 780.00", "CancelOrder A2 779.00",
                                               "InsertOrder  781.00"}));

    // A refused withdrawal keeps the new order back.
    host.engine->calls.clear();
    host.engine->verdicts = {0, -1};
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改单", filters, order, reorder, nullptr, 1, 0x10111), 0);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"CancelOrder A1 780.00", "CancelOrder A2 779.00"}));

    // Without the option a filter naming no order withdraws nothing and the order goes in as is.
    host.engine->calls.clear();
    host.engine->verdicts.clear();
    EXPECT_EQ(control.ModifyOrderWithConformProcess("改单", filters, order, Json::Value(), nullptr, 1, 0x10111), 1);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"InsertOrder  781.00"}));
}

} // namespace
