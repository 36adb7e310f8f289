#pragma once
// Hands a payload from a message-centre thread to a window's user-interface thread.
//
// Producer (any thread): the payload is stored under a new serial and WM_POSTED_PLATFORM_MSG
// is posted to the window with WPARAM = the pool's address and LPARAM = the serial:
//
//     if (pool.PostTo(m_hWnd, msg_item_s{58007160, data}) == 0)
//         return;                       // window gone or its queue full: nothing was stored
//
// Consumer (the window's thread, in its 40001 handler):
//
//     msg_item_s item;
//     if (pool.IsPool(wParam) && pool.Take(static_cast<std::int32_t>(lParam), item))
//         ProcessZarnMsg(item.id, item.data, ...);
//
// Lock A serialises producers from before the serial is drawn until the window message is
// posted, so one pool's messages reach the window in serial order. Lock B alone guards the map,
// so taking on the window's thread never waits while a producer posts its window message.
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/WinTypes.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnFrame/FlatJson.h>
#include <ZarnUtility/AdaptiveMutex.h>

// The platform message handed to a window through a post pool.
inline constexpr UINT WM_POSTED_PLATFORM_MSG = 40001;

// The record of a receiver's item pool: a platform message identifier and its payload.
struct msg_item_s {
    std::int32_t id = 0;
    Json::Value data;
};

// The same record by reference, to post a payload the caller keeps without copying it first.
struct msg_item_ref {
    std::int32_t id = 0;
    const Json::Value& data;
};

namespace Zarn::Kernel {

// How a pool keeps its items between the producer's thread and the window's: as they are, or,
// for JSON payloads, packed into one buffer (see FlatJson.h) that the window's thread rebuilds
// in its own memory.
template <class T>
struct PoolStorage {
    using Stored = T;
    template <class Source>
    static void Store(const Source& item, Stored& stored) { stored = item; }
    static bool Load(Stored& stored, T& out)
    {
        out = std::move(stored);
        return true;
    }
};

struct PackedItem {
    std::int32_t id = 0;
    std::string bytes;
};

template <>
struct PoolStorage<Json::Value> {
    using Stored = PackedItem;
    static void Store(const Json::Value& item, Stored& stored) { FlatJson::Pack(item, stored.bytes); }
    static bool Load(const Stored& stored, Json::Value& out) { return FlatJson::Unpack(stored.bytes, out); }
};

template <>
struct PoolStorage<msg_item_s> {
    using Stored = PackedItem;
    static void Store(const msg_item_s& item, Stored& stored) { Store(msg_item_ref{item.id, item.data}, stored); }
    static void Store(const msg_item_ref& item, Stored& stored)
    {
        stored.id = item.id;
        FlatJson::Pack(item.data, stored.bytes);
    }
    static bool Load(const Stored& stored, msg_item_s& out)
    {
        out.id = stored.id;
        return FlatJson::Unpack(stored.bytes, out.data);
    }
};

} // namespace Zarn::Kernel

template <class T>
class CPostPool {
    // The producer and the window's thread meet in lock B on every item, each for a few
    // instructions: a sleep there would cost more than the hand-over.
    using Lock = Zarn::Utility::AdaptiveMutex;
    using Storage = Zarn::Kernel::PoolStorage<T>;
    using Stored = typename Storage::Stored;

public:
    static constexpr std::int32_t kLastSerial = 2147483647;

    CPostPool() = default;
    CPostPool(const CPostPool&) = delete;
    CPostPool& operator=(const CPostPool&) = delete;

    virtual ~CPostPool()
    {
        std::lock_guard<Lock> a(m_lockA);
        std::lock_guard<Lock> b(m_lockB);
        m_items.clear();
        m_spareNodes.clear();
        m_producerNodes.clear();
        m_ahead.clear();
        m_returned.clear();
    }

    // A stored item whose window message is still to be posted. It holds lock A; on
    // destruction it gives A back and, unless `Commit` was called, removes its item again, so
    // neither a failed post nor an exception can leave the lock taken or the item behind.
    class Posting {
    public:
        Posting(Posting&& other) noexcept
            : m_pool(std::exchange(other.m_pool, nullptr)), m_lockA(std::move(other.m_lockA)),
              m_serial(other.m_serial), m_committed(other.m_committed)
        {
        }
        Posting(const Posting&) = delete;
        Posting& operator=(const Posting&) = delete;
        Posting& operator=(Posting&&) = delete;

        ~Posting()
        {
            if (m_pool != nullptr && !m_committed)
                m_pool->Remove(m_serial);
        }

        std::int32_t Serial() const noexcept { return m_serial; }
        // The window message is posted: the item stays for the window to take (and may be
        // taken ahead with an earlier one, see Take).
        void Commit() noexcept
        {
            m_committed = true;
            if (m_pool != nullptr)
                m_pool->m_committed.store(m_serial, std::memory_order_release);
        }

    private:
        friend class CPostPool;
        Posting(CPostPool* pool, std::unique_lock<Lock> lockA, std::int32_t serial)
            : m_pool(pool), m_lockA(std::move(lockA)), m_serial(serial)
        {
        }

        CPostPool* m_pool;
        std::unique_lock<Lock> m_lockA; // released after the item's fate is settled
        std::int32_t m_serial;
        bool m_committed = false;
    };

    // Stores `item` under a new serial. Serials run from 1 to 2147483647 and then
    // start again at 1; items still waiting keep their serials across the restart (a serial
    // still taken is skipped), so a window message already queued still finds its item.
    // The copy is made under lock A alone, so the window's thread can take meanwhile; lock B
    // is taken once, to file it (and to collect the nodes the window's thread gave back).
    template <class Source>
    [[nodiscard]] Posting Post(const Source& item)
    {
        std::unique_lock<Lock> a(m_lockA);
        Node node = ProducerNode();
        Storage::Store(item, node.mapped());
        std::lock_guard<Lock> b(m_lockB);
        std::int32_t serial = m_lastSerial;
        do
            serial = serial >= kLastSerial ? 1 : serial + 1;
        while (m_items.count(serial) != 0);
        m_lastSerial = serial;
        node.key() = serial;
        m_items.insert(std::move(node));
        if (m_producerNodes.empty())
            m_producerNodes.swap(m_spareNodes);
        return Posting(this, std::move(a), serial);
    }

    // The pooled hand-over: stores the item and posts `message` to `hwnd` with this pool and
    // the serial. Returns the serial, or 0 when the window is gone or the post failed; then
    // nothing stays in the pool.
    template <class Source>
    std::int32_t PostTo(HWND hwnd, const Source& item, UINT message = WM_POSTED_PLATFORM_MSG)
    {
        if (!::IsWindow(hwnd))
            return 0;
        Posting posting = Post(item);
        if (!::PostMessage(hwnd, message, Address(), static_cast<LPARAM>(posting.Serial())))
            return 0;
        posting.Commit();
        return posting.Serial();
    }

    // Gives the item with `serial` to `out` and removes it. False, with `out` untouched, when
    // no item has that serial (already taken, or the pool was emptied). Called on the window's
    // thread only. The item's storage is swapped with this thread's own and the value rebuilt
    // after lock B is given back. In the one acquisition of lock B that extracts an item, the
    // items after it whose window messages are already posted are extracted too (at most
    // kTakeAhead), so that their own window messages, which follow in serial order, find them
    // without the lock; the nodes come back to the producer at the next acquisition.
    bool Take(std::int32_t serial, T& out)
    {
        static thread_local Stored taken;
        if (TakeAhead(serial, taken))
            return Storage::Load(taken, out);
        {
            std::lock_guard<Lock> b(m_lockB);
            auto found = m_items.find(serial);
            if (found == m_items.end())
                return false;
            auto next = std::next(found);
            Node node = m_items.extract(found);
            std::swap(taken, node.mapped());
            GiveBack(std::move(node));
            for (Node& returned : m_returned)
                GiveBack(std::move(returned));
            m_returned.clear();
            // Only items whose window message is posted: a post that fails removes its item
            // again, and that must find it in the map. Serials of one pool are drawn and
            // committed in order, so these are the ones after `serial` up to the last committed
            // (none when the serials have started again in between).
            const std::int32_t committed = m_committed.load(std::memory_order_acquire);
            while (m_ahead.size() < kTakeAhead && next != m_items.end() && next->first > serial
                   && next->first <= committed)
                m_ahead.push_back(m_items.extract(next++));
        }
        m_surplus.clear();
        return Storage::Load(taken, out);
    }

    // What a 40001 handler compares its WPARAM with before taking: a window only takes from a
    // pool of its own, never through an address that arrived in a message.
    WPARAM Address() const noexcept { return reinterpret_cast<WPARAM>(this); }
    bool IsPool(WPARAM wParam) const noexcept { return wParam == Address(); }

    // Items still to be taken (on the window's thread, or when no one takes meanwhile).
    std::size_t Size() const
    {
        std::lock_guard<Lock> b(m_lockB);
        return m_items.size() + m_ahead.size();
    }

protected:
    // For tests of the serial restart: continue as if `serial` had just been drawn.
    void SetLastSerial(std::int32_t serial)
    {
        std::lock_guard<Lock> a(m_lockA);
        std::lock_guard<Lock> b(m_lockB);
        m_lastSerial = serial;
    }

private:
    using Map = std::map<std::int32_t, Stored>;
    using Node = typename Map::node_type;

    // An item taken ahead: its storage goes to `taken`, its node waits in m_returned.
    bool TakeAhead(std::int32_t serial, Stored& taken)
    {
        for (auto it = m_ahead.begin(); it != m_ahead.end(); ++it) {
            if (it->key() != serial)
                continue;
            std::swap(taken, it->mapped());
            m_returned.push_back(std::move(*it));
            m_ahead.erase(it);
            return true;
        }
        return false;
    }

    // A node back to the producer, or, beyond what it keeps, freed after lock B is given back.
    // Lock B is held.
    void GiveBack(Node node)
    {
        if (m_spareNodes.size() < kMaxSpareNodes)
            m_spareNodes.push_back(std::move(node));
        else
            m_surplus.push_back(std::move(node));
    }

    // The node outlives the lock: its storage is freed after lock B is given back.
    void Remove(std::int32_t serial)
    {
        Node node;
        std::lock_guard<Lock> b(m_lockB);
        if (auto found = m_items.find(serial); found != m_items.end())
            node = m_items.extract(found);
    }

    // Nodes go back to the producer with storage (a packed buffer keeps its capacity):
    // otherwise the producer's thread allocates them and the window's thread frees them, into
    // the producer's arena under its lock. The window's thread files them in m_spareNodes
    // (lock B); the producer moves them all to its own m_producerNodes (lock A) while it holds
    // lock B to file an item, so neither side takes lock B twice per item.
    // Lock A is held.
    Node ProducerNode()
    {
        if (!m_producerNodes.empty()) {
            Node node = std::move(m_producerNodes.back());
            m_producerNodes.pop_back();
            return node;
        }
        Map made;
        made.emplace(0, Stored{});
        return made.extract(made.begin());
    }

    // What only the producer touches (lock A) and what both sides touch (lock B) lie on cache
    // lines of their own: otherwise every lock A of the producer takes the line that the
    // window's thread needs for lock B away from it.
    alignas(64) Lock m_lockA;
    std::vector<Node> m_producerNodes; // lock A
    std::int32_t m_lastSerial = 0;     // lock A and B
    alignas(64) mutable Lock m_lockB;
    Map m_items;
    static constexpr std::size_t kMaxSpareNodes = 64;
    std::vector<Node> m_spareNodes; // lock B
    std::atomic<std::int32_t> m_committed{0}; // the last serial whose window message is posted
    // The window's thread only.
    static constexpr std::size_t kTakeAhead = 16;
    alignas(64) std::vector<Node> m_ahead; // also counted by Size()
    std::vector<Node> m_returned;
    std::vector<Node> m_surplus;
};

// A locked list of records. The fast-mouse panel holds one for contract records and uses
// nothing of it but the clean-up.
template <class T>
class CSolePool {
public:
    CSolePool() = default;
    CSolePool(const CSolePool&) = delete;
    CSolePool& operator=(const CSolePool&) = delete;
    virtual ~CSolePool()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.clear();
    }

private:
    std::mutex m_mutex;
    std::list<T> m_items;
};
