#pragma once
// The menus of the main window's tool strip: every instruct the components' providers list
// (指令), every docked panel of the add-in's service (面板) and every content-window type the
// providers list (窗口). Docked panels and content windows open in frames of their own
// (PanelFrames.h); each docked panel keeps its frame for the session, as the service keeps
// its first parent.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Host;

class HostMenus {
public:
    enum class Which { Instructs, Panels, Windows };
    struct Entry {
        std::string text; // as the menu shows it
        std::string name; // the instruct or the content-window type
        int panel = 0;    // the docked panel number
    };

    // `showEmbedded` shows the quote board's embedded order panel (docked panel 1535).
    HostMenus(Host& host, HWND main, std::function<void()> showEmbedded);
    ~HostMenus();
    HostMenus(const HostMenus&) = delete;
    HostMenus& operator=(const HostMenus&) = delete;

    std::vector<Entry> Entries(Which which) const;
    // The menu of `which` under `button`; the entry picked runs.
    void Track(Which which, HWND button);
    void Run(Which which, const Entry& entry);

    // Lets go of what the component made (before it unloads): the content windows opened here
    // are closed with their frames; the docked panels' frames stay for the next component.
    void Release();
    // Closes the frames whose content window was closed elsewhere (the component handed it back).
    void Prune();

private:
    struct Page {
        HWND frame = nullptr;
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window;
    };

    bool EnsureLogin();
    void ShowDockedPanel(const Entry& entry);
    void OpenContentWindow(const Entry& entry);
    void ClosePage(HWND frame);

    Host& m_host;
    HWND m_main;
    std::function<void()> m_showEmbedded;
    std::map<int, HWND> m_dockFrames;  // by panel number
    std::map<int, HWND> m_dockPanels;  // the panel window each frame holds
    std::vector<Page> m_pages;
};

} // namespace Zarn::Host
