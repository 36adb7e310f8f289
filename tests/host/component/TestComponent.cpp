// A small component the host loads in its tests and end-to-end scripts: it registers what a
// real add-in registers (an instruct provider, a service with panel functions and a
// content-window provider), listens on the Normal centre and talks back to the host services.
#include <memory>
#include <stdexcept>
#include <string>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnInterface/InstructSvcI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/LogServiceI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnUtility/Handle.h>

#include "PlainContentWindow.h"
#include "TestPanelWindow.h"

namespace {

using namespace Zarn::Interface;
using Zarn::Host::Testing::PlainContentWindow;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

// Passed as the last argument of every WriteLog call made through HostAccess::Log.
constexpr const char* kModule = "测试组件";
// Load subscribes to these two messages and Unload unsubscribes from them; an id added to one
// needs to be added to the other.
constexpr std::uint32_t kMainWindowMsg = 10000014;
constexpr std::uint32_t kPositionsChangedMsg = 58007072;

// The way from the component's objects to the host. It is a small value that each of them copies,
// and it looks services up at every call instead of keeping them, so a service that appears or
// goes later is noticed. The kernel has to outlive all the copies.
class HostAccess {
public:
    explicit HostAccess(KernelI* kernel) : m_kernel(kernel) {}

    // Goes from the kernel to the API manager and from there to the service. Callers pass the
    // short name, such as "Log", and the prefix is added here. The result is null without an API
    // manager or when the service is not a T, so callers test it before use.
    template <class T>
    Handle<T> Service(const char* name) const
    {
        Handle<Shared> object;
        m_kernel->QueryObject(object, kAPIMgrName);
        Handle<APIMgrI> apis = DynamicCast<APIMgrI>(object);
        if (apis == nullptr)
            return {};
        Handle<ServiceInterfaceI> service;
        apis->QueryService(service, std::string(kServicePrefix) + name, 1);
        return DynamicCast<T>(service);
    }

    // Null when the centre is not there; the callers check before they subscribe or notify.
    Handle<MsgCenterI> Normal() const
    {
        Handle<Shared> centre;
        m_kernel->QueryMsgCenter(centre, kNormalMsgCenter);
        return DynamicCast<MsgCenterI>(centre);
    }

    // Without a log service the line is dropped, so logging never makes a caller fail.
    void Log(std::int32_t code, const std::string& text) const
    {
        if (auto log = Service<LogServiceI>("Log"))
            log->WriteLog(code, Json::Value(), text, "", kModule);
    }

    KernelI* Kernel() const { return m_kernel; }

private:
    // Not owned.
    KernelI* m_kernel;
};

// Leaves a log line for a message that arrives, which makes delivery visible from outside. Message
// 58007072 with the integer 3 gives "TestComponent::OnZarnNotify,58007072,3"; data that is not an
// integer gives the id alone.
class Listener : public MsgHandlerI {
public:
    explicit Listener(HostAccess host) : m_host(host) {}
    // Left empty, so notifications sent this way leave no trace in the log.
    void OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) override {}
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        std::string line = "TestComponent::OnZarnNotify,";
        line += std::to_string(id);
        if (data.isInt()) {
            line += ',';
            line += std::to_string(data.asInt());
        }
        m_host.Log(15, line);
    }

private:
    HostAccess m_host;
};

// The test panel: a real window while shown, when the window system is there.
class TestPanel : public PlainContentWindow {
public:
    TestPanel(const std::string& type, HostAccess host) : PlainContentWindow(type, host.Kernel()), m_host(host) {}
    // Covers a panel that is dropped without Close. The handle is null after Close or when the
    // panel was never shown, so DestroyTestPanelWindow has to accept null.
    ~TestPanel() override { Zarn::Host::Testing::DestroyTestPanelWindow(m_window); }

    void Show(bool shown) override
    {
        // The base class records the state first, so the panel counts as shown even where no
        // window can be made.
        PlainContentWindow::Show(shown);
        // The window is made at the first Show(true) and kept through Show(false). After Close, or
        // after a failed creation, the next Show(true) tries again.
        if (shown && m_window == nullptr) {
            // The callback captures a copy of the host access and not the panel, so it does not
            // depend on how long the panel lives.
            HostAccess host = m_host;
            m_window = Zarn::Host::Testing::CreateTestPanelWindow([host](const std::string& text) { host.Log(15, text); });
        }
    }
    HWND GetHwnd() const override { return m_window; }
    void Close(const ParamMap& params) override
    {
        PlainContentWindow::Close(params);
        Zarn::Host::Testing::DestroyTestPanelWindow(m_window);
        // Cleared so that the destructor does not destroy the window a second time and Show can
        // make a new one.
        m_window = nullptr;
    }

private:
    HostAccess m_host;
    HWND m_window = nullptr;
};

// Makes panels of the one type it knows and answers any other type with an empty handle. The type
// string has to be the same in Create, in GetTypes and in the TestPopPanel instruct.
class Provider : public ContentWindowProviderI {
public:
    explicit Provider(HostAccess host) : m_host(host) {}
    Handle<ContentWindowI> Create(const std::string& type, const ParamMap& params) override
    {
        if (type != "TestPanelCW")
            return {};
        // The handle takes the new panel at once, so an early exit below cannot leak it.
        Handle<ContentWindowI> window(new TestPanel(type, m_host));
        // Data IDs given by the caller are handed on to the window; one that is missing or empty
        // is skipped, and the window keeps what it has.
        for (const char* key : {"PersistentDataID", "TransientDataID"}) {
            auto it = params.find(key);
            if (it == params.end() || it->second.empty())
                continue;
            if (std::string(key) == "PersistentDataID")
                window->SetPersistentDataID(it->second, {});
            else
                window->SetTransientDataID(it->second, {});
        }
        return window;
    }
    std::shared_ptr<ParamMapList> GetTypes() override
    {
        return std::make_shared<ParamMapList>(
            ParamMapList{{{"Type", "TestPanelCW"}, {"Name", "测试面板"}, {"Public", "false"}, {"MenuName", "测试面板"}}});
    }

private:
    HostAccess m_host;
};

// The instructs the tests call by name. A null result means that something needed was missing, and
// an object with Done set means success; TestLogin instead passes on the answer of the instruct it
// calls.
class Instructs : public InstructProviderI {
public:
    explicit Instructs(HostAccess host) : m_host(host) {}

    std::shared_ptr<ParamMapList> GetInstructs() override
    {
        auto list = std::make_shared<ParamMapList>();
        for (const char* name : {"TestPopPanel", "TestSaveSetting", "TestLogin", "TestThrow"})
            list->push_back({{"Instruct", name}, {"Name", name}, {"Searchable", "true"}, {"Description", name}});
        return list;
    }

    // Each known name is handled in its own branch. A name that matches none falls through to the
    // end and gets the Done answer too.
    Json::Value Execute(const std::string& name, const Json::Value& params, const Json::Value&) override
    {
        Json::Value done;
        done["Done"] = true;
        // A component whose instruct throws, as an add-in's does when it meets an empty service.
        if (name == "TestThrow")
            throw std::runtime_error("thrown by the test component");
        if (name == "TestPopPanel") {
            auto windows = m_host.Service<ContentWindowSvcI>("ContentWindowSvc");
            // The panel is asked for through the host's window service and not built directly, so
            // that the service and the registered provider are part of the test.
            Handle<ContentWindowI> window = windows != nullptr ? windows->CreateContentWindow("TestPanelCW", {}) : nullptr;
            if (window == nullptr)
                return Json::Value();
            window->Show(true);
            if (auto unit = window->GetPersistentData(0)) {
                // The pointer from Lock is used only up to Unlock. The mark goes into the
                // persistent data, where a later look at that data can find it; a window without
                // such data is left alone.
                Json::Value* value = unit->Lock();
                (*value)["Opened"] = true;
                unit->Unlock();
            }
            Json::Value state;
            state["CW"] = window->GetTypeName();
            state["State"] = "";
            state["Opt"] = "ShowFrameCW";
            // Sent after the window is shown and its data written. A missing centre does not make
            // the instruct fail, since the panel is open by then.
            if (auto centre = m_host.Normal())
                centre->Notify(10000011, state, 0);
            return done;
        }
        if (name == "TestSaveSetting") {
            auto config = m_host.Service<ZRXConfigI>("ZRXConfig");
            // Checked before the lookups below, because JsonCpp does not allow an array or a plain
            // value to be indexed by name.
            if (config == nullptr || !params.isObject())
                return Json::Value();
            // Section and key are taken as text, while the value goes on as JSON and so keeps its
            // type.
            config->SetValue(params["Section"].asString(), params["Key"].asString(), params["Value"]);
            return done;
        }
        if (name == "TestLogin") {
            Json::Value result;
            Json::Value login;
            login["MainLogin"] = "1";
            login["InvokeType"] = "1";
            // Runs an instruct of the host from inside one of the component's own. Without the
            // service, result is still null and is returned so.
            if (auto instructs = m_host.Service<InstructSvcI>("InstructSvc"))
                instructs->Execute(result, "ZRXIShowLogin", login, Json::Value());
            return result;
        }
        return done;
    }

private:
    HostAccess m_host;
};

// One object with two faces: it is registered as a ServiceInterfaceI, and a caller that casts it
// to ZRXI reaches the panel functions.
class TestService : public ServiceInterfaceI, public ZRXI {
public:
    explicit TestService(HostAccess host) : m_host(host) {}
    // Built with the same prefix that HostAccess::Service adds, so the short name
    // "ZRXTestComponent" finds it. The instance name ends in the number that GetInstanceNo
    // returns.
    std::string GetName() const override { return std::string(kServicePrefix) + "ZRXTestComponent"; }
    std::string GetInstanceName() const override { return GetName() + ".1"; }
    std::int32_t GetInstanceNo() const override { return 1; }
    ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}

    // Logs the call and answers by function number: 1 for FUNC_SHOW_DOCKED_PANEL, 0 for any other
    // function, and -1, with nothing logged, for a null request.
    std::int32_t CallFunc(ZRXTemplate::FuncRequest* request, const Json::Value&, const Json::Value&,
                          const Json::Value&) override
    {
        if (request == nullptr)
            return -1;
        std::string line = "TestService::CallFunc,";
        line += std::to_string(request->nFuncNo);
        line += ',';
        line += request->szFuncStr.c_str();
        m_host.Log(15, line);
        return request->nFuncNo == ZRXTemplate::FUNC_SHOW_DOCKED_PANEL ? 1 : 0;
    }
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    void GetComponentInfo(Json::Value& info) override
    {
        info["ComponentID"] = "900";
        info["ComponentName"] = "测试组件";
    }

private:
    HostAccess m_host;
};

// Holds the four objects it gives to the host. They are members because Unload has to hand back
// the very handles that Load registered.
class TestComponent : public ComponentI {
public:
    explicit TestComponent(KernelI* kernel) : m_host(kernel) {}

    bool Reserved0() override { return true; }
    bool Reserved1() override { return true; }

    // Registers the listener, the instructs, the service and the window provider in that order. A
    // host service that is missing only skips its own step, and Load still reports success, so the
    // component also runs in a host with fewer services.
    bool Load() override
    {
        m_listener = Handle<MsgHandlerI>(new Listener(m_host));
        if (auto centre = m_host.Normal()) {
            centre->Subscribe(kMainWindowMsg, m_listener);
            centre->Subscribe(kPositionsChangedMsg, m_listener);
        }
        m_instructs = Handle<InstructProviderI>(new Instructs(m_host));
        if (auto svc = m_host.Service<InstructSvcI>("InstructSvc"))
            svc->RegisterProvider(m_instructs, {{"AutoUpdate", "\x01"}});
        m_service = Handle<ServiceInterfaceI>(new TestService(m_host));
        // Started before it is registered, so nobody can find a service that is not running yet.
        m_service->Start();
        Handle<Shared> object;
        m_host.Kernel()->QueryObject(object, kAPIMgrName);
        if (auto apis = DynamicCast<APIMgrI>(object))
            apis->RegisterService(m_service);
        m_provider = Handle<ContentWindowProviderI>(new Provider(m_host));
        if (auto windows = m_host.Service<ContentWindowSvcI>("ContentWindowSvc"))
            windows->RegisterProvider(m_provider);
        // Logged last, so the line means that all the steps above have been gone through.
        m_host.Log(15, "TestComponent::Load");
        return true;
    }

    // Undoes Load in reverse order. Load must have run before, since m_service is used here
    // without a null check.
    bool Unload() override
    {
        if (auto windows = m_host.Service<ContentWindowSvcI>("ContentWindowSvc"))
            windows->UnregisterProvider(m_provider);
        Handle<Shared> object;
        m_host.Kernel()->QueryObject(object, kAPIMgrName);
        if (auto apis = DynamicCast<APIMgrI>(object))
            apis->UnregisterService(m_service);
        // Stopped only after it is unregistered, so that a new lookup does not get a stopped
        // service.
        m_service->Stop();
        if (auto svc = m_host.Service<InstructSvcI>("InstructSvc"))
            svc->UnregisterProvider(m_instructs, {});
        if (auto centre = m_host.Normal()) {
            centre->Unsubscribe(kMainWindowMsg, m_listener);
            centre->Unsubscribe(kPositionsChangedMsg, m_listener);
        }
        m_host.Log(15, "TestComponent::Unload");
        // The component lets go of its handles only now, when the host has been told to forget the
        // objects.
        m_provider = nullptr;
        m_service = nullptr;
        m_instructs = nullptr;
        m_listener = nullptr;
        return true;
    }

private:
    HostAccess m_host;
    Handle<MsgHandlerI> m_listener;
    Handle<InstructProviderI> m_instructs;
    Handle<ServiceInterfaceI> m_service;
    Handle<ContentWindowProviderI> m_provider;
};

} // namespace

// C linkage keeps the name unmangled and the visibility attribute exports it, so a loader can look
// it up as plain "CreateComponent". The caller receives a raw pointer to a new object. The
// component keeps only the raw kernel pointer, so holding the kernel alive is up to the caller.
extern "C" __attribute__((visibility("default"))) ComponentI* CreateComponent(Handle<KernelI> kernel)
{
    if (kernel == nullptr)
        return nullptr;
    return new TestComponent(kernel.GetRaw());
}
