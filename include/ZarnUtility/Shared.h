#pragma once
// The reference-counted base of every object that crosses the host/add-in boundary.
//
// The host and the add-in call each other's count operations, so the order of the virtual
// operations below is a contract: destructor, IncRef, DecRef, GetRef, SetNoDelete.
// Interfaces derive from Shared virtually so that an object implementing several of them
// carries one count.
#include <atomic>
#include <cstdint>

namespace Zarn::Utility {

class Shared {
public:
    virtual ~Shared() = default;

    virtual void IncRef() noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }

    // Destroys the object when the count reaches 0, unless the no-delete flag is set.
    virtual void DecRef() noexcept
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1
            && (m_flags.load(std::memory_order_acquire) & kNoDelete) == 0)
            delete this;
    }

    virtual int GetRef() const noexcept { return m_count.load(std::memory_order_acquire); }

    virtual void SetNoDelete(bool noDelete) noexcept
    {
        if (noDelete)
            m_flags.fetch_or(kNoDelete, std::memory_order_acq_rel);
        else
            m_flags.fetch_and(~kNoDelete, std::memory_order_acq_rel);
    }

protected:
    Shared() = default;
    // A copy is a new object: it starts unreferenced and without flags.
    Shared(const Shared&) noexcept {}
    Shared& operator=(const Shared&) noexcept { return *this; }

private:
    static constexpr std::uint32_t kNoDelete = 1u;
    std::atomic<std::int32_t> m_count{0};
    std::atomic<std::uint32_t> m_flags{0};
};

} // namespace Zarn::Utility
