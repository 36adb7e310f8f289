// The interface headers stand alone, and an object implementing several interfaces keeps one
// reference count whichever interface it is held through.
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

#include <gtest/gtest.h>

namespace {

using namespace Zarn::Interface;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

class OtherI : public virtual Shared {
public:
    virtual int Answer() const = 0;
};

class TwoFacedService : public ServiceInterfaceI, public OtherI {
public:
    std::string GetName() const override { return std::string(kServicePrefix) + "Test"; }
    std::string GetInstanceName() const override { return GetName() + ".1"; }
    std::int32_t GetInstanceNo() const override { return 1; }
    ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}
    int Answer() const override { return 42; }
};

TEST(InterfaceHeaders, OneCountAcrossInterfaces)
{
    Handle<ServiceInterfaceI> service(new TwoFacedService);
    Handle<OtherI> other = DynamicCast<OtherI>(service);
    ASSERT_NE(other.GetRaw(), nullptr);
    EXPECT_EQ(other->Answer(), 42);
    EXPECT_EQ(service->GetRef(), 2);
    service = nullptr;
    EXPECT_EQ(other->GetRef(), 1);
    EXPECT_EQ(DynamicCast<ServiceInterfaceI>(other)->GetName(), "Zarn.Platform.Service.Test");
}

} // namespace
