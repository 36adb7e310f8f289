#pragma once
// The condition-order dialogs on their own, with the stand-in host's trading engine and cloud
// condition book behind them: logged in, the centres delivered by the test (Settle), a manual
// clock, and every modal answered by the test: message boxes with `boxAnswer` (and written down),
// each dialog by the step the test gives for its template.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <ZarnFastMouse/FastMouseback.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../support/HostFixture.h"

namespace ConditionTesting {

using namespace Zarn::Platform::Testing;

// The opener's answer to whether automatic stop parameters exist, and the sides it was asked for.
struct FakeFastMouseback : IFastMouseback {
    bool answer = true;
    std::vector<int> asked;
    bool CheckAutoStopParam(int side) override
    {
        asked.push_back(side);
        return answer;
    }
};

// One condition order as the cloud book takes it.
struct ConditionFields {
    double trigger = 3200;
    const char* direction = "0";
    const char* offset = "0"; // "0" open, "6" close
    int volume = 1;
    bool presetStop = false;
    const char* stopOffset = nullptr; // "PresetStopOrder"."PositionStop"."OffsetFlag"
    const char* code = "rb2505";
    const char* exchange = "SHFE";
};

// A press and release in the middle of a dialog's control, as a person's click (apart from the
// last one), and the messages it causes.
inline void ClickDialogItem(ManualClock& clock, HWND dialog, int id)
{
    const HWND control = ::GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << id;
    clock.Advance(600);
    Click(control, TestSupport::Middle(control));
    PumpUntilIdle();
}

inline std::string Text(HWND hwnd)
{
    return TestSupport::WindowText(hwnd);
}
inline std::string ItemText(HWND dialog, int id) { return Text(::GetDlgItem(dialog, id)); }
inline bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline bool Shown(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
inline bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
inline void SetItemText(HWND dialog, int id, const std::string& text) { ::SetDlgItemText(dialog, id, text.c_str()); }

class ConditionDialogFixture : public TestSupport::HostFixture {
protected:
    // What a dialog of a template does while it runs; its answer ends it at once.
    using Step = std::function<std::optional<INT_PTR>(HWND dialog)>;

    void SetUp() override
    {
        StartClock();
        ASSERT_NO_FATAL_FAILURE(StartHost());
        AttachKernel();
        owner = ::CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                 nullptr);
        AnswerModals([this](const ModalInfo& info) -> std::optional<INT_PTR> {
            auto step = steps.find(info.templateId);
            if (step == steps.end())
                return IDCANCEL;
            return step->second(info.window);
        });
        Settle();
    }

    void TearDown() override
    {
        answerer.reset();
        ::DestroyWindow(owner);
        PumpUntilIdle();
        SetKernel(nullptr);
        host.reset();
        clock.reset();
    }

    CWnd* Owner() const { return CWnd::FromHandle(owner); }

    void ClickItem(HWND dialog, int id) { ClickDialogItem(*clock, dialog, id); }

    // The document of one condition order in the host's cloud book; its id.
    int AddCondition(const ConditionFields& fields)
    {
        Json::Value key(Json::objectValue);
        key["ExchangeCode"] = fields.exchange;
        key["ContractCode"] = fields.code;
        Json::Value doc(Json::objectValue);
        doc["Contracts"].append(key);
        Json::Value price(Json::objectValue);
        price["Type"] = "最新价";
        price["Operator"] = ">=";
        price["Value"] = fields.trigger;
        price["Counter"] = 1;
        doc["ConditionList"].append(Json::Value(Json::objectValue));
        doc["ConditionList"][0]["Price"] = price;
        Json::Value order(Json::objectValue);
        order["EAccountId"] = account["EAccountID"];
        order["Contract"] = key;
        order["Volume"] = fields.volume;
        order["Direction"] = fields.direction;
        order["OffsetFlag"] = fields.offset;
        order["PriceType"] = "2";
        order["LimitPriceType"] = "对手价";
        order["ExtRawData"]["119"] = "1";
        doc["OrderAction"]["ActionType"] = 1;
        doc["OrderAction"]["SmartOrder"]["Order"] = order;
        if (fields.presetStop)
            doc["PresetStopPosition"] = true;
        if (fields.stopOffset != nullptr)
            doc["PresetStopOrder"]["PositionStop"]["OffsetFlag"] = fields.stopOffset;
        Json::Value wrapper(Json::objectValue);
        wrapper["conditionValue"] = JsonToCompactText(doc);
        std::string binding;
        GetCloudService()->GetBoundAccount(binding, account["EAccountID"]);
        wrapper["bindID"] = binding;
        wrapper["type"] = "1";
        wrapper["subType"] = "0";
        Json::Value reply;
        EXPECT_EQ(GetZRXEngineSvc()->CloudRequest(account, "AddConditionOrder", wrapper, "", Json::Value(), nullptr, reply), 0)
            << reply["2"].asString();
        return reply["ConditionID"].asInt();
    }

    // The order's record in the cloud book; null when it has none.
    Json::Value Condition(int id) const
    {
        Json::Value request(Json::objectValue);
        request["ConditionID"] = id;
        Json::Value list;
        GetZRXEngineSvc()->QueryRecords(list, account, Json::Value("ConditionOrder"), request);
        return list.isArray() && !list.empty() ? list[0] : Json::Value();
    }
    std::string Status(int id) const { return Condition(id)["Status"].asString(); }

    HWND owner = nullptr;
    std::map<int, Step> steps;
};

} // namespace ConditionTesting
