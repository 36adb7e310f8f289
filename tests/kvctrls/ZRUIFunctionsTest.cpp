// The library's free functions: message boxes by type, the frequency limiter, the price modes of
// a price box, and the modal run of a created dialog.
#include <KVCtrls/MenuWnd.h>
#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZrDlg2.h>
#include <KVCtrls/ZrSpinEdit.h>

#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>
#include <json/value.h>

namespace {

using namespace Zarn::Platform::Testing;

// The type goes through to the box unchanged, and the pressed button comes back as its standard
// Windows id. 0x40024 is MB_TOPMOST 0x40000, MB_ICONQUESTION 0x20 and MB_YESNO 4 together, so
// IDYES returns 6.
TEST(ZRUIMsgBox, TypesAndAnswers)
{
    struct Case {
        UINT type;
        INT_PTR pressed;
        int expect;
    } cases[] = {
        {0x40, IDOK, 1},        // notice
        {0x41, IDOK, 1},        // OK / Cancel
        {0x41, IDCANCEL, 2},
        {0x30, IDOK, 1},        // warning
        {4, IDYES, 6},          // Yes / No
        {4, IDNO, 7},
        {0x40024, IDYES, 6},    // Yes / No, question, topmost
    };
    for (const Case& c : cases) {
        // Records pile up across calls, so they are cleared for each case; the size check below
        // then proves that exactly one box was shown.
        ClearModalRecords();
        ModalAnswerer answer([&](const ModalInfo&) -> std::optional<INT_PTR> { return c.pressed; });
        EXPECT_EQ(ZRUI_MsgBox(static_cast<HWND>(nullptr), "部分委托撤单失败，委托处于不可撤状态。", "提示", 0, c.type), c.expect)
            << std::hex << c.type;
        // ASSERT rather than EXPECT, because the next line reads the first record and must not run
        // without one.
        ASSERT_EQ(ModalRecords().size(), 1u);
        const ModalInfo shown = ModalRecords()[0].info;
        EXPECT_EQ(shown.kind, ModalKind::MessageBox);
        EXPECT_EQ(shown.buttons, c.type);
        EXPECT_EQ(shown.title, "提示");
        EXPECT_EQ(shown.text, "部分委托撤单失败，委托处于不可撤状态。");
    }
}

// The texts are joined in array order with nothing put between them: the spaces around "5" come
// from the parts. The answer is given twice, as the return value and as Result in the out value.
TEST(ZRUIMsgBox, ExShowsThePartsTogether)
{
    ClearModalRecords();
    ModalAnswerer answer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDOK; });
    Json::Value parts(Json::arrayValue);
    for (const char* text : {"确认行权 ", "5", " 手？"}) {
        Json::Value part(Json::objectValue);
        part["Size"] = 12;
        part["Weight"] = 400;
        part["Fonts"] = "宋体";
        part["Color"] = 0;
        part["text"] = text;
        parts.append(part);
    }
    Json::Value out;
    EXPECT_EQ(ZRUI_MsgBoxEx(nullptr, parts, "提示", 0x41, &out), 1);
    EXPECT_EQ(out["Result"], 1);
    ASSERT_EQ(ModalRecords().size(), 1u);
    EXPECT_EQ(ModalRecords()[0].info.text, "确认行权 5 手？");
}

// The limit is kept per account id and kind of action. The first pass is at 5000; the try at 5999
// is refused and the one at 6000 passes, so the interval is a full 1000 ms and the refused tries
// at 5000 and 5999 do not restart it.
TEST(ZRUILimitFrequency, SecondActionWithinASecondIsRefused)
{
    ManualClock clock(5000);
    Json::Value account(Json::objectValue);
    account["EAccountID"] = "FUT-LIMIT";
    EXPECT_TRUE(ZRUI_CheckLimitFrequency(nullptr, account, 1));
    EXPECT_FALSE(ZRUI_CheckLimitFrequency(nullptr, account, 1));
    EXPECT_TRUE(ZRUI_CheckLimitFrequency(nullptr, account, 2)); // another kind of action
    Json::Value other = account;
    other["EAccountID"] = "FUT-OTHER";
    EXPECT_TRUE(ZRUI_CheckLimitFrequency(nullptr, other, 1));   // another account
    clock.Advance(999);
    EXPECT_FALSE(ZRUI_CheckLimitFrequency(nullptr, account, 1));
    clock.Advance(1);
    EXPECT_TRUE(ZRUI_CheckLimitFrequency(nullptr, account, 1));
}

// The lists are compared as vectors, so the order of the modes counts as well as their presence.
TEST(ZRUIInitFuturePrice, ModesByKindAndOptions)
{
    struct Case {
        int kind;
        bool noMarket;
        std::vector<std::string> modes;
    } cases[] = {
        {0, false, {"1", "2", "3", "4", "5", "d", "e", "6"}},
        {0, true, {"1", "2", "3", "4", "5", "d", "e"}},
        {1, false, {"1", "2", "4", "5"}},
        {2, false, {"1", "4", "5"}},
    };
    for (const Case& c : cases) {
        CZrPriceHSpinEdit edit;
        Json::Value options(Json::objectValue);
        // The key is left out, not set to false, in the other cases, so they also show that a
        // missing option keeps mode "6" for kind 0.
        if (c.noMarket)
            options["SHFENoAnyPrice"] = true;
        ZRUI_InitFuturePrice(&edit, c.kind, nullptr, options);
        EXPECT_EQ(edit.GetPriceModes(), c.modes) << c.kind << c.noMarket;
    }
}

constexpr Zarn::Platform::DialogItemTemplate kModalItems[] = {
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | BS_DEFPUSHBUTTON, .x = 10, .y = 10, .cx = 40, .cy = 14},
};
// Registered by address, so it stands at namespace scope with its items and outlives the
// registration. Its id must match the one given to CZrDlg2 and Create below.
constexpr Zarn::Platform::DialogTemplate kModal{
    .id = 52903, .style = WS_POPUP | DS_SETFONT, .cx = 100, .cy = 40, .caption = "行权", .fontFace = "宋体", .fontSize = 9, .items = kModalItems};

// The window is created first, and ZRUI_DoModalFunc then runs it and returns the id that ended it.
// A null window has nothing to run and gives -1.
TEST(ZRUIDoModalFunc, RunsACreatedDialogUntilItEnds)
{
    Zarn::Platform::RegisterDialogTemplate(&kModal);
    CZrDlg2 dlg(52903, nullptr);
    ASSERT_TRUE(dlg.Create(52903, nullptr));
    // The person presses OK once the dialog runs.
    ModalAnswerer answer([](const ModalInfo& m) -> std::optional<INT_PTR> {
        ::PostMessage(m.window, WM_COMMAND, IDOK, 0);
        // No answer here leaves the dialog running, so its end comes from the WM_COMMAND, which
        // was posted, not sent, and waits in the queue until the loop takes it.
        return std::nullopt;
    });
    EXPECT_EQ(ZRUI_DoModalFunc(dlg.m_hWnd, "ZRXAddinFuture", nullptr, Json::Value(), Json::Value(), Json::Value()), IDOK);
    EXPECT_EQ(ZRUI_DoModalFunc(nullptr, "ZRXAddinFuture", nullptr, Json::Value(), Json::Value(), Json::Value()), -1);
    // The window goes before the template it was built from.
    dlg.DestroyWindow();
    Zarn::Platform::UnregisterDialogTemplate(&kModal);
}

TEST(ZRUIMenuWnd, PickedItemReachesTheCommandCallback)
{
    CMenuWnd menu(0);
    std::vector<int> commands;
    menu.SetMenuEvent(
        [](CMenuWnd::RunMode* mode) {
            if (mode->id == 102)
                mode->enabled = false; // the owner says, as the menu opens, what cannot be picked
        },
        [&](HWND, int id) { commands.push_back(id); }, nullptr);
    menu.AddMenu(101, "跟单设置", 0, false, 0, 0, -1);
    menu.AddMenu(0, "", 2, false, 0, 0, -1);
    menu.AddMenu(102, "止损止盈", 0, false, 0, 0, -1);
    menu.AddMenu(103, "下单无需确认", 0, true, 0, 0, -1);
    std::string listed;
    // The answerer captures this by reference, so changing it later changes the answer to the
    // second PopupMenu.
    INT_PTR pick = 103;
    ModalAnswerer answer([&](const ModalInfo& m) -> std::optional<INT_PTR> {
        listed = m.text;
        return m.kind == ModalKind::Menu ? std::optional<INT_PTR>(pick) : std::nullopt;
    });
    // The "Static" class has to be registered before CreateWindowEx can make the owner from it.
    Zarn::Platform::RegisterStandardControls();
    HWND owner = ::CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(menu.PopupMenu(10, 10, owner), 103);
    EXPECT_NE(listed.find("下单无需确认"), std::string::npos);
    // A disabled item cannot be picked, and nothing picked calls nothing.
    pick = 102;
    EXPECT_EQ(menu.PopupMenu(10, 10, owner), 0);
    // Still only the 103 of the first run: the disabled 102 returned 0 and never reached the
    // callback.
    EXPECT_EQ(commands, std::vector<int>{103});
    ::DestroyWindow(owner);
}

} // namespace
