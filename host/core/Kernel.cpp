/*
 * Keeps three tables, for named objects, data units and message centres, plus a caching flag, all
 * under one mutex. The Set and Register methods fill the tables, and the Query methods look a name
 * up and answer null if it is unknown.
 */
#include <ZarnHost/Kernel.h>

#include <uuid/uuid.h>

namespace Zarn::Host {

using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

// Refuses an empty id or a null unit. A duplicate id also gives false, and the unit registered
// first stays.
bool Kernel::RegisterDataUnit(const std::string& id, Handle<Shared> unit)
{
    if (id.empty() || unit == nullptr)
        return false;
    std::lock_guard lock(m_mutex);
    return m_units.emplace(id, std::move(unit)).second;
}

bool Kernel::UnregisterDataUnit(const std::string& id)
{
    Handle<Shared> released;
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(id);
    if (it == m_units.end())
        return false;
    // Released after the lock: a unit's destructor may call back into the kernel.
    released = std::move(it->second);
    m_units.erase(it);
    return true;
}

void Kernel::QueryObject(Handle<Shared>& object, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    // Objects win over data units: a unit whose id equals an object's name cannot be reached here
    // while that object is set.
    if (auto it = m_objects.find(name); it != m_objects.end())
        object = it->second;
    else if (auto unit = m_units.find(name); unit != m_units.end())
        object = unit->second;
    else
        object = nullptr;
}

bool Kernel::IsCachingAllowed()
{
    std::lock_guard lock(m_mutex);
    return m_cachingAllowed;
}

void Kernel::QueryMsgCenter(Handle<Shared>& centre, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_centres.find(name);
    centre = it != m_centres.end() ? it->second : Handle<Shared>();
}

void Kernel::SetObject(const std::string& name, Handle<Shared> object)
{
    std::lock_guard lock(m_mutex);
    // Setting null removes the name, so the table holds no null entries.
    if (object == nullptr)
        m_objects.erase(name);
    else
        m_objects[name] = std::move(object);
}

void Kernel::SetMsgCenter(const std::string& name, Handle<Shared> centre)
{
    std::lock_guard lock(m_mutex);
    if (centre == nullptr)
        m_centres.erase(name);
    else
        m_centres[name] = std::move(centre);
}

void Kernel::SetCachingAllowed(bool allowed)
{
    std::lock_guard lock(m_mutex);
    m_cachingAllowed = allowed;
}

std::size_t Kernel::DataUnitCount() const
{
    std::lock_guard lock(m_mutex);
    return m_units.size();
}

void Kernel::Clear()
{
    // Declared outside the locked block, so the handles are released after the unlock and
    // destructors may call back into the kernel.
    std::map<std::string, Handle<Shared>> objects, units, centres;
    {
        std::lock_guard lock(m_mutex);
        objects.swap(m_objects);
        units.swap(m_units);
        centres.swap(m_centres);
    }
}

std::string NewGuidText()
{
    uuid_t id;
    uuid_generate(id);
    // 36 characters of text, 32 hex digits and 4 hyphens, plus the terminating zero.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

} // namespace Zarn::Host
