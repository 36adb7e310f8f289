#include <ZarnFrame/ServiceInterface.h>

#include <utility>

#include <ZarnFrame/TextFormat.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Kernel {

ServiceInterface::ServiceInterface(std::string name, std::int32_t instanceNo)
    : m_name(std::move(name)), m_instanceNo(instanceNo)
{
}

ServiceInterface::~ServiceInterface()
{
    // Only an event some other party created and still holds is signalled; failures are
    // nobody's business here.
    HANDLE event = ::OpenEvent(EVENT_MODIFY_STATE, FALSE, GetInstanceName().c_str());
    if (event == nullptr)
        return;
    ::SetEvent(event);
    ::CloseHandle(event);
}

std::string ServiceInterface::GetName() const
{
    return m_name;
}

std::string ServiceInterface::GetInstanceName() const
{
    return m_name + "." + IntToText(m_instanceNo);
}

std::int32_t ServiceInterface::GetInstanceNo() const
{
    return m_instanceNo;
}

Zarn::Interface::ParamMap ServiceInterface::GetProperties() const
{
    return {};
}

void ServiceInterface::Start() {}

void ServiceInterface::Stop() {}

} // namespace Zarn::Kernel
