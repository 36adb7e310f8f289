#pragma once
// A kernel for tests: the two centres (each may be missing) and named objects. It forbids
// caching, so every accessor call looks up afresh and one test's centres never leak into the
// next. While a KernelScope lives, the framework's accessors find this kernel.
#include <map>
#include <string>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnUtility/Handle.h>

#include "FakeCentre.h"

namespace ZarnTest {

using Zarn::Utility::Shared;

class FakeKernel : public Zarn::Interface::KernelI {
public:
    Handle<FakeCentre> normal;
    Handle<FakeCentre> highPerformance;
    std::map<std::string, Handle<Shared>> objects;
    int queryObjectCalls = 0;

    bool RegisterDataUnit(const std::string& id, Handle<Shared> unit) override
    {
        return objects.emplace(id, unit).second;
    }
    bool UnregisterDataUnit(const std::string& id) override { return objects.erase(id) != 0; }
    void QueryObject(Handle<Shared>& object, const std::string& name) override
    {
        ++queryObjectCalls;
        auto found = objects.find(name);
        object = found == objects.end() ? Handle<Shared>() : found->second;
    }
    bool IsCachingAllowed() override { return false; }
    void QueryMsgCenter(Handle<Shared>& centre, const std::string& name) override
    {
        if (name == Zarn::Interface::kNormalMsgCenter)
            centre = Handle<Shared>(static_cast<Zarn::Interface::MsgCenterI*>(normal.GetRaw()));
        else if (name == Zarn::Interface::kHighPerformanceMsgCenter)
            centre = Handle<Shared>(static_cast<Zarn::Interface::MsgCenterI*>(highPerformance.GetRaw()));
        else
            centre = nullptr;
    }
};

// Makes `kernel` the framework's kernel for the scope's life.
class KernelScope {
public:
    explicit KernelScope(FakeKernel* kernel) { ::SetKernel(kernel); }
    ~KernelScope() { ::SetKernel(nullptr); }
    KernelScope(const KernelScope&) = delete;
    KernelScope& operator=(const KernelScope&) = delete;
};

} // namespace ZarnTest
