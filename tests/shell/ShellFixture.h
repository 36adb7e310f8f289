#pragma once
// A stand-in host with manual centre delivery and a manual clock, the trading system started,
// and the add-in's component created on it (not loaded).
#include <string>

#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnInterface/FuncRequest.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/Component.h>
#include <ZarnShell/DlgPopup.h>

#include "../support/Steps.h"

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() : m_clock(1000) {}

    void SetUp() override
    {
        // Appended piece by piece: GCC 12 warns falsely on a chain of string additions.
        m_dir = ::testing::TempDir();
        m_dir.append("zarn-shell-").append(std::to_string(::getpid())).append("-");
        m_dir.append(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Zarn::Host::HostOptions options;
        options.settingsPath = m_dir;
        options.settingsPath.append("-settings.json");
        options.logPath.assign(1, '-'); // no log file
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.trading = true;
        options.windows = true; // the main window and page the panels go into
        options.clock = [] { return std::int64_t{1767000000000}; };
        m_host = std::make_unique<Zarn::Host::Host>(options);
        m_component = Zarn::Utility::Handle<ThisComponent>(new ThisComponent(m_host->KernelHandle()));
    }

    void TearDown() override
    {
        m_provider = nullptr;
        if (m_component != nullptr)
            m_component->Unload();
        m_component = nullptr;
        Zarn::Platform::Testing::PumpUntilIdle();
        m_host.reset();
        Zarn::Platform::Testing::ClearModalRecords();
    }

    void Login()
    {
        std::string text;
        ASSERT_EQ(m_host->Login("880001", "888888", &text), 0) << text;
        Deliver();
    }

    // Centre deliveries and the window messages they lead to, on this thread.
    void Deliver()
    {
        for (int round = 0; round < 10; ++round) {
            const auto delivered = m_host->Normal().Drain() + m_host->HighPerformance().Drain();
            const auto pumped = Zarn::Platform::Testing::PumpUntilIdle();
            ASSERT_FALSE(Zarn::Platform::Testing::PumpHitGuard());
            if (delivered == 0 && pumped == 0)
                return;
        }
    }

    // A request to show docked panel `panelNo` over the host's main window.
    static ZRXTemplate::FuncRequest DockedRequest(int panelNo)
    {
        ZRXTemplate::FuncRequest request;
        request.hParent = ::GetUIFrameSvc()->GetMainWindow();
        request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
        std::string text = "ZRXConfig,-";
        text.append(std::to_string(panelNo)).append("-@");
        ZRXTemplate::SetRequestText(request.szFuncStr, text.c_str());
        return request;
    }

    // A docked panel's placement from the top left corner of its page.
    static Json::Value Placement(int right, int bottom)
    {
        Json::Value placement;
        placement["L"] = 0;
        placement["T"] = 0;
        placement["R"] = right;
        placement["B"] = bottom;
        return placement;
    }

    // The host's record of a contract, as the quote window hands one to a panel.
    static Zarn::STKPTR Record(const Json::Value& account, const std::string& code)
    {
        return TestSupport::ContractRecord(*::GetZRXContractSvc().GetRaw(), account, code);
    }

    // Transcript events of one kind.
    std::vector<Json::Value> Events(const std::string& kind) const
    {
        std::vector<Json::Value> events;
        for (const Json::Value& event : m_host->GetTranscript().Events()) {
            if (event.get("kind", "").asString() == kind)
                events.push_back(event);
        }
        return events;
    }

    Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> Engine() const { return GetZRXEngineSvc(); }
    // The add-in's instruct provider, as the host reaches it.
    Zarn::Utility::Handle<ZRXAddinFutureInstruct> Instructs() const
    {
        return Zarn::Utility::DynamicCast<ZRXAddinFutureInstruct>(m_component->InstructProvider());
    }

    // The last content window of that type the host holds; null when it holds none.
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> ContentWindowOfType(const std::string& type) const
    {
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> found;
        for (const auto& window : m_host->ContentWindows().Windows())
            if (window->GetTypeName() == type)
                found = window;
        return found;
    }

    // The pop-up frame opened by `instruct` and showing the content window of `type`: the dialog
    // that window hosts, a child of the frame; null, the failure recorded, where a step fails.
    CZrDlgOperate2* PopUpDialog(const char* instruct, const char* type)
    {
        auto provider = Instructs();
        if (provider == nullptr) {
            ADD_FAILURE() << "no instruct provider";
            return nullptr;
        }
        provider->Execute(instruct, Json::Value(), Json::Value());
        Deliver();
        if (provider->Popup() == nullptr) {
            ADD_FAILURE() << instruct << " opened no pop-up frame";
            return nullptr;
        }
        EXPECT_TRUE(provider->Popup()->IsCurrentContentWindow(type));
        auto* hosting = dynamic_cast<CWDlgTradePanel*>(ContentWindowOfType(type).GetRaw());
        if (hosting == nullptr || hosting->Dialog() == nullptr) {
            ADD_FAILURE() << "no dialog hosted by " << type;
            return nullptr;
        }
        EXPECT_EQ(::GetParent(hosting->Dialog()->GetSafeHwnd()), provider->Popup()->GetSafeHwnd());
        return hosting->Dialog();
    }

    Zarn::Platform::Testing::ManualClock m_clock;
    std::string m_dir;
    std::unique_ptr<Zarn::Host::Host> m_host;
    Zarn::Utility::Handle<ThisComponent> m_component;
    Zarn::Utility::Handle<ZRXAddinFutureInstruct> m_provider; // for the tests that keep it
};

// The add-in's component loaded on the host and the demo trader logged in.
class LoadedShellFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_component->Load());
        Login();
    }
};
