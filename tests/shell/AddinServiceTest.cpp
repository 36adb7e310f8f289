// The add-in's service and the application object behind it: panel functions by number, the
// registry's pre-translation order, and destroying the panels.
#include "ShellFixture.h"

#include <cstdio>

#include <ZarnShell/AddinApp.h>
#include <ZarnShell/AddinService.h>

using namespace Zarn::Interface;

namespace {

// A docked panel that records the messages offered to it.
class RecordingPanel : public CZrDlgOperate2 {
public:
    RecordingPanel(std::vector<RecordingPanel*>& offers, BOOL answer)
        : CZrDlgOperate2(0, nullptr), m_offers(offers), m_answer(answer)
    {
    }
    BOOL PreTansMsg(MSG*) override
    {
        // All panels of a test append to one list, so it shows the order across panels as well as
        // who was asked.
        m_offers.push_back(this);
        return m_answer;
    }

private:
    // Held by reference, so the list must outlive the panels; the test declares it before them.
    std::vector<RecordingPanel*>& m_offers;
    BOOL m_answer;
};

ZRXTemplate::FuncRequest Request(std::int32_t func, const char* funcText)
{
    ZRXTemplate::FuncRequest request;
    request.nFuncNo = func;
    ZRXTemplate::SetRequestText(request.szFuncStr, funcText);
    return request;
}

// Builds the text form in which the panel number is the field between the first two dashes, for
// example ZRXConfig,-1503-@ for panel 1503.
std::string FuncText(int panelNo)
{
    char text[64];
    std::snprintf(text, sizeof text, "ZRXConfig,-%d-@", panelNo);
    return text;
}

class AddinServiceTest : public ShellFixture {
protected:
    Zarn::Service::ZRXAddinFutureInterface m_service;
    // The service is a plain member and not allocated on its own. The reference taken here keeps
    // balanced counting elsewhere from bringing the count down to zero while the fixture lives.
    AddinServiceTest() { m_service.IncRef(); }
};

TEST_F(AddinServiceTest, PanelFunctionsAnswerByFunctionAndPanelNumber)
{
    // A null request is answered with -1, which sets it apart from the 0 that the table expects
    // for unknown functions and panels.
    EXPECT_EQ(m_service.CallFunc(nullptr, {}, {}, {}), -1);
    struct Case {
        std::int32_t func;
        std::string text;
        std::int32_t result;
    };
    const Case cases[] = {
        {1001, "ZRXConfig", 0},           // no second field: panel 0
        {1001, FuncText(1599), 0},        // no such panel
        {1002, FuncText(1529), 0},        // the toolbar bar is never hidden this way
        {1002, FuncText(1503), 0},        // never shown
        {1003, FuncText(1535), 1},        // closing an embedded panel answers 1, found or not
        {1003, FuncText(1503), 0},
        {1004, FuncText(1503), 0},        // unknown function
        {1001, FuncText(1515), 0},        // the exercise container answers 0
    };
    for (const Case& c : cases) {
        ZRXTemplate::FuncRequest request = Request(c.func, c.text.c_str());
        EXPECT_EQ(m_service.CallFunc(&request, {}, {}, {}), c.result) << c.func << " " << c.text;
    }
    EXPECT_EQ(PanelNumberOf(Request(1001, "ZRXConfig,-1503-@")), 1503);
    // Reading the number stops at the first character that is not a digit, so 15x gives 15. The
    // text before the first dash does not matter.
    EXPECT_EQ(PanelNumberOf(Request(1001, "a-15x-b")), 15);
}

TEST_F(AddinServiceTest, DescribesTheComponent)
{
    Json::Value info(Json::objectValue);
    m_service.GetComponentInfo(info);
    EXPECT_EQ(info["ComponentID"].asString(), "102");
    EXPECT_EQ(info["ComponentName"].asString(), "交易组件_期货");
    EXPECT_EQ(info["ComponentFile"].asString(), "ZRXAddinFuture.dll");
    EXPECT_EQ(info["ComponentCreateDate"].asInt(), 20161218);
    EXPECT_EQ(info["ComponentModifyDate"].asInt(), 20161220);
    EXPECT_EQ(info["ComponentVersion"].asString(), "B001");
    EXPECT_EQ(m_service.GetInstanceName(), "Zarn.Platform.Service.ZRXAddinFuture.1");
}

TEST_F(AddinServiceTest, MouseMovesReachEveryPanelInAddressOrderOtherMessagesOnlyFocusedOnes)
{
    std::vector<RecordingPanel*> offers;
    RecordingPanel first(offers, FALSE);
    RecordingPanel second(offers, FALSE);
    CZRXAddinFutureApp& app = GetAddinApp();
    // Registered in the opposite order to their declaration, so that the order of registration and
    // the order of addresses can be told apart.
    app.RegisterPanel(&second);
    app.RegisterPanel(&first);
    app.RegisterPanel(&first); // once only

    MSG move{};
    move.message = WM_MOUSEMOVE;
    app.PreTranslateMessage(&move);
    std::vector<RecordingPanel*> expected{&first, &second};
    // The language does not fix which of two locals has the lower address, so the expected order
    // is worked out at run time. Two entries also prove that the repeated registration had no
    // effect.
    if (&second < &first)
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(offers, expected);

    // Without this the two mouse offers would still be in the list when the key message is
    // checked.
    offers.clear();
    MSG key{};
    key.message = WM_KEYDOWN;
    app.PreTranslateMessage(&key); // neither holds the focus
    EXPECT_TRUE(offers.empty());

    // The application object outlives this test and was given the addresses of locals, so both
    // must be withdrawn before they go out of scope.
    app.UnregisterPanel(&first);
    app.UnregisterPanel(&second);
    EXPECT_TRUE(app.Registry().empty());
}

TEST_F(AddinServiceTest, DestroyingPanelsTwiceFindsNothingTheSecondTime)
{
    CZRXAddinFutureApp& app = GetAddinApp();
    app.DestroyPanels();
    // The second call meets an empty registry and cleared singletons, and has to cope with both.
    app.DestroyPanels();
    EXPECT_TRUE(app.Registry().empty());
    for (int panel : {1501, 1502, 1503, 1516, 1517, 1518, 1529})
        EXPECT_EQ(app.Singleton(panel), nullptr) << panel;
}

} // namespace
