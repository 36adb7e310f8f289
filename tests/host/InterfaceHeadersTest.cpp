// The interface headers stand alone, and an object implementing several interfaces keeps one
// reference count whichever interface it is held through.
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ActivityMgrSvcI.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ContentWindowProviderI.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnInterface/Do2I.h>
#include <ZarnInterface/FuncRequest.h>
#include <ZarnInterface/GlobalOptionSvcI.h>
#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/InstructProviderI.h>
#include <ZarnInterface/InstructSvcI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/LogServiceI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/QuoteSubscribeSvcI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/StockCommunicatorI.h>
#include <ZarnInterface/ThemeSvcI.h>
#include <ZarnInterface/UIFrameI.h>
#include <ZarnInterface/ZRXAddinFutureI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnUtility/Handle.h>

#include <gtest/gtest.h>

namespace {

using namespace Zarn::Interface;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

// Checks two things that the interface headers promise to their users. A small service with a
// second, unrelated interface is held through both, and its reference count is followed as handles
// come and go. A table of texts then shows how request fields are shortened without splitting a
// character. Including each header here also proves that they compile together.
class OtherI : public virtual Shared {
public:
    virtual int Answer() const = 0;
};

// The object has a single count only if both interfaces inherit Shared virtually. A plain base on
// either path would add a second Shared with a count of its own.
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
    // The count goes from 2 to 1, so the object lives on through the other interface, from which
    // the cast back must also work.
    service = nullptr;
    EXPECT_EQ(other->GetRef(), 1);
    EXPECT_EQ(DynamicCast<ServiceInterfaceI>(other)->GetName(), "Zarn.Platform.Service.Test");
}

TEST(InterfaceHeaders, RequestTextIsCutAtCharacterBoundaries)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string han = "行"; // three bytes
    // The limit is 63 characters, not bytes: 70 three-byte characters are cut to 63, which take
    // 189 bytes. In the mixed case, 62 letters and one Chinese character make 63, so only the "b"
    // is lost.
    const Case cases[] = {
        {"", ""},
        {"ZRXConfig,-1501-@", "ZRXConfig,-1501-@"},
        {std::string(70, 'a'), std::string(63, 'a')},
        {[&] { std::string s; for (int i = 0; i < 70; ++i) s += han; return s; }(),
         [&] { std::string s; for (int i = 0; i < 63; ++i) s += han; return s; }()},
        {std::string(62, 'a') + han + "b", std::string(62, 'a') + han},
        {"ab\xE8", "ab"}, // a character cut short by the caller is not copied
    };
    for (const Case& c : cases) {
        ZRXTemplate::FuncRequest request;
        ZRXTemplate::SetRequestText(request.szMenuName, c.text);
        // Reading through c_str stops at the first null, so the comparison also needs the
        // shortened text to be terminated.
        EXPECT_EQ(std::string(request.szMenuName.c_str()), c.expected) << c.text;
    }
}

} // namespace
