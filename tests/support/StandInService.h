#pragma once
// A stand-in for one of the host's services, registered in its place: it answers the registry's
// questions (name, instance, properties) as the real one it stands in front of, leaves starting
// and stopping to the real one, and a test overrides the calls it watches or changes.
#include <cstdint>
#include <string>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace TestSupport {

template <class I>
class StandInService : public I {
public:
    explicit StandInService(Zarn::Utility::Handle<I> real) : m_real(real) {}

    std::string GetName() const override { return m_real->GetName(); }
    std::string GetInstanceName() const override { return m_real->GetInstanceName(); }
    std::int32_t GetInstanceNo() const override { return m_real->GetInstanceNo(); }
    Zarn::Interface::ParamMap GetProperties() const override { return m_real->GetProperties(); }
    void Start() override {}
    void Stop() override {}

protected:
    Zarn::Utility::Handle<I> m_real;
};

} // namespace TestSupport
