// The trading-password re-check: the account judges the typed text, and the text appears in no
// record, log line or transcript.
#include <KVCtrls/OrderCallLog.h>
#include <KVCtrls/PasswordDlg.h>
#include <KVCtrls/ZRUI.h>

#include <ZarnPlatform/PlatformLog.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

#include "FakeHost.h"

namespace {

using namespace Zarn::Platform::Testing;

class PasswordRecheck : public ::testing::Test {
protected:
    PasswordRecheck()
    {
        ClearModalRecords();
        Zarn::Platform::SetLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    ~PasswordRecheck() override
    {
        ClearModalAnswerer();
        Zarn::Platform::SetLogSink({});
    }

    // Types `text` into the dialog's edit as a person would, then presses `button`.
    void TypeAndPress(const std::string& text, int button)
    {
        SetModalAnswerer([text, button](const ModalInfo& m) -> std::optional<INT_PTR> {
            if (m.kind == ModalKind::MessageBox)
                return IDOK;
            if (m.templateId != static_cast<int>(KVCtrls::IDD_KV_PASSWORD) || m.window == nullptr)
                return std::nullopt;
            ::SetFocus(::GetDlgItem(m.window, KVCtrls::IDC_KV_PASSWORD_EDIT));
            TypeText(text);
            ::PostMessage(m.window, WM_COMMAND, static_cast<WPARAM>(button), 0);
            return std::nullopt;
        });
    }

    bool AppearsAnywhere(const std::string& secret) const
    {
        for (const ModalRecord& r : ModalRecords())
            if (r.info.title.find(secret) != std::string::npos || r.info.text.find(secret) != std::string::npos)
                return true;
        for (const Json::Value& call : KVCtrls::OrderCalls())
            if (call.toStyledString().find(secret) != std::string::npos)
                return true;
        for (const std::string& line : logLines)
            if (line.find(secret) != std::string::npos)
                return true;
        return false;
    }

    FakeHost::Host host;
    std::vector<std::string> logLines;
};

TEST_F(PasswordRecheck, TheAccountDecides)
{
    const Json::Value account = FakeHost::Account();
    struct Case {
        std::string typed;
        int button;
        int expect;
    } cases[] = {
        {"135790", IDOK, 1},      // the account's password
        {"135791", IDOK, 0},      // a wrong one
        {"", IDOK, 0},            // nothing typed
        {"135790", IDCANCEL, 0},  // the right one, but cancelled
    };
    for (const Case& c : cases) {
        TypeAndPress(c.typed, c.button);
        EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&account, false, 0), c.expect) << c.typed << " " << c.button;
    }
    // A cancelled dialog asked the account nothing; an empty text is not sent either.
    EXPECT_EQ(host.engine->passwordChecks, 2);
    EXPECT_FALSE(AppearsAnywhere("135790"));
    EXPECT_FALSE(AppearsAnywhere("135791"));
}

TEST_F(PasswordRecheck, AnAnswerWithoutACheckIsARefusal)
{
    // A script that answers the dialog with OK at once typed nothing: that is no password.
    SetModalAnswerer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDOK; });
    const Json::Value account = FakeHost::Account();
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&account, false, 0), 0);
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(nullptr, false, 0), 0);
}

TEST_F(PasswordRecheck, RememberedForTheGivenMinutesPerAccount)
{
    ManualClock clock(1000);
    const Json::Value account = FakeHost::Account();
    TypeAndPress("135790", IDOK);
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&account, true, 5), 1);
    ClearModalRecords();
    // Within five minutes no dialog is shown.
    SetModalAnswerer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDCANCEL; });
    clock.Advance(4 * 60000);
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&account, true, 5), 1);
    EXPECT_TRUE(ModalRecords().empty());
    // Another account is asked.
    Json::Value other = account;
    other["EAccountID"] = "FUT-002";
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&other, true, 5), 0);
    // After the five minutes the account is asked again.
    clock.Advance(2 * 60000);
    EXPECT_EQ(ZRUI_CheckPwdWhenTrade2(&account, true, 5), 0);
}

} // namespace
