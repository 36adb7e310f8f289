// The host's login dialog, worked as a person works it: the typed account and password log in,
// a refused login asks again, and the password is shown, logged, recorded and stored nowhere.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnHost/LoginDialog.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "TempDir.h"

namespace {

using namespace Zarn::Host;
namespace T = Zarn::Platform::Testing;

constexpr const char* kPassword = "888888";

// One step of a person at the dialog.
struct Step {
    int control;      // clicked
    std::string text; // then typed ("" types nothing)
};

// Runs the real dialog against a real host, with simulated input and a clock that moves only when
// the test advances it.
class LoginDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is put in place before the host exists and removed after it in TearDown, so
        // the host lives under one clock from start to end.
        clock = std::make_unique<T::ManualClock>(1000);
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = dir.Path("host.log");
        options.transcriptPath = dir.Path("transcript.jsonl");
        options.delivery = MsgCentre::Delivery::Manual;
        options.trading = true;
        options.windows = true;
        host = std::make_unique<Host>(options);
        ASSERT_NE(host->Trading(), nullptr);
    }
    void TearDown() override
    {
        // Messages still queued are handled while the host and its windows exist; only then are
        // they torn down.
        T::PumpUntilIdle();
        host.reset();
        clock.reset();
    }

    static std::string Text(HWND dialog, int id)
    {
        // Starts zeroed, so a control that is missing or empty reads as "". Text beyond 127
        // characters would be cut.
        char text[128] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static std::string FileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Runs the dialog with the steps queued as a person's input; what the dialog showed each
    // time a login was tried (its message, its password edit) is kept in `seen`.
    LoginOutcome Run(const std::vector<Step>& steps, const std::string& account = {})
    {
        // Called when the modal dialog comes up. It only queues the input and returns no answer,
        // so the dialog goes on running and works through the steps itself. The answerer must stay
        // alive until RunLoginDialog returns.
        T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
            // Kept for the login callback below, which runs later, while the dialog is still open,
            // and reads its controls.
            dialog = info.window;
            // Read before any step takes effect, so this is the account the dialog filled in by
            // itself.
            shownAccount = Text(info.window, kLoginAccountEdit);
            EXPECT_EQ(info.templateId, kLoginDialogTemplate);
            EXPECT_EQ(info.title, kLoginTitle);
            for (const Step& step : steps) {
                HWND control = GetDlgItem(info.window, step.control);
                RECT rect{};
                GetClientRect(control, &rect);
                // Clicks the middle of the control in its own coordinates: for one 120 wide and 20
                // high that is (60, 10).
                T::Click(control, {rect.right / 2, rect.bottom / 2});
                // Apart, so two steps on one control are two clicks.
                T::AdvanceClock(1000);
                if (!step.text.empty())
                    T::TypeText(step.text);
            }
            return std::nullopt;
        });
        return RunLoginDialog(host->Windows().main, [&](const std::string& who, const std::string& password, std::string* why) {
            // Noted before the login is tried, as message, bar, password edit. The message is
            // therefore the one left by the attempt before, not the outcome of this one.
            seen.push_back(Text(dialog, kLoginMessage) + "|" + Text(dialog, kLoginPasswordEdit));
            return host->Login(who, password, why);
        }, account);
    }

    // Asks the engine service, not the dialog, who is logged in. The value is null when nobody is.
    Json::Value CurrentAccount()
    {
        return host->Apis().Find<Zarn::Interface::ZRXEngineI>(std::string(Zarn::Interface::kServicePrefix) + "ZRXEngine")
            ->GetCurrentAccount();
    }

    Testing::TempDir dir;
    std::unique_ptr<T::ManualClock> clock;
    std::unique_ptr<Host> host;
    HWND dialog = nullptr;
    std::string shownAccount;
    std::vector<std::string> seen;
};

TEST_F(LoginDialog, TheTypedAccountAndPasswordLogInAndThePasswordIsKeptNowhere)
{
    const LoginOutcome outcome = Run({{kLoginAccountEdit, "880001"}, {kLoginPasswordEdit, kPassword}, {IDOK, ""}});
    EXPECT_TRUE(outcome.loggedIn);
    EXPECT_EQ(outcome.account, "880001");
    EXPECT_EQ(CurrentAccount()["AccountID"].asString(), "880001");
    // A single entry means a single login attempt, and the bare bar means no message yet and a
    // password edit already cleared.
    EXPECT_EQ(seen, std::vector<std::string>{"|"}) << "the password edit is empty before the login runs";

    host->Config().SetValue("登录", "账号", outcome.account); // the settings file is written
    for (const std::string& line : host->Log().Lines())
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    for (const Json::Value& event : host->GetTranscript().Events())
        EXPECT_EQ(Transcript::ToLine(event).find(kPassword), std::string::npos) << Transcript::ToLine(event);
    for (const char* file : {"host.log", "transcript.jsonl", "settings.json"})
        EXPECT_EQ(FileText(dir.Path(file)).find(kPassword), std::string::npos) << file;
}

TEST_F(LoginDialog, ARefusedOrIncompleteLoginAsksAgainWithTheReasonAndAnEmptyPassword)
{
    const LoginOutcome outcome = Run({
        {IDOK, ""},                                                        // nothing typed
        {kLoginAccountEdit, "880001"}, {IDOK, ""},                          // no password
        {kLoginPasswordEdit, "123456"}, {IDOK, ""},                         // a wrong one
        {kLoginPasswordEdit, std::string(kPassword) + "\r"},               // Enter presses 登录
    });
    EXPECT_TRUE(outcome.loggedIn);
    // The button is pressed four times, three by click and once by Enter. The first two presses
    // lack a password and are stopped in the dialog, so only two reach the host.
    ASSERT_EQ(seen.size(), 2u) << "a login runs only with an account and a password";
    // This is the message from the press without a password; it still stands when the wrong
    // password is tried.
    EXPECT_EQ(seen[0], "请输入密码|");
    // rfind with position 0 tests for a prefix, since the reason after the colon comes from the
    // host and is not fixed here.
    EXPECT_EQ(seen[1].rfind("登录失败：", 0), 0u) << seen[1];
    EXPECT_EQ(seen[1].back(), '|') << "the refused password is not left in the edit";
}

TEST_F(LoginDialog, TheKnownAccountIsFilledInAndCancelLeavesNobodyLoggedIn)
{
    const LoginOutcome outcome = Run({{kLoginPasswordEdit, "12"}, {IDCANCEL, ""}}, "880001");
    EXPECT_EQ(shownAccount, "880001");
    EXPECT_FALSE(outcome.loggedIn);
    // An account and a password were both present, yet cancelling must not try them: the login
    // callback never ran.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(CurrentAccount().isNull());
}

} // namespace
