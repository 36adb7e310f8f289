/*
 * Subscribes one handler at two message centres, normal and high-performance, and records the ids
 * per centre so that UnsubscribeAll can later undo them. The id sets are shared state under
 * m_setLock, and the subscription queries read them rather than asking a centre. The notification
 * callbacks do nothing until a derived type overrides them.
 */
#include <ZarnFrame/MsgHandler.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/MsgCenterI.h>

namespace Zarn::Kernel {

using Zarn::Interface::MsgHandlerI;
using Zarn::Utility::Handle;
using Zarn::Utility::RecursiveLock;

void MsgHandler::SubscribeNormal(std::uint32_t id)
{
    auto centre = GetNormalMsgCenter();
    if (centre == nullptr)
        return;
    centre->Subscribe(id, Handle<MsgHandlerI>(this));
    RecursiveLock::Guard guard(m_setLock);
    // Reached only when a centre exists, so without one the id is not listed as subscribed.
    m_normalIds.insert(id);
}

void MsgHandler::SubscribeHighPerformance(std::uint32_t id)
{
    auto centre = GetHPMsgCenter();
    if (centre == nullptr)
        return;
    centre->Subscribe(id, Handle<MsgHandlerI>(this));
    RecursiveLock::Guard guard(m_setLock);
    m_highPerformanceIds.insert(id);
}

void MsgHandler::UnsubscribeNormal(std::uint32_t id)
{
    if (auto centre = GetNormalMsgCenter(); centre != nullptr)
        centre->Unsubscribe(id, Handle<MsgHandlerI>(this));
    RecursiveLock::Guard guard(m_setLock);
    m_normalIds.erase(id);
}

void MsgHandler::UnsubscribeHighPerformance(std::uint32_t id)
{
    if (auto centre = GetHPMsgCenter(); centre != nullptr)
        centre->Unsubscribe(id, Handle<MsgHandlerI>(this));
    RecursiveLock::Guard guard(m_setLock);
    m_highPerformanceIds.erase(id);
}

void MsgHandler::UnsubscribeAll()
{
    // Held across both loops so that another thread cannot change a set while it is being walked.
    RecursiveLock::Guard guard(m_setLock);
    if (auto centre = GetNormalMsgCenter(); centre != nullptr) {
        for (std::uint32_t id : m_normalIds)
            centre->Unsubscribe(id, Handle<MsgHandlerI>(this));
        // Cleared only when the centre was there to be told; otherwise the ids stay listed for a
        // later call.
        m_normalIds.clear();
    }
    if (auto centre = GetHPMsgCenter(); centre != nullptr) {
        for (std::uint32_t id : m_highPerformanceIds)
            centre->Unsubscribe(id, Handle<MsgHandlerI>(this));
        m_highPerformanceIds.clear();
    }
}

void MsgHandler::OnZarnNotifyEx(std::uint32_t, const Json::Value&, const Json::Value&) {}

void MsgHandler::OnZarnNotify(std::uint32_t, const Json::Value&, const Json::Value&) {}

bool MsgHandler::IsSubscribedNormal(std::uint32_t id) const
{
    RecursiveLock::Guard guard(m_setLock);
    return m_normalIds.count(id) != 0;
}

bool MsgHandler::IsSubscribedHighPerformance(std::uint32_t id) const
{
    RecursiveLock::Guard guard(m_setLock);
    return m_highPerformanceIds.count(id) != 0;
}

} // namespace Zarn::Kernel
