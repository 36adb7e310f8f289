#pragma once
// An object the message centres deliver to. It remembers every identifier it subscribed, per
// centre, so that whoever owns it can undo them all at once before letting it go:
//
//     Handle<MsgHandler> handler = MakeShared<MyHandler>();
//     handler->SubscribeNormal(MSG_FRAME_STATE);   // nothing happens without a Normal centre
//     ...
//     handler->UnsubscribeAll();                    // destroying a handler unsubscribes nothing
//
// Subscribing happens on the user-interface thread; the centres call the MsgHandlerI
// operations on their own threads.
#include <cstdint>
#include <unordered_set>

#include <json/value.h>

#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnUtility/RecursiveLock.h>

namespace Zarn::Kernel {

class MsgHandler : public Zarn::Interface::MsgHandlerI {
public:
    MsgHandler() = default;
    MsgHandler(const MsgHandler&) = delete;
    MsgHandler& operator=(const MsgHandler&) = delete;
    ~MsgHandler() override = default;

    virtual void SubscribeNormal(std::uint32_t id);
    virtual void SubscribeHighPerformance(std::uint32_t id);
    virtual void UnsubscribeNormal(std::uint32_t id);
    virtual void UnsubscribeHighPerformance(std::uint32_t id);
    // Undoes every remembered identifier at each centre that exists; the set of a missing
    // centre keeps its identifiers.
    virtual void UnsubscribeAll();

    void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    bool IsSubscribedNormal(std::uint32_t id) const;
    bool IsSubscribedHighPerformance(std::uint32_t id) const;

private:
    mutable Zarn::Utility::RecursiveLock m_setLock; // guards both sets, nothing else
    std::unordered_set<std::uint32_t> m_normalIds;
    std::unordered_set<std::uint32_t> m_highPerformanceIds;
};

} // namespace Zarn::Kernel
