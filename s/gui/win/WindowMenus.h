// s/gui/win/WindowMenus.h
//
// A top-level window's menus: the menu bar (its native menu or a MenuEx child drawn in
// the client area, opened by Alt and F10), the context menu a right click opens, and the
// routing of a chosen command to the menu that has it (the bar, the tray's, the context
// menu's). An owned context menu goes back to its pool with the window or the next menu.
// Owned by its Window and touched only on its UI thread.
#pragma once
#include <windows.h>

namespace s::gui {
class IMenuBar;
class IPopupMenu;
}  // namespace s::gui

namespace s::gui::win {

class Window;

class WindowMenus {
public:
    explicit WindowMenus(Window& window) : m_window(window) {}
    WindowMenus(const WindowMenus&) = delete;
    WindowMenus& operator=(const WindowMenus&) = delete;

    s::gui::IMenuBar* bar() const { return m_bar; }
    s::gui::IPopupMenu* contextMenu() const { return m_context; }
    // The native window shows the bar's menu when it has a handle.
    void setBar(s::gui::IMenuBar* bar);
    void setContextMenu(s::gui::IPopupMenu* menu, bool owned);

    // Alt alone or F10 (key 0), or Alt with a letter; false without a drawn menu bar.
    bool openBarByKey(wchar_t key);
    // The context listeners run first; then the menu opens at the cursor, if there is one.
    void openContextMenu();
    // WM_COMMAND of a menu item: false when no menu has the command.
    bool onCommand(WPARAM wParam, LPARAM lParam, s::gui::IPopupMenu* trayMenu);

private:
    Window& m_window;
    s::gui::IMenuBar* m_bar = nullptr;
    s::gui::IPopupMenu* m_context = nullptr;
    bool m_contextOwned = false;
};

}  // namespace s::gui::win
