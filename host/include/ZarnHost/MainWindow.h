#pragma once
// The stand-in host's main window as a trader uses it, built into the host's main window
// ("ZarnHostFrame"): a tool strip (指令, 面板, 窗口 menus and the trading lock), the quote board of
// every catalogue contract with the embedded order panel of the selected one (docked panel 1535),
// the account's positions and working orders, and the page where content windows are placed.
// The board's selected contract is the host's current contract; a double-click on a position
// row goes to the panels (ChoosePositionRow). The board and the lists are redrawn from the
// market every kMainWindowRefreshMs, and at once when the engine announces a change of the
// account. Needs the window system; without a main window nothing is built.
//
//     MainWindow window(host);          // after the host, on its user-interface thread
#include <functional>
#include <memory>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

class Host;

// Control ids of the main window's parts, for scripts and tests
// ({"class": "ZarnHostFrame", "control": kQuoteBoard}).
inline constexpr int kInstructsButton = 101;
inline constexpr int kPanelsButton = 102;
inline constexpr int kWindowsButton = 103;
inline constexpr int kLockButton = 104;
inline constexpr int kAccountLine = 105;
inline constexpr int kQuoteBoard = 201;
inline constexpr int kPositionList = 202;
inline constexpr int kOrderList = 203;
// Entry i of a strip menu has the command id first + i.
inline constexpr unsigned kFirstInstructCommand = 1000;
inline constexpr unsigned kFirstPanelCommand = 2000;
inline constexpr unsigned kFirstWindowCommand = 3000;
inline constexpr unsigned kMainWindowRefreshMs = 250;

class MainWindow {
public:
    explicit MainWindow(Host& host);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool IsBuilt() const;
    // The quote board's embedded order panel, null until a contract is chosen.
    HWND EmbeddedPanel() const;
    // Lets go of the component's windows before it unloads: the embedded order panel is closed
    // and the content windows opened from the menus with their frames.
    void ReleaseComponentWindows();
    // What closing the main window does (a live session ends); without one it closes as before.
    void SetCloseHandler(std::function<void()> closing);

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace Zarn::Host
