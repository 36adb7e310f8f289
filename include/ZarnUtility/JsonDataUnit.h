#pragma once
// A JSON value that the host, content windows and dialogs share and lock.
//
//     Handle<JsonDataUnit> unit = window->GetPersistentData(0);
//     if (unit) {
//         Json::Value* data = unit->Lock();   // the lock is the holder's, however deep
//         (*data)["WorkMode"] = 1;
//         unit->Unlock();
//     }
//     Json::Value copy = unit->Get();           // a copy under the lock
//
// TryLock answers the reverse of a success flag: true means busy (nothing taken), false means
// the caller now holds the lock and owes an Unlock.
//
// Header-only, so the host and the add-in each build the same object without sharing a library.
#include <utility>

#include <json/value.h>

#include "Handle.h"
#include "RecursiveLock.h"
#include "Shared.h"

namespace Zarn::Utility {

// What a host's visitor computes from the unit's value, under the unit's lock.
class JsonDataVisitor : public virtual Shared {
public:
    virtual void VisitValue(Json::Value& result, Json::Value* value) = 0;
};

class JsonDataUnit : public virtual Shared {
public:
    explicit JsonDataUnit(const Json::Value& initial = Json::Value()) : m_value(initial) {}
    JsonDataUnit(const JsonDataUnit&) = delete;
    JsonDataUnit& operator=(const JsonDataUnit&) = delete;
    ~JsonDataUnit() override = default;

    // Throws NullHandleException for an empty visitor; the lock is given back either way.
    virtual Json::Value Visit(Handle<JsonDataVisitor> visitor)
    {
        Hold hold(*this);
        Json::Value result;
        visitor->VisitValue(result, &m_value);
        return result;
    }

    virtual Json::Value Get()
    {
        Hold hold(*this);
        return m_value;
    }

    // The second visit slot; the same operation.
    virtual Json::Value Visit2(Handle<JsonDataVisitor> visitor) { return Visit(std::move(visitor)); }

    // Moves `value` in and leaves it null.
    virtual void Set(Json::Value&& value)
    {
        Json::Value incoming(std::move(value));
        value = Json::Value();
        Hold hold(*this);
        m_value.swap(incoming);
    }

    virtual void Set(const Json::Value& value)
    {
        Json::Value incoming(value);
        Hold hold(*this);
        m_value.swap(incoming);
    }

    // Takes the lock and keeps it; the pointer is valid until the matching Unlock.
    virtual Json::Value* Lock()
    {
        m_lock.Lock();
        return &m_value;
    }

    virtual bool TryLock() { return !m_lock.TryLock(); }

    // Gives one level back. An Unlock from a thread that holds nothing is ignored: the host
    // is outside code and must not be able to unlock another thread's hold.
    virtual void Unlock()
    {
        if (m_lock.HeldByMe())
            m_lock.Unlock();
    }

    // The second group of lock slots; the same operations.
    virtual Json::Value* Lock2() { return Lock(); }
    virtual bool TryLock2() { return TryLock(); }
    virtual void Unlock2() { Unlock(); }

private:
    class Hold {
    public:
        explicit Hold(JsonDataUnit& unit) : m_unit(unit) { m_unit.m_lock.Lock(); }
        ~Hold() { m_unit.m_lock.Unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        JsonDataUnit& m_unit;
    };

    Json::Value m_value;
    RecursiveLock m_lock;
};

} // namespace Zarn::Utility
