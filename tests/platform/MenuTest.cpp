// Menus: items and their states, and TrackPopupMenu answered by the automation hook or driven by
// keys, returning the command or posting it.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Menu.h>

#include <gtest/gtest.h>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// Builds the same six-entry popup menu for each test and checks item states, the way a pick is
// delivered and what the owner window hears. A T::ModalAnswerer decides how TrackPopupMenu ends: a
// returned value is taken as the picked command, while std::nullopt leaves the choice to the
// menu's own loop and the keys pressed for it. With TPM_RETURNCMD the pick is the function's
// result; without it, the owner gets a posted WM_COMMAND. The modal records outlive a single test,
// so the fixture clears them on both sides.
enum : UINT { kFollow = 2001, kNoConfirm = 2002, kHedge = 2003, kHelp = 2004, kSubItem = 2005 };

// `environment` is a member, so it is built before SetUp runs and destroyed after TearDown; the
// window and the menus live inside its lifetime.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, kFollow, "跟单设置");
        AppendMenu(menu, MF_STRING | MF_CHECKED, kNoConfirm, "下单无需确认");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING | MF_GRAYED, kHedge, "套保");
        sub = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, kSubItem, "子项");
        // With MF_POPUP the id argument carries the sub-menu's handle, so this entry has no
        // command id. The positions used by the tests are 0 kFollow, 1 kNoConfirm, 2 separator, 3
        // kHedge, 4 sub-menu, 5 kHelp.
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "更多");
        AppendMenu(menu, MF_STRING, kHelp, "帮助");
        T::ClearModalRecords();
    }
    void TearDown() override
    {
        // The attached sub-menu is destroyed along with its parent, so `sub` gets no call of its
        // own.
        DestroyMenu(menu);
        DestroyWindow(owner);
        T::ClearModalRecords();
    }

    ControlTestEnvironment environment;
    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

TEST_F(Menus, StatesAreSetAndReportedWithTheirPreviousValues)
{
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    EXPECT_EQ(CheckMenuItem(menu, kFollow, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, kFollow, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // An unknown id gives -1, because 0 is MF_UNCHECKED and therefore a valid previous state.
    EXPECT_EQ(CheckMenuItem(menu, 9999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(menu, kHedge, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // Position 1 is kNoConfirm, enabled until now. The state read on the next line joins the check
    // mark from SetUp with the two flags set here.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_DISABLED | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, kNoConfirm, MF_BYCOMMAND), MF_CHECKED | MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    // Commands are found inside sub-menus too.
    EXPECT_EQ(CheckMenuItem(menu, kSubItem, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetSubMenu(menu, 4), sub);
    // -1 marks an entry that opens a sub-menu and so has no command of its own.
    EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(menu, 5), kHelp);
    char text[32] = {};
    // The length counts bytes without the terminator: two characters of three UTF-8 bytes each
    // make 6.
    EXPECT_EQ(GetMenuString(menu, kHelp, text, sizeof text, MF_BYCOMMAND), 6);
    EXPECT_STREQ(text, "帮助");
    EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub)) << "deleting destroys the sub-menu";
    EXPECT_EQ(GetMenuItemCount(menu), 5);
}

TEST_F(Menus, AnswererPicksTheCommandAndTheRecordListsTheItems)
{
    std::string listed;
    T::ModalAnswerer answerer([&listed](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        listed = info.text;
        EXPECT_NE(MenuOfWindow(info.window), nullptr);
        return kNoConfirm;
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 50, 60, 0, owner, nullptr), static_cast<BOOL>(kNoConfirm));
    // Each command of the top level gives one line of id, tab and text, the greyed one included.
    // The separator and the sub-menu entry give none.
    EXPECT_EQ(listed, "2001\t跟单设置\n2002\t下单无需确认\n2003\t套保\n2004\t帮助\n");
    std::vector<T::ModalRecord> records = T::ModalRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].info.kind, T::ModalKind::Menu);
    EXPECT_EQ(records[0].info.owner, owner);
    EXPECT_EQ(records[0].result, std::optional<INT_PTR>(kNoConfirm));
    // Nothing was posted: the command came back as the result.
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, owner, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

TEST_F(Menus, WithoutReturnCmdThePickArrivesAsAPostedCommand)
{
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return kFollow; });
    // Without TPM_RETURNCMD the result says only that the call succeeded; the picked id has to be
    // read from the queue.
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, owner, nullptr));
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kFollow);
    // A high word of 0 marks a WM_COMMAND that comes from a menu.
    EXPECT_EQ(HIWORD(msg.wParam), 0);
}

TEST_F(Menus, AnAnswerCanOnlyPickWhatAPersonCould)
{
    // The three answers are a greyed item, an id the menu lacks and no pick at all. Each must end
    // as 0.
    for (UINT answer : {static_cast<UINT>(kHedge), 9999u, 0u}) {
        T::ModalAnswerer answerer([answer](const T::ModalInfo&) -> std::optional<INT_PTR> { return answer; });
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0) << answer;
    }
}

TEST_F(Menus, KeysDriveTheMenuLoop)
{
    struct Case {
        std::vector<UINT> keys;
        UINT command;
    };
    // Nothing is highlighted when the menu opens, so the first Down lands on kFollow and the first
    // Up wraps round to the last entry, kHelp.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, kFollow},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, kNoConfirm},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 0},        // the separator is passed, 套保 is greyed
        {{VK_UP, VK_RETURN}, kHelp},
        {{VK_DOWN, VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        T::ModalAnswerer answerer([&c](const T::ModalInfo&) -> std::optional<INT_PTR> {
            for (UINT key : c.keys)
                T::PressKey(key);
            return std::nullopt;
        });
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), static_cast<BOOL>(c.command)) << c.keys.size();
    }
}

TEST_F(Menus, OwnerHearsTheMenuOpen)
{
    std::vector<UINT> seen;
    // Answering 0 picks nothing and ends the menu at once, yet the owner must still hear it open
    // and close.
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return 0; });
    struct Probe {
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_INITMENUPOPUP || message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP)
                Seen().push_back(message);
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        // A window procedure is a plain function and cannot capture a local, so the messages are
        // gathered in a static list reached through this function.
        static std::vector<UINT>& Seen()
        {
            static std::vector<UINT> seen;
            return seen;
        }
    };
    WNDCLASS wc{};
    wc.lpfnWndProc = &Probe::Proc;
    wc.lpszClassName = "ZarnMenuOwnerProbe";
    RegisterClass(&wc);
    HWND probe = CreateWindowEx(0, "ZarnMenuOwnerProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, probe, nullptr);
    EXPECT_EQ(Probe::Seen(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    DestroyWindow(probe);
}

} // namespace
