#pragma once
// A ladder grid in a plain pop-up window, with the stand-in host's quote services behind it.
#include <memory>

#include <gtest/gtest.h>

#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPlatform/Windows.h>

#include "../host/TempDir.h"
#include "../panels/RecordingEngine.h"

// The host's engine, answering the position and order queries with the test's lists.
class CannedEngine : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    Json::Value positions, orders, positionFilter;
    int QueryPositions(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&) override
    {
        positionFilter = filter;
        out = positions;
        return 0;
    }
    int QueryOrders(Json::Value& out, const Json::Value&, const Json::Value&, const Json::Value&) override
    {
        out = orders;
        return 0;
    }
};

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zarn::Host::HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = std::string(1, '-'); // the log to standard output
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.trading = true;
        host = std::make_unique<Zarn::Host::Host>(options);
        SetKernel(host->KernelHandle().GetRaw());
        parent = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 900, nullptr, nullptr, nullptr, nullptr);
        grid = std::make_unique<CFastMouseGrid>();
        grid->InitColumns();
        grid->UpdateColumnLayout(false);
    }

    void TearDown() override
    {
        grid.reset();
        DestroyWindow(parent);
        SetKernel(nullptr);
        host.reset();
    }

    // The grid's window `height` high, as wide as its columns need.
    void CreateGrid(int height)
    {
        ASSERT_TRUE(grid->Create(nullptr, "ZarnGrid", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER,
                                 CRect(0, 0, grid->GetRequiredWidth(), height), CWnd::FromHandle(parent), 1));
    }

    // The grid's window ten rows high below its headers; `h` is a row's height.
    void CreateTenRowGrid()
    {
        h = grid->RowHeight();
        CreateGrid(grid->FitHeight(0) + 10 * h);
    }

    // A quote of limit prices in displayed units at `scale`; the rows are built from it.
    void Build(double up, double down, double tick, int scale, int decimals, double last = 0)
    {
        grid->m_priceScale = scale;
        grid->m_tickSize = tick;
        grid->m_decimals = decimals;
        grid->m_quote.UpperLimitPrice = static_cast<std::int32_t>(up * scale + 0.5);
        grid->m_quote.LowerLimitPrice = static_cast<std::int32_t>(down * scale + 0.5);
        grid->m_quote.LastPrice = static_cast<std::int32_t>(last * scale + 0.5);
        grid->BuildRows();
    }

    // The grid's positions and orders come from `engine` from here on.
    void CanEngine()
    {
        auto real = host->Apis().Find<Zarn::Interface::ZRXEngineI>("Zarn.Platform.Service.ZRXEngine");
        ASSERT_TRUE(real);
        engine = new CannedEngine(real);
        host->Apis().UnregisterService(real);
        host->Apis().RegisterService(engine);
    }

    Zarn::Host::Testing::TempDir dir;
    Zarn::Utility::Handle<CannedEngine> engine;
    std::unique_ptr<Zarn::Host::Host> host;
    HWND parent = nullptr;
    std::unique_ptr<CFastMouseGrid> grid;
    int h = 0;
};
