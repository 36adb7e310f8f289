/*
 * A test registers fake services, and code that asks the installed kernel for the registry finds
 * them there. HostTest wires this up: it stores Apis in Kernel under kAPIMgrName and then installs
 * the kernel with SetKernel. Kernel and Apis note each name asked for, found or not, so a test can
 * check how often a lookup really went to the host. Log records its lines in the same spirit.
 */
#pragma once
// Small stand-ins for the host's kernel and registry, for tests of the framework's accessors
// and of the functions that go through them. Each counts the lookups it answers. Lookups may
// come from several threads; set the fakes up before they start.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/LogServiceI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

#include "ZarnFrame/ServiceAccess.h"

namespace fake {

using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

// The service-base operations every host service carries.
template <class Interface>
struct Service : Interface {
    // Inside the parentheses the name is the parameter, which hides the member of the same name.
    explicit Service(std::string name = "Fake") : name(std::move(name)) {}
    std::string GetName() const override { return name; }
    // The suffix agrees with GetInstanceNo and with the instance number that Apis::QueryService
    // expects.
    std::string GetInstanceName() const override { return name + ".1"; }
    std::int32_t GetInstanceNo() const override { return 1; }
    Zarn::Interface::ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}
    std::string name;
};

// A service that implements nothing but the base: every accessor casts it to empty.
using PlainService = Service<Zarn::Interface::ServiceInterfaceI>;

struct Apis : Zarn::Interface::APIMgrI {
    bool RegisterService(Handle<Zarn::Interface::ServiceInterfaceI> service) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Services are keyed by GetName alone, so a second one with the same name replaces the
        // first and the call still returns true.
        services[service->GetName()] = service;
        return true;
    }
    bool UnregisterService(Handle<Zarn::Interface::ServiceInterfaceI> service) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Removal goes by name, not by object; false means nothing was registered under it.
        return services.erase(service->GetName()) == 1;
    }
    void QueryService(Handle<Zarn::Interface::ServiceInterfaceI>& service, const std::string& id,
                      std::int32_t instance) override
    {
        // Fails the running test on another instance number, but the lookup still goes on.
        EXPECT_EQ(instance, 1);
        std::lock_guard<std::mutex> lock(mutex);
        queried.push_back(id);
        const auto found = services.find(id);
        // A miss empties the caller's handle instead of leaving an older service in it.
        service = found == services.end() ? nullptr : found->second;
    }
    std::mutex mutex;
    std::map<std::string, Handle<Zarn::Interface::ServiceInterfaceI>> services;
    std::vector<std::string> queried;
};

struct Kernel : Zarn::Interface::KernelI {
    bool RegisterDataUnit(const std::string& id, Handle<Shared> unit) override
    {
        // Written without the mutex, so it must not overlap a QueryObject on another thread.
        objects[id] = unit;
        return true;
    }
    bool UnregisterDataUnit(const std::string& id) override { return objects.erase(id) == 1; }
    void QueryObject(Handle<Shared>& object, const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        objectQueries.push_back(name);
        const auto found = objects.find(name);
        object = found == objects.end() ? nullptr : found->second;
    }
    bool IsCachingAllowed() override
    {
        // Atomic, as is the answer below, so a test can count and switch caching without taking
        // the mutex.
        ++cachingQuestions;
        return cachingAllowed;
    }
    void QueryMsgCenter(Handle<Shared>& centre, const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        centreQueries.push_back(name);
        // Message centres live in their own map; a name registered in objects is not found here.
        const auto found = centres.find(name);
        centre = found == centres.end() ? nullptr : found->second;
    }

    // Guards the two query lists and the map reads inside the lookups, not the registration calls.
    std::mutex mutex;
    std::map<std::string, Handle<Shared>> objects;
    std::map<std::string, Handle<Shared>> centres;
    std::vector<std::string> objectQueries;
    std::vector<std::string> centreQueries;
    std::atomic<int> cachingQuestions{0};
    std::atomic<bool> cachingAllowed{true};
};

// The host's log, keeping every line it is given.
struct Log : Service<Zarn::Interface::LogServiceI> {
    struct Line {
        std::int32_t code;
        Json::Value context;
        std::string text1;
        std::string text2;
        std::string module;
        // Tells the two calls apart: true for WriteLog, false for WriteLog2, whose context is
        // stored as null.
        bool withContext;
    };
    // The counter belongs to the caller and must outlive the log; null means that destruction is
    // not counted.
    explicit Log(int* destroyed = nullptr) : Service("Zarn.Platform.Service.Log"), destroyed(destroyed) {}
    ~Log() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    void WriteLog(std::int32_t code, const Json::Value& context, const std::string& text1, const std::string& text2,
                  const std::string& module) override
    {
        lines.push_back({code, context, text1, text2, module, true});
    }
    void WriteLog2(std::int32_t code, const std::string& text1, const std::string& text2,
                   const std::string& module) override
    {
        lines.push_back({code, Json::Value(), text1, text2, module, false});
    }
    void WriteTradeLog(std::int32_t, std::int32_t, std::int32_t) override {}
    void WriteOperationLog(const Json::Value&, std::int32_t, std::int32_t, const std::string&, const std::string&,
                           const std::string&) override {}

    // Not guarded by a lock, so lines must not be written from several threads at once.
    std::vector<Line> lines;
    int* destroyed;
};

// A kernel with a registry, installed as the add-in's kernel for the length of a test.
class HostTest : public testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one, or no kernel is installed.
    void SetUp() override
    {
        kernel->objects[Zarn::Interface::kAPIMgrName] = Handle<Shared>(apis.GetRaw());
        SetKernel(kernel.GetRaw());
    }
    // Uninstalls the kernel before the fixture's handles go, so the next test does not meet this
    // one's.
    void TearDown() override { SetKernel(nullptr); }

    // Returns a handle of the concrete type, so the test can go on to read the fake's own members,
    // such as Log::lines.
    template <class T>
    Handle<T> Register(T* service)
    {
        Handle<T> handle(service);
        apis->RegisterService(handle);
        return handle;
    }

    Handle<Kernel> kernel{new Kernel};
    Handle<Apis> apis{new Apis};
};

} // namespace fake
