/*
 * Checks how a service builds its instance name and what its destruction does with the Windows
 * event of that name. The name is the service name, a dot and the instance number; destruction
 * signals an event that already exists under it but does not create one.
 */
#include <gtest/gtest.h>

#include <ZarnFrame/ServiceInterface.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/Handle.h>

namespace {

using Zarn::Kernel::ServiceInterface;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

TEST(ServiceInterfaceTest, AnswersItsNameAndInstance)
{
    struct Case {
        const char* name;
        std::int32_t instance;
        const char* instanceName;
    };
    // The number is written in plain decimal with its sign, so "Svc" and -12 give "Svc.-12"; an
    // empty name still keeps the dot, giving ".0".
    const Case cases[] = {
        {"Zarn.Platform.Service.ZRXAddinFuture", 1, "Zarn.Platform.Service.ZRXAddinFuture.1"},
        {"Svc", 7, "Svc.7"},
        {"Svc", -12, "Svc.-12"},
        {"", 0, ".0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instanceName);
        Handle<Zarn::Interface::ServiceInterfaceI> service = MakeShared<ServiceInterface>(c.name, c.instance);
        EXPECT_EQ(service->GetName(), c.name);
        EXPECT_EQ(service->GetInstanceNo(), c.instance);
        EXPECT_EQ(service->GetInstanceName(), c.instanceName);
        EXPECT_TRUE(service->GetProperties().empty());
        service->Start();
        service->Stop();
        EXPECT_EQ(service->GetInstanceName(), c.instanceName);
    }
}

TEST(ServiceInterfaceTest, DestructionSignalsTheEventSomeoneElseCreated)
{
    // Manual-reset and initially unsignalled, under the exact instance name the service below will
    // have.
    HANDLE waiting = ::CreateEvent(nullptr, TRUE, FALSE, "Zarn.Test.Service.1");
    ASSERT_NE(waiting, nullptr);
    auto service = MakeShared<ServiceInterface>("Zarn.Test.Service", 1);
    // A zero timeout only polls the state, so the test never blocks.
    EXPECT_EQ(::WaitForSingleObject(waiting, 0), WAIT_TIMEOUT);
    // Drops the only handle, which destroys the service here and not at the end of the test.
    service = nullptr;
    EXPECT_EQ(::WaitForSingleObject(waiting, 0), WAIT_OBJECT_0);
    ::CloseHandle(waiting);
}

TEST(ServiceInterfaceTest, WithoutAnEventDestructionCreatesNone)
{
    // Assigning null to the temporary handle creates and destroys the service within this one
    // statement.
    MakeShared<ServiceInterface>("Zarn.Test.Unwatched", 3) = nullptr;
    EXPECT_EQ(::OpenEvent(EVENT_MODIFY_STATE, FALSE, "Zarn.Test.Unwatched.3"), nullptr);

    // An event named after another instance is left alone.
    HANDLE other = ::CreateEvent(nullptr, TRUE, FALSE, "Zarn.Test.Unwatched.4");
    MakeShared<ServiceInterface>("Zarn.Test.Unwatched", 3) = nullptr;
    // The service was instance 3 and this event belongs to instance 4, so it must remain
    // unsignalled.
    EXPECT_EQ(::WaitForSingleObject(other, 0), WAIT_TIMEOUT);
    ::CloseHandle(other);
}

} // namespace
