#pragma once
// A smart handle holding one pointer to a Shared object and one reference to it.
//
//     Handle<MsgCenterI> centre = DynamicCast<MsgCenterI>(object);
//     if (centre != nullptr)      // testing never throws
//         centre->Subscribe(...); // reading an empty handle throws NullHandleException
#include <cstddef>
#include <type_traits>
#include <utility>

#include "Exception.h"
#include "Shared.h"

namespace Zarn::Utility {

template <class T>
class Handle {
public:
    using element_type = T;

    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}
    Handle(T* object) noexcept : m_object(object) { Acquire(m_object); }
    Handle(const Handle& other) noexcept : m_object(other.m_object) { Acquire(m_object); }
    Handle(Handle&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) noexcept : m_object(other.GetRaw()) { Acquire(m_object); }

    ~Handle() { Release(); }

    Handle& operator=(const Handle& other) noexcept { Assign(other.m_object); return *this; }
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old != nullptr)
                old->DecRef();
        }
        return *this;
    }
    Handle& operator=(T* object) noexcept { Assign(object); return *this; }
    Handle& operator=(std::nullptr_t) noexcept { Assign(nullptr); return *this; }

    // The new object is referenced before the old one is released, so an object reachable
    // only through the one being released survives.
    void Assign(T* object) noexcept
    {
        if (object == m_object)
            return;
        Acquire(object);
        T* old = m_object;
        m_object = object;
        if (old != nullptr)
            old->DecRef();
    }

    void Release() noexcept
    {
        if (m_object != nullptr) {
            T* old = std::exchange(m_object, nullptr);
            old->DecRef();
        }
    }

    T* Get() const
    {
        if (m_object == nullptr)
            ThrowNullHandleException();
        return m_object;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Never throws: for emptiness tests and for passing the pointer on.
    T* GetRaw() const noexcept { return m_object; }
    bool IsNull() const noexcept { return m_object == nullptr; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return a.m_object == nullptr; }
    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) noexcept { return a.m_object == b.GetRaw(); }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.m_object == b; }

private:
    static void Acquire(T* object) noexcept
    {
        if (object != nullptr)
            object->IncRef();
    }

    T* m_object = nullptr;
};

// The object behind `source` as a `Target`, with a reference of its own; empty when the object
// does not implement `Target` or the source is empty.
template <class Target, class Source>
Handle<Target> DynamicCast(const Handle<Source>& source) noexcept
{
    return Handle<Target>(dynamic_cast<Target*>(source.GetRaw()));
}

template <class T, class... Args>
Handle<T> MakeShared(Args&&... args)
{
    return Handle<T>(new T(std::forward<Args>(args)...));
}

} // namespace Zarn::Utility
