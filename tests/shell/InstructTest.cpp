// The add-in's instructs as the host executes them: the login guard, the pop-up frame and its
// content windows, the lock check of the fast-mouse panel.
#include "ShellFixture.h"

#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/DlgPopup.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

// The component is loaded but nobody is logged in, which lets one test check the login guard; the
// others call Login first. Run executes an instruct and delivers what it queued before the test
// looks at the pop-up frame.
class InstructTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Loading comes before the provider is fetched; a fatal failure here keeps the test body
        // from running.
        ASSERT_TRUE(m_component->Load());
        m_provider = Instructs();
        ASSERT_NE(m_provider, nullptr);
    }

    Json::Value Run(const std::string& name, const Json::Value& params = Json::Value())
    {
        Json::Value result = m_provider->Execute(name, params, Json::Value());
        Deliver();
        return result;
    }

    // Compared as a whole value, so an answer with any further member would not match.
    static Json::Value Done()
    {
        Json::Value done;
        done["Done"] = true;
        return done;
    }
};

TEST_F(InstructTest, ListsTwelveInstructsInOrder)
{
    const auto list = m_provider->GetInstructs();
    // Fatal, because the rows below index the list up to entry 11.
    ASSERT_EQ(list->size(), 12u);
    struct Row {
        std::size_t index;
        const char* instruct;
        const char* name;
        const char* searchable;
    };
    const Row rows[] = {
        {0, "PopNormalTradePanel", "弹出传统下单面板", "false"},
        {2, "HideSpeedTradePanel", "隐藏闪电下单面板", "false"},
        {6, "PopDrawLineTradePanel", "弹出画线下单面板", "true"},
        {7, "102-1515", "行权", "true"},
        {11, "DragAndModifyOrder", "拖拽改单", "true"},
    };
    for (const Row& row : rows) {
        // Entries are read with at, which throws on a missing key, so an absent field cannot pass
        // as an empty one.
        const ParamMap& entry = (*list)[row.index];
        EXPECT_EQ(entry.at("Instruct"), row.instruct);
        EXPECT_EQ(entry.at("Name"), row.name);
        EXPECT_EQ(entry.at("Description"), row.name);
        EXPECT_EQ(entry.at("Searchable"), row.searchable);
    }
}

TEST_F(InstructTest, WithoutALoginEveryNameRunsTheLoginInstructInstead)
{
    std::vector<Json::Value> calls;
    // Stands in for the host's login window. Its "Shown" value is a marker that proves the host's
    // answer is returned in place of the usual "Done".
    m_host->Instructs().SetHostInstruct("ZRXIShowLogin", [&](const Json::Value& params, const Json::Value&) {
        calls.push_back(params);
        Json::Value shown;
        shown["Shown"] = 1;
        return shown;
    });
    // The unknown name is diverted as well, so the guard acts before the name is looked up.
    for (const char* name : {"PopNormalTradePanel", "ShowFastMousePanel", "NoSuchInstruct"}) {
        const Json::Value result = Run(name);
        EXPECT_EQ(result["Shown"].asInt(), 1) << name;
    }
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["MainLogin"].asString(), "1");
    EXPECT_EQ(calls[0]["InvokeType"].asString(), "1");
    EXPECT_EQ(m_provider->Popup(), nullptr);
}

TEST_F(InstructTest, ThePopupFrameIsCreatedOnceAndSwitchesItsContentWindow)
{
    Login();
    EXPECT_EQ(Run("HideSpeedTradePanel"), Done()); // before any frame: nothing
    EXPECT_EQ(m_provider->Popup(), nullptr);

    EXPECT_EQ(Run("PopNormalTradePanel"), Done());
    CDlgPopup* popup = m_provider->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_TRUE(popup->IsCurrentContentWindow("CWDlgTradeNormalPanel"));

    EXPECT_EQ(Run("PopNormalTradePanel"), Done());
    // The second run must reuse the frame, so the pointer taken above stays valid for the steps
    // that follow.
    EXPECT_EQ(m_provider->Popup(), popup);

    Run("HideSpeedTradePanel"); // the frame shows another type: it stays
    EXPECT_TRUE(popup->IsWindowVisible());

    Run("PopSpeedTradePanel");
    EXPECT_TRUE(popup->IsCurrentContentWindow("CWDlgTradeSpeedPanel"));
    // Now the hosted type matches, so the frame is hidden. It is not destroyed and keeps its
    // content, which the draw-line step below relies on.
    Run("HideSpeedTradePanel");
    EXPECT_FALSE(popup->IsWindowVisible());

    Run("PopDrawLineTradePanel"); // keeps the hosted window, shows the frame
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_TRUE(popup->IsCurrentContentWindow("CWDlgTradeSpeedPanel"));
}

TEST_F(InstructTest, EachPopupInstructHostsItsType)
{
    Login();
    struct Case {
        const char* instruct;
        const char* type;
    };
    // No two neighbouring rows share a type, so every row after the first has to switch the
    // frame's content.
    const Case cases[] = {
        {"PopThreeTradePanel", "CWDlgTradeThreePanel"}, {"PopComboOrderPanel", "CWDlgTradeCombo"},
        {"PopEmbeddedTradePanel", "CWDlgTradeEmbedded"}, {"PopSpeedTradePanel", "CWDlgTradeSpeedPanel"},
        {"PopNormalTradePanel", "CWDlgTradeNormalPanel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.instruct), Done()) << c.instruct;
        ASSERT_NE(m_provider->Popup(), nullptr);
        EXPECT_TRUE(m_provider->Popup()->IsCurrentContentWindow(c.type)) << c.instruct;
        EXPECT_TRUE(m_provider->Popup()->IsWindowVisible()) << c.instruct;
    }
}

TEST_F(InstructTest, TheFastMousePanelIsRefusedWhileTradingIsLocked)
{
    Login();
    // In place before the instruct runs, since the message box is modal and would otherwise wait
    // for a user.
    ModalAnswerer answer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDOK; });
    Engine()->SetTradingLocked(true);
    // A refusal still answers "Done"; the message box is the visible difference.
    EXPECT_EQ(Run("ShowFastMousePanel"), Done());
    const auto boxes = ModalRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].info.text, "交易已锁定，请解锁后再使用快鼠下单功能！");
    EXPECT_EQ(boxes[0].info.title, "提示");

    Engine()->SetTradingLocked(false);
    EXPECT_EQ(Run("ShowFastMousePanel"), Done());
    // Records add up over the test, so a count still at 1 means that the unlocked run raised no
    // further box.
    EXPECT_EQ(ModalRecords().size(), 1u);
}

TEST_F(InstructTest, InstructsWithoutTheirWindowStillAnswerDone)
{
    Login();
    // The exercise container of "102-1515" runs modally: ended at once here.
    std::vector<std::string> modals;
    // Declared after the list it fills, so it is destroyed first and never refers to a list that
    // is gone.
    ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
        modals.push_back(info.title);
        return IDCANCEL;
    });
    // Covers a name that does not exist and a drag without parameters. Of the four, one opens a
    // modal window, hence the single title below.
    for (const char* name : {"ShowPopupTradePanel", "102-1515", "Unknown", "DragAndModifyOrder"})
        EXPECT_EQ(Run(name), Done()) << name;
    EXPECT_EQ(modals.size(), 1u);
}

TEST_F(InstructTest, ThePopupTradeDialogRunsModallyOverTheActiveWindow)
{
    Login();
    std::vector<ModalInfo> shown;
    // Copies the details while the dialog is open, because its window no longer exists when they
    // are checked. Answering IDCANCEL ends the modal loop, without which Run would not return.
    ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
        shown.push_back(info);
        return IDCANCEL;
    });
    ::SetActiveWindow(m_host->Windows().main);
    Json::Value params;
    params["Caption"] = "行权下单";
    EXPECT_EQ(Run("PopupExerciseTradePanel", params), Done());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateId, 108);
    EXPECT_EQ(shown[0].title, "行权下单");
    // The owner is the window that was made active just before the instruct ran.
    EXPECT_EQ(shown[0].owner, m_host->Windows().main);
    EXPECT_FALSE(::IsWindow(shown[0].window)); // destroyed when the modal loop ended
}

} // namespace
