// s/gui/win/WindowStyle.h
//
// A top-level window's frame styles: the boxes in the caption, the system menu, the
// caption itself, the sizing border, the edges, a tool window's or an application
// window's place in the task bar. Owned by its Window and touched only on its UI thread,
// where the frame's hit test reads them; the flags are the last asked for, read again when
// the frame comes back.
#pragma once
#include <windows.h>

namespace s::gui::win {

class Window;

class WindowStyle {
public:
    explicit WindowStyle(Window& window) : m_window(window) {}
    WindowStyle(const WindowStyle&) = delete;
    WindowStyle& operator=(const WindowStyle&) = delete;

    bool isResizable() const { return m_resizable; }
    bool isAppWindow() const { return m_appWindow; }
    void setMaximizeBox(bool on);
    void setMinimizeBox(bool on);
    void setSystemMenu(bool on) { modify(on ? 0 : WS_SYSMENU, on ? WS_SYSMENU : 0, SWP_FRAMECHANGED); }
    void setCaption(bool on) { modify(on ? 0 : WS_CAPTION, on ? WS_CAPTION : 0, SWP_FRAMECHANGED); }
    void setToolWindow(bool on) {
        modifyEx(on ? 0 : WS_EX_TOOLWINDOW, on ? WS_EX_TOOLWINDOW : 0, SWP_FRAMECHANGED);
    }
    void setClientEdge(bool on) {
        modifyEx(on ? 0 : WS_EX_CLIENTEDGE, on ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
    }
    void setResizable(bool on);
    // Off, the window is a popup: no caption, no border, no edges, the boxes it had kept.
    void setFramed(bool on);
    void setAppWindow(bool on);
    // Nothing without a handle.
    void modify(DWORD remove, DWORD add, UINT flags);
    void modifyEx(DWORD remove, DWORD add, UINT flags);

private:
    Window& m_window;
    bool m_resizable = true, m_maximizeBox = true, m_minimizeBox = true, m_appWindow = false;
};

}  // namespace s::gui::win
