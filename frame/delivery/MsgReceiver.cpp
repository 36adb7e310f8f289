/*
 * Relays message-centre notifications to a receiver and carries payloads to windows through pools.
 * The centres are given a separate handler object, not the receiver, and its owner pointer is
 * cleared on detach. A Post method hands a value to a pool for a window; the matching Take method
 * exchanges the message's wParam and lParam for that value. JSON payloads handed back are kept per
 * thread for the next take.
 */
#include <ZarnFrame/MsgReceiver.h>

namespace Zarn::Kernel {

using Zarn::Utility::RecursiveLock;

void MsgReceiver::MyMsgHandler::OnZarnNotifyEx(std::uint32_t id, const Json::Value& data,
                                               const Json::Value& extra)
{
    // The lock stays held during the owner's callback, so DetachHandler on another thread waits in
    // SetOwner until the callback returns.
    RecursiveLock::Guard guard(m_ownerLock);
    if (m_owner != nullptr)
        m_owner->OnZarnNotifyEx(id, data, extra);
}

void MsgReceiver::MyMsgHandler::OnZarnNotify(std::uint32_t id, const Json::Value& data,
                                             const Json::Value& extra)
{
    RecursiveLock::Guard guard(m_ownerLock);
    if (m_owner != nullptr)
        m_owner->OnZarnNotify(id, data, extra);
}

void MsgReceiver::MyMsgHandler::SetOwner(MsgReceiver* owner)
{
    RecursiveLock::Guard guard(m_ownerLock);
    m_owner = owner;
}

MsgReceiver::MsgReceiver()
{
    AttachHandler();
}

MsgReceiver::~MsgReceiver()
{
    DetachHandler();
}

void MsgReceiver::AttachHandler()
{
    if (m_handler == nullptr)
        m_handler = Zarn::Utility::MakeShared<MyMsgHandler>(nullptr);
    m_handler->SetOwner(this);
}

void MsgReceiver::DetachHandler()
{
    if (m_handler == nullptr)
        return;
    // Subscriptions end first, then the owner is cleared; a notification still arriving through a
    // handle held elsewhere finds no owner and is dropped.
    m_handler->UnsubscribeAll();
    m_handler->SetOwner(nullptr);
    m_handler = nullptr;
}

void MsgReceiver::OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) {}

void MsgReceiver::OnZarnNotify(std::uint32_t, const Json::Value&, const Json::Value&) {}

bool MsgReceiver::PostItem(HWND hwnd, std::int32_t id, const Json::Value& data)
{
    return m_itemPool.PostTo(hwnd, msg_item_ref{id, data}) != 0;
}

bool MsgReceiver::PostText(HWND hwnd, const std::string& text)
{
    return m_textPool.PostTo(hwnd, text) != 0;
}

bool MsgReceiver::PostJson(HWND hwnd, const Json::Value& value)
{
    return m_jsonPool.PostTo(hwnd, value) != 0;
}

namespace {

template <class T>
bool TakeFrom(CPostPool<T>& pool, WPARAM wParam, LPARAM lParam, T& out)
{
    // The range is checked at full LPARAM width before narrowing: in a 64-bit build 4294967297
    // would otherwise become serial 1.
    if (!pool.IsPool(wParam) || lParam <= 0 || lParam > CPostPool<T>::kLastSerial)
        return false;
    return pool.Take(static_cast<std::int32_t>(lParam), out);
}

// The payload handed back last on this thread, whichever receiver took it.
thread_local Json::Value t_spareItem;
thread_local Json::Value t_spareJson;

// Takes into the spare payload's memory when `out` has none of its own; a failed take leaves
// `out` as it was.
template <class T>
bool TakeReusing(CPostPool<T>& pool, WPARAM wParam, LPARAM lParam, T& out, Json::Value& target, Json::Value& spare)
{
    // Remembered because after the swap the null test could no longer tell whether the spare was
    // lent and must go back on failure.
    const bool borrowed = target.isNull() && !spare.isNull();
    if (borrowed)
        target.swap(spare);
    if (TakeFrom(pool, wParam, lParam, out))
        return true;
    if (borrowed)
        target.swap(spare);
    return false;
}

} // namespace

bool MsgReceiver::TakeItem(WPARAM wParam, LPARAM lParam, msg_item_s& out)
{
    return TakeReusing(m_itemPool, wParam, lParam, out, out.data, t_spareItem);
}

void MsgReceiver::ReturnItem(msg_item_s&& item)
{
    // A swap, so the caller's item leaves with the previous spare rather than empty.
    t_spareItem.swap(item.data);
}

void MsgReceiver::ReturnJson(Json::Value&& value)
{
    t_spareJson.swap(value);
}

bool MsgReceiver::TakeText(WPARAM wParam, LPARAM lParam, std::string& out)
{
    return TakeFrom(m_textPool, wParam, lParam, out);
}

bool MsgReceiver::TakeJson(WPARAM wParam, LPARAM lParam, Json::Value& out)
{
    return TakeReusing(m_jsonPool, wParam, lParam, out, out, t_spareJson);
}

} // namespace Zarn::Kernel
