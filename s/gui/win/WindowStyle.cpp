// s/gui/win/WindowStyle.cpp
#include "s/gui/win/WindowStyle.h"

#include "s/gui/win/Window.h"

namespace s::gui::win {

// The handle is checked here so that each setter may be called before the native window exists. In
// that case only the flags the setters keep are changed.
void WindowStyle::modify(DWORD remove, DWORD add, UINT flags) {
    if (m_window.getHandle()) m_window.ModifyStyle(remove, add, flags);
}

void WindowStyle::modifyEx(DWORD remove, DWORD add, UINT flags) {
    if (m_window.getHandle()) m_window.ModifyStyleEx(remove, add, flags);
}

void WindowStyle::setMaximizeBox(bool on) {
    m_maximizeBox = on;
    // When on, nothing is removed and WS_MAXIMIZEBOX is added; when off, the reverse. No frame
    // change is asked for here: DrawMenuBar below repaints instead.
    modify(on ? 0 : WS_MAXIMIZEBOX, on ? WS_MAXIMIZEBOX : 0, 0);
    if (m_window.getHandle()) m_window.DrawMenuBar();
}

void WindowStyle::setMinimizeBox(bool on) {
    m_minimizeBox = on;
    modify(on ? 0 : WS_MINIMIZEBOX, on ? WS_MINIMIZEBOX : 0, 0);
    if (m_window.getHandle()) m_window.DrawMenuBar();
}

void WindowStyle::setResizable(bool on) {
    m_resizable = on;
    modify(on ? 0 : WS_THICKFRAME, on ? WS_THICKFRAME : 0, SWP_FRAMECHANGED);
}

void WindowStyle::setFramed(bool on) {
    // The boxes come from the remembered flags. For example, with the maximize box off and the
    // minimize box on, boxes is WS_MINIMIZEBOX alone, and that is what the popup keeps.
    DWORD boxes = (m_maximizeBox ? WS_MAXIMIZEBOX : 0) | (m_minimizeBox ? WS_MINIMIZEBOX : 0);
    DWORD edges = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    if (on) {
        modify(WS_POPUP | WS_SYSMENU | boxes, WS_OVERLAPPEDWINDOW, 0);
        // Only the extended-style call carries SWP_FRAMECHANGED, so the frame is recalculated
        // once, after both styles have changed.
        modifyEx(0, edges, SWP_FRAMECHANGED);
    } else {
        modify(WS_OVERLAPPEDWINDOW, WS_POPUP | WS_SYSMENU | boxes, 0);
        modifyEx(edges, 0, SWP_FRAMECHANGED);
    }
}

void WindowStyle::setAppWindow(bool on) {
    m_appWindow = on;
    HWND window = m_window.getHandle();
    if (!window) return;
    bool shown = IsWindowVisible(window) != FALSE;
    // The task bar takes the new extended style only when the window is shown again. A visible
    // window is therefore hidden and shown around the change, and a hidden one stays hidden.
    if (shown) m_window.ShowWindow(SW_HIDE);
    modifyEx(on ? 0 : WS_EX_APPWINDOW, on ? WS_EX_APPWINDOW : 0, 0);
    if (shown) m_window.ShowWindow(SW_SHOW);
}

}  // namespace s::gui::win
