// The pop-up trade dialog run modally against the stand-in host: its placement from the
// parameters (also at 144 dots per inch), the content window it hosts below its caption with
// the data units that carry the parameters, and closing with and without a content window.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnFrame/ContentWindow.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPanels/PopupTradeDlg.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "../frame/ParseJson.h"
#include "../host/TempDir.h"

using Zarn::Utility::Handle;
using Zarn::Utility::JsonDataUnit;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

std::string Text(HWND hwnd)
{
    // Text beyond 255 characters is cut, and a window without text gives an empty string from the
    // zeroed buffer.
    char text[256] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    return text;
}

CRect WindowRect(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

// A content window of the host's kind: a child window of its own, and a log of what the
// dialog asked of it.
class FakeComboWindow : public Zarn::Kernel::ContentWindow {
public:
    std::vector<std::string> calls;
    ParamMap creation;
    // Noted inside Close, because afterwards the test could no longer tell whether the dialog was
    // still a window at that moment.
    HWND dialogAtClose = nullptr;
    bool dialogAliveAtClose = false;
    BOOL preTranslateAnswer = FALSE;
    std::vector<UINT> preTranslated;

    // Creates the child under the first parent and moves that same window to a later one, so
    // GetHwnd keeps giving one handle. The log entry carries the parent's id, which lets a test
    // find the call that named the dialog.
    void SetParent(HWND parent) override
    {
        ContentWindow::SetParent(parent);
        if (m_child == nullptr)
            m_child = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                                       nullptr, nullptr);
        else
            ::SetParent(m_child, parent);
        calls.push_back("SetParent " + std::to_string(HwndToId(parent)));
    }
    void Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override
    {
        ::MoveWindow(m_child, x, y, width, height, TRUE);
        calls.push_back("Move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                        std::to_string(height));
    }
    void Show(bool shown) override
    {
        ContentWindow::Show(shown);
        calls.push_back(shown ? "Show 1" : "Show 0");
    }
    // Logs the number of parameters, not their contents: NewParam with an empty map becomes
    // "Command NewParam 0".
    std::shared_ptr<std::string> ExecuteCommand(const std::string& command, const ParamMap& params) override
    {
        calls.push_back("Command " + command + " " + std::to_string(params.size()));
        return ContentWindow::ExecuteCommand(command, params);
    }
    // The test sets the answer and the base class is not asked, so what the dialog returns can be
    // traced to this window.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        preTranslated.push_back(msg->message);
        return preTranslateAnswer;
    }
    HWND GetHwnd() const override { return m_child; }
    // The dialog's state is noted before the child is destroyed. The IsWindow check covers a child
    // that has already gone together with its parent.
    void Close(const ParamMap& params) override
    {
        calls.push_back("Close " + std::to_string(params.size()));
        dialogAtClose = ContentWindow::GetParent();
        dialogAliveAtClose = ::IsWindow(dialogAtClose) != FALSE;
        if (m_child != nullptr && ::IsWindow(m_child))
            ::DestroyWindow(m_child);
    }

private:
    HWND m_child = nullptr;
};

// Builds "CWComboTradePanel" as the host would, with the data identifiers it is given.
class FakeComboProvider : public ContentWindowProviderI {
public:
    // The window made last. Holding it here lets a test read its log and data after the dialog has
    // closed.
    Handle<FakeComboWindow> made;

    Handle<ContentWindowI> Create(const std::string& type, const ParamMap& params) override
    {
        if (type != "CWComboTradePanel")
            return nullptr;
        made = Zarn::Utility::MakeShared<FakeComboWindow>();
        made->creation = params;
        made->SetTypeName(type);
        // An absent or empty identifier is skipped rather than set; the same holds for the
        // transient one below.
        if (auto it = params.find("PersistentDataID"); it != params.end() && !it->second.empty())
            made->SetPersistentDataID(it->second, ParamMap());
        if (auto it = params.find("TransientDataID"); it != params.end() && !it->second.empty())
            made->SetTransientDataID(it->second, ParamMap());
        return made;
    }
    std::shared_ptr<ParamMapList> GetTypes() override
    {
        return std::make_shared<ParamMapList>(ParamMapList{{{"Type", "CWComboTradePanel"}}});
    }
};

class PopupTradeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zarn::Host::HostOptions options;
        options.settingsPath = m_dir.Path("settings.json");
        options.logPath = "-";
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.windows = true;
        m_host = std::make_unique<Zarn::Host::Host>(options);
        ASSERT_NE(m_host->Windows().main, nullptr);
        // This is a raw pointer into the host, so TearDown has to clear it before the host is
        // destroyed.
        SetKernel(m_host->KernelHandle().GetRaw());
        // Limits how long a message wait may last, so that a modal loop which does not end cannot
        // hang the run; the close-box test checks that the limit was not what ended the dialog.
        SetMessageWaitGuard(5000);
    }
    void TearDown() override
    {
        // Pending messages are handled while the kernel is still set, and the kernel is cleared
        // before the host goes. The dots per inch and the modal records do not belong to the host,
        // so they are put back separately for the next test.
        SetMessageWaitGuard(0);
        PumpUntilIdle();
        SetKernel(nullptr);
        m_provider = nullptr;
        m_host.reset();
        SetProcessDpi(96);
        ClearModalRecords();
    }

    void UseProvider()
    {
        m_provider = Zarn::Utility::MakeShared<FakeComboProvider>();
        m_host->ContentWindows().RegisterProvider(m_provider);
    }

    // Runs the dialog; `during` sees its window while the modal loop runs, and the dialog is
    // then cancelled.
    void RunDialog(const Json::Value& params, const std::function<void(HWND)>& during)
    {
        // Every modal is answered with IDCANCEL, but `during` runs for template 108 alone, which
        // is the dialog under test. DoModal returns after the answer, so `during` may write to its
        // caller's locals by reference.
        ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.templateId == 108)
                during(info.window);
            return IDCANCEL;
        });
        CPopupTradeDlg dialog(params, CWnd::FromHandle(m_host->Windows().main));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }

    // The size the dialog's template gives at the current dots per inch.
    static CSize TemplateSize()
    {
        // Measured on a plain dialog of the same template, because dialog units turn into pixels
        // by font and dots per inch. A test that changes the dots per inch has to do so before it
        // calls this.
        CZrDlg2 plain(108, nullptr);
        EXPECT_TRUE(plain.Create(108, nullptr));
        const CRect rect = WindowRect(plain.GetSafeHwnd());
        plain.DestroyWindow();
        return rect.Size();
    }

    CPoint MainCentre() const { return WindowRect(m_host->Windows().main).CenterPoint(); }

    Zarn::Host::Testing::TempDir m_dir;
    ManualClock m_clock{1000};
    std::unique_ptr<Zarn::Host::Host> m_host;
    Handle<FakeComboProvider> m_provider;
};

TEST_F(PopupTradeDlgTest, ACaptionAloneKeepsTheTemplateSizeCentredOnTheMainWindow)
{
    const CSize size = TemplateSize();
    CRect placed;
    std::string title;
    // Placement and title are copied while the modal loop runs, as the window is gone once DoModal
    // returns.
    RunDialog(ParseJson(R"({"Caption": "行权下单"})"), [&](HWND dialog) {
        placed = WindowRect(dialog);
        title = Text(dialog);
    });
    EXPECT_EQ(title, "行权下单");
    EXPECT_EQ(placed.Size(), size);
    EXPECT_EQ(placed.CenterPoint(), MainCentre());
}

TEST_F(PopupTradeDlgTest, ThePositionIsScaledAndCentredOrTakenAsGiven)
{
    // 144 is 1.5 times the usual 96. It is set before the two measurements so that they and the
    // dialogs share one scale.
    SetProcessDpi(144);
    const CSize size = TemplateSize();
    const CPoint centre = MainCentre();
    struct Case {
        const char* position;
        CSize size;
        std::optional<CPoint> topLeft; // none: centred on the main window
    };
    // An absent Center counts as true. A centred dialog has its size scaled, 400 by 300 becoming
    // 600 by 450, and its Top and Left ignored; with Center false the four numbers are taken
    // unscaled. 401 gives 601.5 and so 602, 301 gives 451.5 and so 452.
    const Case cases[] = {
        {R"({"Top": 100, "Left": 200, "Width": 400, "Height": 300})", {600, 450}, std::nullopt},
        {R"({"Top": 100, "Left": 200, "Width": 400, "Height": 300, "Center": true})", {600, 450}, std::nullopt},
        {R"({"Top": 100, "Left": 200, "Width": 400, "Height": 300, "Center": false})", {400, 300}, CPoint(200, 100)},
        {R"({"Width": 401, "Height": 301})", {602, 452}, std::nullopt}, // halves away from zero
        // Without a size the dialog keeps its own rather than vanish.
        {R"({})", size, std::nullopt},
        {R"({"Top": 10, "Left": 20, "Center": false})", size, CPoint(20, 10)},
    };
    for (const Case& c : cases) {
        Json::Value params;
        params["Position"] = ParseJson(c.position);
        CRect placed;
        RunDialog(params, [&](HWND dialog) { placed = WindowRect(dialog); });
        EXPECT_EQ(placed.Size(), c.size) << c.position;
        // A given corner is compared as a corner, a centred dialog by its middle.
        const CPoint expected = c.topLeft ? *c.topLeft : centre;
        EXPECT_EQ(c.topLeft ? placed.TopLeft() : placed.CenterPoint(), expected) << c.position;
    }
}

TEST_F(PopupTradeDlgTest, TheContentWindowFillsTheAreaBelowTheCaptionWithTheParametersAsItsData)
{
    UseProvider();
    const std::size_t unitsBefore = m_host->GetKernel().DataUnitCount();
    const Json::Value params = ParseJson(R"({"Caption": "行权下单", "Account": {"EAccountID": "880001"},
                                             "Position": {"Top": 50, "Left": 60, "Width": 500, "Height": 320}})");
    std::string persistentId;
    std::string transientId;
    std::vector<std::string> calls;
    Json::Value persistent;
    Json::Value transient;
    HWND focus = nullptr;
    HWND child = nullptr;
    CRect client;
    int captionHeight = 0;
    HWND dialogWindow = nullptr;
    {
        // What needs live windows is copied here: client area, focus and child handle. The log is
        // copied too, so `calls` ends before the Close entry that follows the answer.
        ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.templateId != 108)
                return IDCANCEL;
            dialogWindow = info.window;
            ::GetClientRect(info.window, &client);
            calls = m_provider->made->calls;
            focus = ::GetFocus();
            child = m_provider->made->GetHwnd();
            return IDCANCEL;
        });
        CPopupTradeDlg dialog(params, CWnd::FromHandle(m_host->Windows().main));
        persistentId = dialog.PersistentDataId();
        transientId = dialog.TransientDataId();
        // The constructor has already registered both data units, before a window exists, which is
        // why their identifiers can be read ahead of DoModal.
        EXPECT_EQ(m_host->GetKernel().DataUnitCount(), unitsBefore + 2);
        dialog.DoModal();
        captionHeight = dialog.GetCaptionHeight();
        ASSERT_NE(m_provider->made, nullptr);
        if (Handle<JsonDataUnit> unit = m_provider->made->GetPersistentData(0))
            persistent = unit->Get();
        if (Handle<JsonDataUnit> unit = m_provider->made->GetTransientData(0))
            transient = unit->Get();

        // The window is closed before the dialog's own window goes; the units stay until the
        // dialog object does.
        EXPECT_EQ(m_provider->made->calls.back(), "Close 0");
        EXPECT_EQ(m_provider->made->dialogAtClose, dialogWindow);
        EXPECT_TRUE(m_provider->made->dialogAliveAtClose);
        EXPECT_EQ(m_host->GetKernel().DataUnitCount(), unitsBefore + 2);
    }
    // Leaving the block destroyed the dialog object, and both units left the kernel with it; the
    // query below confirms it by identifier for the persistent one.
    EXPECT_EQ(m_host->GetKernel().DataUnitCount(), unitsBefore);
    Handle<Zarn::Utility::Shared> gone;
    m_host->GetKernel().QueryObject(gone, persistentId);
    EXPECT_EQ(gone, nullptr);

    const ParamMap& creation = m_provider->made->creation;
    EXPECT_EQ(creation.at("LoadMode"), "PageFile");
    EXPECT_FALSE(persistentId.empty());
    EXPECT_FALSE(transientId.empty());
    EXPECT_NE(persistentId, transientId);
    EXPECT_EQ(creation.at("PersistentDataID"), persistentId);
    EXPECT_EQ(creation.at("TransientDataID"), transientId);
    // The persistent unit holds the whole parameter object, Caption and Position included. The
    // transient unit exists as well but holds null.
    EXPECT_EQ(persistent, params);
    EXPECT_TRUE(transient.isNull());

    // From the dialog's SetParent on: below the caption, data in, shown, and below the caption
    // again at the placement's new size.
    const std::string below = "Move 0 " + std::to_string(captionHeight) + " ";
    // Entries before the one that names the dialog are skipped, so the sequence is checked from a
    // known start.
    const auto from = std::find(calls.begin(), calls.end(), "SetParent " + std::to_string(HwndToId(dialogWindow)));
    ASSERT_NE(from, calls.end());
    const std::vector<std::string> expected{
        *from, "Move", "Command NewParam 0", "Show 1", "Move",
    };
    ASSERT_EQ(static_cast<std::size_t>(calls.end() - from), expected.size());
    // Only prefixes are compared, since the first Move's size is not fixed here. The last Move is
    // checked in full: with a caption 30 high, for example, it would read "Move 0 30 500 290", 290
    // being 320 less 30.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(from[i].substr(0, expected[i].size()), expected[i]) << i;
    EXPECT_EQ(from[1].substr(0, below.size()), below);
    EXPECT_EQ(calls.back(), below + std::to_string(client.right) + " " + std::to_string(client.bottom - captionHeight));
    // The requested size is met by the client area itself, so the caption lies inside it and has
    // to be taken off the content's height.
    EXPECT_EQ(client.Size(), CSize(500, 320));
    EXPECT_EQ(focus, child);
}

TEST_F(PopupTradeDlgTest, TheContentWindowDecidesThePreTranslation)
{
    UseProvider();
    CPopupTradeDlg dialog(Json::Value(), nullptr);
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = VK_ESCAPE;
    std::vector<BOOL> answers;
    // `key` is captured by reference because its window is known only once the dialog is up.
    // PreTranslateMessage is called directly, so the two answers are those of the content window:
    // TRUE, then FALSE for the same Escape key.
    ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
        key.hwnd = info.window;
        m_provider->made->preTranslateAnswer = TRUE;
        answers.push_back(dialog.PreTranslateMessage(&key));
        m_provider->made->preTranslateAnswer = FALSE;
        answers.push_back(dialog.PreTranslateMessage(&key));
        return IDCANCEL;
    });
    dialog.DoModal();
    EXPECT_EQ(answers, (std::vector<BOOL>{TRUE, FALSE}));
    ASSERT_NE(m_provider->made, nullptr);
    EXPECT_FALSE(m_provider->made->preTranslated.empty());
}

TEST_F(PopupTradeDlgTest, WithoutAContentWindowOrAKernelTheCloseBoxStillEndsIt)
{
    // The round with a kernel has to come first, because the second one clears the kernel and the
    // loop does not set it again.
    for (const bool kernel : {true, false}) {
        if (!kernel)
            SetKernel(nullptr);
        CPopupTradeDlg dialog(ParseJson(R"({"Caption": "行权下单"})"), nullptr);
        // The identifiers exist exactly when there is a kernel to register the data units with;
        // without one the dialog must still open and close.
        EXPECT_EQ(dialog.PersistentDataId().empty(), !kernel);
        EXPECT_EQ(dialog.TransientDataId().empty(), !kernel);
        ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
            const CRect box = dialog.GetCloseRect();
            Click(info.window, box.CenterPoint());
            // No answer is given, so the modal loop goes on and IDCANCEL has to come from the
            // click on the close box.
            return std::nullopt;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << kernel;
        EXPECT_FALSE(MessageWaitGuardFired());
    }
}

} // namespace
