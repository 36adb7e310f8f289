#pragma once
// The host's frame, "Zarn.Platform.Service.UIFrame": the main window (null until the window
// system gives the host one) and the content windows floating on their own.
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
    void Clear();

private:
    void Record(const char* op, const Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>& window);

    Transcript* m_transcript;
    mutable std::mutex m_mutex;
    HWND m_main = nullptr;
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>> m_windows;
};

} // namespace Zarn::Host
