// Modal dialogs: their own loop, the owner disabled meanwhile, the automation answerer and the
// record, nested dialogs that end innermost first, and the ways a run ends.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// Runs modal dialogs on the test's own thread and checks how each run ends, what it returns and
// what state it leaves behind. DialogBoxParam blocks, so a test prepares its input beforehand: an
// answerer is called once the dialog is shown and either returns a result, which ends the run, or
// queues input and returns nullopt, which leaves the dialog's loop to process it. Dialog
// procedures and the recorder's handler act from inside that loop. Afterwards the tests examine
// the returned value, the modal records and whether the owner is enabled again.
constexpr UINT kOpenInner = WM_APP + 1;
// Both private messages are posted, not sent, so their work starts from a running modal loop after
// WM_INITDIALOG has returned.
constexpr UINT kEndSelf = WM_APP + 2;

constexpr DialogItemTemplate kItems[] = {
    {.id = 601, .className = "EDIT", .style = WS_VISIBLE | WS_TABSTOP, .x = 5, .y = 5, .cx = 80, .cy = 12},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, .x = 5, .y = 25, .cx = 40, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = WS_VISIBLE | WS_TABSTOP, .x = 50, .y = 25, .cx = 40, .cy = 14},
};
// Has no WS_VISIBLE: a modal run shows the dialog itself, whereas a test creating it modeless must
// call ShowWindow.
constexpr DialogTemplate kOuter{.id = 9501, .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, .cx = 100, .cy = 45,
    .caption = "设置条件单", .fontFace = "宋体", .fontSize = 9, .items = kItems};
constexpr DialogTemplate kInner{.id = 9502, .style = WS_POPUP | WS_CAPTION | DS_SETFONT, .cx = 100, .cy = 45,
    .caption = "确认", .fontFace = "宋体", .fontSize = 9, .items = kItems};

// Ends with the command pressed (IDOK / IDCANCEL), as most dialogs do.
INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, which is also the high word of the commands that Enter and Esc produce, so
    // this one condition covers both mouse and keyboard.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    // Commands that end the dialog return above and never reach the recorder; everything else is
    // recorded and offered to its handler.
    return RecordingDialogProc(dialog, message, wParam, lParam);
}

class ModalDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration lets the tests name a template by its id, as in MAKEINTRESOURCE(9501).
        // TearDown must undo it, since registrations are not tied to the fixture's lifetime.
        RegisterDialogTemplate(&kOuter);
        RegisterDialogTemplate(&kInner);
        // A real, visible owner is needed to observe that it is disabled during a run and enabled
        // afterwards.
        owner = CreateWindowEx(0, WC_STATIC, "主窗口", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        T::ClearModalRecords();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        UnregisterDialogTemplate(&kInner);
        UnregisterDialogTemplate(&kOuter);
        T::ClearModalRecords();
    }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND owner = nullptr;
};

TEST_F(ModalDialogs, AnswererEndsTheDialogAtOnceAndItIsRecorded)
{
    // Starts as true, the failing value, so the check below also fails if the answerer is never
    // called.
    bool ownerEnabledWhileShown = true;
    HWND seenWindow = nullptr;
    T::ModalAnswerer answerer([&](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        ownerEnabledWhileShown = IsWindowEnabled(owner) != FALSE;
        seenWindow = info.window;
        EXPECT_TRUE(IsWindowVisible(info.window));
        return IDOK;
    });
    INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(ownerEnabledWhileShown);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The handle was saved inside the answerer because the window no longer exists once
    // DialogBoxParam returns.
    EXPECT_FALSE(IsWindow(seenWindow)) << "the dialog is destroyed after its run";

    std::vector<T::ModalRecord> records = T::ModalRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].info.kind, T::ModalKind::Dialog);
    EXPECT_EQ(records[0].info.templateId, 9501);
    EXPECT_EQ(records[0].info.title, "设置条件单");
    EXPECT_EQ(records[0].info.owner, owner);
    EXPECT_TRUE(records[0].answeredByHook);
    ASSERT_TRUE(records[0].result.has_value());
    EXPECT_EQ(*records[0].result, IDOK);
}

TEST_F(ModalDialogs, AnswererMayActLikeAPersonAndLetTheLoopRun)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        INT_PTR result;
    };
    // Each action only queues input or a message; the loop handles it after the answerer has
    // returned. Enter presses the default button, while Esc and WM_CLOSE arrive as IDCANCEL, so
    // EndOnCommand sees a command in all four cases.
    const Case cases[] = {
        {"click cancel", [](HWND d) { HWND b = GetDlgItem(d, IDCANCEL); T::Click(b, CentreOf(b)); }, IDCANCEL},
        {"enter", [](HWND) { T::PressKey(VK_RETURN); }, IDOK},
        {"escape", [](HWND) { T::PressKey(VK_ESCAPE); }, IDCANCEL},
        {"close", [](HWND d) { PostMessage(d, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Scoped to one iteration, so it is gone before the next case installs its own and its
        // reference to `c` stays valid.
        T::ModalAnswerer answerer([&c](const T::ModalInfo& info) -> std::optional<INT_PTR> {
            c.act(info.window);
            return std::nullopt;
        });
        EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0), c.result) << c.name;
        T::AdvanceClock(1000);
    }
    std::vector<T::ModalRecord> records = T::ModalRecords();
    ASSERT_EQ(records.size(), 4u);
    // The answerer acted but returned nullopt, so the result counts as the dialog's own and not as
    // the hook's.
    EXPECT_FALSE(records[0].answeredByHook);
    EXPECT_EQ(records[0].result, std::optional<INT_PTR>(IDCANCEL));
}

TEST_F(ModalDialogs, NestedDialogsEndInnermostFirst)
{
    std::vector<std::string> order;
    HWND outer = nullptr;
    // One handler serves both dialogs, because RecordingDialogProc passes everything to the single
    // current recorder.
    recorder.handler = [&](HWND dialog, UINT message, WPARAM, LPARAM lParam, INT_PTR*) {
        // The run's parameter tells the dialogs apart: 1 outer, 2 inner.
        if (message == WM_INITDIALOG && lParam == 1) {
            outer = dialog;
            PostMessage(dialog, kOpenInner, 0, 0);
        }
        if (message == WM_INITDIALOG && lParam == 2) {
            // The outer dialog is told to end while the inner one still runs.
            EndDialog(outer, 5);
            // Posted after the outer dialog has been told to end, which proves that the inner loop
            // goes on handling messages regardless.
            PostMessage(dialog, kEndSelf, 0, 0);
        }
        if (message == kOpenInner) {
            // Blocks inside the outer dialog's message handling until the inner run is over. The
            // outer loop can act on its own end only after this returns, so its window must still
            // exist below.
            INT_PTR inner = DialogBoxParam(nullptr, MAKEINTRESOURCE(9502), dialog, RecordingDialogProc, 2);
            order.push_back("inner returned " + std::to_string(inner));
            EXPECT_TRUE(IsWindow(outer)) << "the outer dialog outlives the inner run";
        }
        if (message == kEndSelf) {
            order.push_back("inner ending");
            EndDialog(dialog, 7);
        }
        return false;
    };
    // Parameter 1 opens the outer dialog, which posts kOpenInner. The inner one starts with
    // parameter 2, ends the outer with 5, then itself with 7. Results therefore come back as 7
    // first and 5 second.
    INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, RecordingDialogProc, 1);
    order.push_back("outer returned " + std::to_string(result));
    EXPECT_EQ(order, (std::vector<std::string>{"inner ending", "inner returned 7", "outer returned 5"}));
    std::vector<T::ModalRecord> records = T::ModalRecords();
    ASSERT_EQ(records.size(), 2u);
    // Records follow the order in which the runs started, not the order in which they ended.
    EXPECT_EQ(records[0].info.templateId, 9501);
    EXPECT_EQ(records[1].info.templateId, 9502);
    EXPECT_EQ(records[1].info.owner, outer) << "the inner dialog is owned by the outer one";
    EXPECT_EQ(records[0].result, std::optional<INT_PTR>(5));
    EXPECT_EQ(records[1].result, std::optional<INT_PTR>(7));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialogs, DestroyedByItsOwnHandlerEndsTheRun)
{
    recorder.handler = [](HWND dialog, UINT message, WPARAM wParam, LPARAM, INT_PTR*) {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            // The result has to be set before the window goes: the run returns 9 although its
            // dialog was destroyed inside the handler.
            EndDialog(dialog, 9);
            DestroyWindow(dialog);
        }
        return false; // the default processing runs for a dialog that is gone
    };
    T::ModalAnswerer answerer([](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        HWND ok = GetDlgItem(info.window, IDOK);
        T::Click(ok, CentreOf(ok));
        return std::nullopt;
    });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, RecordingDialogProc, 0), 9);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialogs, EndedDuringInitialisationIsNeverShownNorOffered)
{
    bool offered = false;
    // Would answer IDOK, which is 1, so the 42 returned below can only come from the EndDialog in
    // WM_INITDIALOG.
    T::ModalAnswerer answerer([&offered](const T::ModalInfo&) -> std::optional<INT_PTR> {
        offered = true;
        return IDOK;
    });
    recorder.handler = [](HWND dialog, UINT message, WPARAM, LPARAM, INT_PTR*) {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, 42);
        return false;
    };
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, RecordingDialogProc, 0), 42);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(T::ModalRecords().empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialogs, QuitMessageEndsTheRunAndIsPutBack)
{
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> {
        PostQuitMessage(3);
        return std::nullopt;
    });
    // A run cut short by WM_QUIT returns -1, not a command id.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0), -1);
    MSG msg{};
    // The quit message is back in the queue for the outer loop, with its exit code 3 intact.
    // Removing it here keeps it from the fixture's final pumping.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// A person who answered a question with the keyboard goes on with the control they pressed:
// the focus is back on it, so Space presses it again, whatever kind of window holds it.
TEST_F(ModalDialogs, TheFocusGoesBackToTheControlThatHadItWhenTheRunEnds)
{
    // Static storage is required: a constexpr template may refer to this array only if its address
    // is a constant.
    static constexpr DialogItemTemplate kPanelItems[] = {
        {.id = 701, .className = "BUTTON", .text = "买入", .style = WS_VISIBLE | WS_TABSTOP, .x = 5, .y = 5, .cx = 40, .cy = 14},
        {.id = 702, .className = "BUTTON", .text = "卖出", .style = WS_VISIBLE | WS_TABSTOP, .x = 50, .y = 5, .cx = 40, .cy = 14},
    };
    static constexpr DialogTemplate kPanel{.id = 9503, .style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT,
        .cx = 100, .cy = 30, .fontFace = "宋体", .fontSize = 9, .items = kPanelItems};
    // Has no controls of its own. The panel is created inside it as a child dialog, so the focused
    // button lies two levels below the top window.
    static constexpr DialogTemplate kFrame{.id = 9504, .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
        .cx = 120, .cy = 60, .caption = "交易", .fontFace = "宋体", .fontSize = 9, .items = {}};
    RegisterDialogTemplate(&kPanel);
    RegisterDialogTemplate(&kFrame);

    // `id` is the command expected when Space presses the control; 0 marks the plain window, which
    // has no recording dialog procedure to receive one.
    struct Owner {
        const char* name;
        HWND top;
        HWND control;
        int id;
    };
    std::vector<Owner> owners;
    HWND plainButton = CreateWindowEx(0, "BUTTON", "全撤", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 24, owner,
                                      reinterpret_cast<HMENU>(703), nullptr, nullptr);
    owners.push_back({"plain window", owner, plainButton, 0});
    HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(9501), nullptr, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    owners.push_back({"modeless dialog", dialog, GetDlgItem(dialog, IDCANCEL), IDCANCEL});
    HWND frame = CreateDialogParam(nullptr, MAKEINTRESOURCE(9504), nullptr, RecordingDialogProc, 0);
    HWND panel = CreateDialogParam(nullptr, MAKEINTRESOURCE(9503), frame, RecordingDialogProc, 0);
    owners.push_back({"panel in a frame", frame, GetDlgItem(panel, 702), 702});

    struct Run {
        const char* name;
        std::function<void(HWND)> run;
    };
    // The first run ends through a key handled by its loop, the second by an immediate answer with
    // no input, so the focus must return on both paths.
    const Run runs[] = {
        {"message box answered by Enter",
         [](HWND from) {
             T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> {
                 T::PressKey(VK_RETURN);
                 return std::nullopt;
             });
             EXPECT_EQ(MessageBox(from, "确认发出以下委托？", "下单确认", MB_OKCANCEL), IDOK);
         }},
        {"dialog answered at once",
         [](HWND from) {
             T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return IDOK; });
             EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9502), from, EndOnCommand, 0), IDOK);
         }},
    };
    for (const Owner& o : owners) {
        for (const Run& r : runs) {
            SCOPED_TRACE(std::string(o.name) + ", " + r.name);
            // Activation comes first, as activating a window can itself move the focus; the
            // assertion then confirms the starting point before each run.
            SetActiveWindow(o.top);
            SetFocus(o.control);
            ASSERT_EQ(GetFocus(), o.control);
            // Passes the button itself, not its top-level window, as the owner, so the run has to
            // cope with a child control in that role.
            r.run(o.control);
            EXPECT_EQ(GetActiveWindow(), o.top);
            EXPECT_EQ(GetFocus(), o.control);
            if (o.id == 0)
                continue;
            // Drops what the run and earlier rounds recorded, so the comparison below proves that
            // Space caused exactly one command.
            recorder.Clear();
            Press(o.top, VK_SPACE);
            EXPECT_EQ(recorder.CommandIds(), std::vector<int>{o.id});
            T::AdvanceClock(1000);
        }
    }
    // Destroying the frame takes its child panel along; the plain button goes with `owner` in
    // TearDown.
    DestroyWindow(frame);
    DestroyWindow(dialog);
    UnregisterDialogTemplate(&kFrame);
    UnregisterDialogTemplate(&kPanel);
}

TEST_F(ModalDialogs, MissingMessageFailsTheRunInsteadOfHanging)
{
    // Replaces the limit of 2000 set by the environment, whose destructor resets it to 0. The
    // answerer does nothing, so no input ever arrives and only the guard can end the wait.
    T::SetMessageWaitGuard(50);
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return std::nullopt; });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0), -1);
    // Distinguishes this -1 from the one a quit message gives.
    EXPECT_TRUE(T::MessageWaitGuardFired());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

} // namespace

namespace {

TEST_F(ModalDialogs, TheThreadsMessageFiltersSeeEveryMessageFirstNewestFirst)
{
    // The newer filter takes Esc; the older one sees the rest, so the run is ended by Enter.
    std::vector<std::string> seen;
    // Returns FALSE, so it only watches: the message goes on to the dialog. Both filters hold
    // references to `seen` and must be removed before it goes out of scope.
    HHOOK older = SetMessageFilter([&](int code, MSG* msg) {
        if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN)
            seen.push_back("older " + std::to_string(msg->wParam));
        return FALSE;
    });
    // Returning TRUE consumes the message: neither the older filter nor the dialog sees this Esc,
    // so it does not cancel the run.
    HHOOK newer = SetMessageFilter([&](int, MSG* msg) {
        if (msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE)
            return FALSE;
        seen.push_back("newer took Esc");
        return TRUE;
    });
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> {
        T::PressKey(VK_ESCAPE);
        T::PressKey(VK_RETURN);
        return std::nullopt;
    });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0), IDOK);
    // 13 is VK_RETURN. The missing "older 27" shows that the consumed Esc never reached the older
    // filter.
    EXPECT_EQ(seen, (std::vector<std::string>{"newer took Esc", "older 13"}));

    // Removed filters are asked no more, and another thread's filters never.
    EXPECT_TRUE(UnhookMessageFilter(newer));
    EXPECT_FALSE(UnhookMessageFilter(newer));
    // Would consume every message if it were asked, so the Esc below could not end the run. The
    // different thread id is what keeps it out.
    HHOOK elsewhere = SetMessageFilter([](int, MSG*) { return TRUE; }, GetCurrentThreadId() + 1);
    seen.clear();
    // Installed while the first answerer is still alive. The run ends with IDCANCEL and no Enter
    // is seen, so only the newer one was asked.
    T::ModalAnswerer escape([](const T::ModalInfo&) -> std::optional<INT_PTR> {
        T::PressKey(VK_ESCAPE);
        return std::nullopt;
    });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9501), owner, EndOnCommand, 0), IDCANCEL);
    // 27 is VK_ESCAPE, which reaches the older filter now that the newer one is gone.
    EXPECT_EQ(seen, std::vector<std::string>{"older 27"});
    UnhookMessageFilter(elsewhere);
    UnhookMessageFilter(older);
}

} // namespace
