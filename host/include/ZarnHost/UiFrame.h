#pragma once
// The host's frame, "Zarn.Platform.Service.UIFrame": the main window (null until the window
// system gives the host one) and the content windows floating on their own.
#include <functional>
#include <mutex>
#include <vector>

#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/UIFrameI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Transcript;

class UiFrame : public ServiceBase, public Zarn::Interface::UIFrameI {
public:
    explicit UiFrame(Transcript* transcript) : ServiceBase("UIFrame"), m_transcript(transcript) {}

    HWND GetMainWindow() override;
    void RegisterWindow(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window,
                        const Zarn::Interface::ParamMap& params) override;
    void UnregisterWindow(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window) override;

    // Host side.
    void SetMainWindow(HWND window);
    // Called on the caller's thread with every window a component unregisters (none by default:
    // the window then just leaves the frame's list).
    void SetUnregisterHandler(std::function<void(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>)> handler);
    // The windows registered now, in the order they came.
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> Windows() const;
    void Clear();

private:
    void Record(const char* op, const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window);

    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    HWND m_main = nullptr;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> m_windows;
    std::function<void(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>)> m_onUnregister;
};

} // namespace Zarn::Host
