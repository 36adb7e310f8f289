#pragma once
// The stand-in host behind a test: trading started, the demo trader logged in, the centres
// delivered by the test (Settle), the window system on a manual clock, and the modal windows
// answered through the automation hook with the message boxes written down. WindowFixture adds
// the controls of the one dialog window a test drives, handled as a person would.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnHost/Host.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnPlatform/AfxTypes.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/Handle.h>

#include "../host/TempDir.h"
#include "Steps.h"

namespace TestSupport {

// The demo trader of the stand-in host.
inline constexpr const char* kDemoTrader = "880001";
inline constexpr const char* kDemoPassword = "888888";

class HostFixture : public ::testing::Test {
protected:
    using ModalInfo = Zarn::Platform::Testing::ModalInfo;
    // What a modal dialog other than a message box does: its answer ends it at once; none lets
    // it run.
    using DialogAnswer = std::function<std::optional<INT_PTR>(const ModalInfo&)>;

    // Windows time runs on `clock` from here on.
    void StartClock() { clock = std::make_unique<Zarn::Platform::Testing::ManualClock>(1000); }
    // The host on `nowMs`, started with trading and logged in as the demo trader; `windows`
    // gives it the main window panels are owned by.
    void StartHost(bool windows = false);
    // The add-in's services come from this host from now on.
    void AttachKernel();
    // The window queue run out, the hook closed, the services detached, the host ended and the
    // clock stopped.
    void StopHost();

    // Message boxes are written down in `boxes` and answered with `boxAnswer` (or by `box`
    // when given); every other modal dialog goes to `dialog`.
    void AnswerModals(DialogAnswer dialog, std::function<INT_PTR(const ModalInfo&)> box = {});

    // Delivers what the centres hold and runs the window's queue until both are quiet.
    void Settle();

    // The host's service of that name, taken out of the registry for a stand-in to go in its place.
    template <class I>
    Zarn::Utility::Handle<I> TakeService(const std::string& name)
    {
        Zarn::Utility::Handle<I> real = host->Apis().Find<I>(std::string(Zarn::Interface::kServicePrefix) + name);
        EXPECT_TRUE(real) << name;
        if (real)
            host->Apis().UnregisterService(real);
        return real;
    }
    // The add-in no longer finds the service of that name.
    void RemoveService(const std::string& name);
    // `step` runs while the add-in cannot find the service of that name; it is back afterwards.
    void WithoutService(const std::string& name, const std::function<void()>& step);

    // A quote of one level each side, in display prices, delivered.
    void PushQuote(const std::string& exchange, const std::string& code, double bid, double ask, double last);
    // The host's record of a contract, as the quote window hands one to a panel; a contract
    // looked up once is known also while the add-in cannot find the catalogue.
    Zarn::STKPTR Record(const std::string& code) const;
    // The engine the test's own orders go to: the one the add-in sees unless a fixture says.
    virtual Zarn::Interface::OrderGatewayI& OrderEngine() const;
    // The host's log entries of one kind ("WriteLog", "WriteOperationLog", ...) since it started.
    std::vector<Json::Value> LogEntries(const std::string& op) const;
    // The quote window's key text of a contract, "(MarketID,code)".
    std::string KeyText(const std::string& code) const;
    // Where a test's picture goes: the file the environment variable names, else one in `dir`.
    std::string SnapshotPath(const char* variable, const std::string& name) const;
    // A limit order sent to that engine, then delivered; the engine's reply.
    Json::Value SendOrder(const Json::Value& order);
    // A position of `volume` on `direction` ('0' long, '1' short), opened by trading against
    // the book the test set.
    void OpenPosition(const std::string& exchange, const std::string& code, char direction, int volume, double price);
    // "产品参数"/"期货"/key in the host's settings.
    void SetFuturesSetting(const std::string& key, const Json::Value& value);

    Zarn::Host::Testing::TempDir dir;
    std::int64_t nowMs = 1741915800000; // 2025-03-14 09:30 China Standard Time
    std::unique_ptr<Zarn::Platform::Testing::ManualClock> clock;
    std::unique_ptr<Zarn::Host::Host> host;
    Json::Value account;
    INT_PTR boxAnswer = IDOK;
    std::vector<ModalInfo> boxes; // message boxes shown
    std::unique_ptr<Zarn::Platform::Testing::ModalAnswerer> answerer;

private:
    mutable std::map<std::string, Zarn::STKPTR> m_records;
};

class WindowFixture : public HostFixture {
protected:
    struct ControlShown {
        int id;
        bool visible;
    };

    // The dialog window whose controls the test drives.
    virtual HWND DialogWindow() const = 0;

    HWND Control(int id) const;
    std::string Text(int id) const;
    bool Checked(int id) const;
    bool Enabled(int id) const;
    bool Visible(int id) const;
    // A press and release in the middle of a control (a person's clicks are apart), then Settle.
    void ClickControl(int id);
    void DoubleClickControl(int id);
    // Item `index` of the combo or list box chosen with the mouse (Testing::Pick), then Settle.
    void PickItem(int id, int index);
    // Empties the box's edit, clicks into it as a person would and types.
    void TypeInto(HWND edit, const std::string& text);
    // A control's rectangle in the dialog window's client coordinates.
    CRect RectInDialog(HWND hwnd) const;
    // The plain window the dialog lives in, made from `frameTemplate`, which stays registered
    // until CloseFrame.
    void OpenFrame(const Zarn::Platform::DialogTemplate& frameTemplate);
    void CloseFrame();
    // Every control of `controls` is there, shown or hidden as it says; a missing one ends the check.
    void ExpectShown(std::span<const ControlShown> controls) const;

    static std::string WindowText(HWND hwnd) { return TestSupport::WindowText(hwnd); }
    static POINT Middle(HWND hwnd) { return TestSupport::Middle(hwnd); }

    std::unique_ptr<CZrDlg2> frame;

private:
    const Zarn::Platform::DialogTemplate* m_frameTemplate = nullptr;
};

} // namespace TestSupport
