#pragma once
// The mix-in through which a window receives platform messages from the message centres.
//
//     class CMyDlg : public CDialogEx, public Zarn::Kernel::MsgReceiver {
//         CMyDlg() { if (auto h = GetMsgHandler()) h->SubscribeNormal(MSG_STEP_DATA); }
//         ~CMyDlg() override { DetachHandler(); }  // first: no delivery may reach a half-destroyed window
//
//         // A centre thread: never touch the window here, never wait for its thread.
//         void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
//         {
//             PostItem(m_hWnd, static_cast<std::int32_t>(id), data);   // dropped if the window is gone
//         }
//
//         // The window's thread, WM_POSTED_PLATFORM_MSG (40001):
//         LRESULT OnPosted(WPARAM wParam, LPARAM lParam)
//         {
//             msg_item_s item;
//             if (TakeItem(wParam, lParam, item))
//                 ProcessZarnMsg(item.id, item.data);
//             ReturnItem(std::move(item));   // optional: the next take reuses its memory
//             return 0;
//         }
//     };
//
// Each delivery is forwarded under the handler's owner lock, and DetachHandler takes the same
// lock, so a delivery in progress finishes before the detach returns and no later one reaches
// the receiver. That is also why OnZarnNotify must only post: the window's thread may be
// waiting in DetachHandler for the lock the delivery holds.
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnFrame/MsgHandler.h>
#include <ZarnFrame/PostPool.h>
#include <ZarnInterface/WinTypes.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/RecursiveLock.h>

namespace Zarn::Kernel {

class MsgReceiver {
public:
    // Forwards each delivery to its owner; after the detach it drops them. It lives as long as
    // a centre or a delivery in progress holds a handle to it.
    class MyMsgHandler : public MsgHandler {
    public:
        explicit MyMsgHandler(MsgReceiver* owner) : m_owner(owner) {}

        void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;
        void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

        // Waits for a delivery in progress; no delivery reaches the old owner afterwards.
        void SetOwner(MsgReceiver* owner);

    private:
        Zarn::Utility::RecursiveLock m_ownerLock; // held across every forwarding call
        MsgReceiver* m_owner;
    };

    MsgReceiver();
    MsgReceiver(const MsgReceiver&) = delete;
    MsgReceiver& operator=(const MsgReceiver&) = delete;
    virtual ~MsgReceiver();

    // Called on a centre thread with the arguments as received. Empty by default.
    virtual void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra);
    virtual void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra);

    // The handler to subscribe through; empty once detached. User-interface thread.
    Zarn::Utility::Handle<MsgHandler> GetMsgHandler() const { return m_handler; }

    // Unsubscribes everything, waits for a delivery in progress and cuts the handler loose.
    // The base destructor does it too, but by then the derived parts are gone and a delivery
    // could still be running in them: a derived receiver calls this first in its destructor
    // (or when its window is destroyed). Calling it again does nothing. User-interface thread.
    void DetachHandler();

    // The pooled hand-over, from a centre thread: when `hwnd` still exists, stores the payload
    // in the matching pool and posts WM_POSTED_PLATFORM_MSG with the pool and the serial.
    // False when the window is gone or the post failed; then nothing is stored.
    bool PostItem(HWND hwnd, std::int32_t id, const Json::Value& data);
    bool PostText(HWND hwnd, const std::string& text);
    bool PostJson(HWND hwnd, const Json::Value& value);

    // The taking side, on the window's thread with the WPARAM and LPARAM of a 40001 message:
    // true when the message names one of this receiver's pools and its item was still there;
    // the item is then removed.
    bool TakeItem(WPARAM wParam, LPARAM lParam, msg_item_s& out);
    bool TakeText(WPARAM wParam, LPARAM lParam, std::string& out);
    bool TakeJson(WPARAM wParam, LPARAM lParam, Json::Value& out);

    // After the hook, on the same thread: the payload's memory is kept for the next take on
    // this thread, which rebuilds its payload in it instead of allocating a new tree (a take
    // into an item that already holds a payload uses that one instead). Static, so a hook that
    // destroyed the receiver may still hand its item back.
    static void ReturnItem(msg_item_s&& item);
    static void ReturnJson(Json::Value&& value);

protected:
    void AttachHandler();

    CPostPool<msg_item_s> m_itemPool;
    CPostPool<std::string> m_textPool;
    CPostPool<Json::Value> m_jsonPool;

private:
    Zarn::Utility::Handle<MyMsgHandler> m_handler;
};

} // namespace Zarn::Kernel
