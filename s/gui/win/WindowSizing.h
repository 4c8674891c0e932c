// s/gui/win/WindowSizing.h
//
// A top-level window while the user drags its border (WM_SIZING): the edge taken and the
// proposed rectangle, which the sizing listeners read and may change, no taller than the
// work area and, when asked, no smaller than the window's minimum. Owned by its Window and
// touched only on its UI thread.
#pragma once
#include <windows.h>

#include <cstdint>

namespace s::gui::win {

class Window;

class WindowSizing {
public:
    explicit WindowSizing(Window& window) : m_window(window) {}
    WindowSizing(const WindowSizing&) = delete;
    WindowSizing& operator=(const WindowSizing&) = delete;

    int32_t edge() const { return m_edge; }
    RECT& proposed() { return m_proposed; }
    const RECT& proposed() const { return m_proposed; }
    void setEnforceMinSize(bool width, bool height) {
        m_enforceMinWidth = width;
        m_enforceMinHeight = height;
    }

    void onSizing(WPARAM edge, RECT* rect);

private:
    Window& m_window;
    int32_t m_edge = 0;
    RECT m_proposed = {};
    bool m_enforceMinWidth = false, m_enforceMinHeight = false;
};

}  // namespace s::gui::win
