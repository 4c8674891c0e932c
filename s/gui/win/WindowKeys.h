// s/gui/win/WindowKeys.h
//
// The keys a top-level window is given (WM_KEYDOWN, also those its controls pass on): the
// key listeners see each and may change it, Return stops there, and Tab moves the focus
// when keyboard navigation is on. Owned by its Window and touched only on its UI thread.
#pragma once
#include <windows.h>

#include <cstdint>

namespace s::gui::win {

class Window;

class WindowKeys {
public:
    explicit WindowKeys(Window& window) : m_window(window) {}
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    int32_t lastKey() const { return m_lastKey; }
    void setLastKey(int32_t key) { m_lastKey = key; }
    void setNavigation(bool on) { m_navigation = on; }

    // WM_KEYDOWN, always answered.
    void onKeyDown(LRESULT* result, WPARAM wParam, LPARAM lParam);

private:
    void moveFocus(bool backwards);
    static BOOL CALLBACK collectTabStop(HWND child, LPARAM list);

    Window& m_window;
    int32_t m_lastKey = 0;
    bool m_navigation = false;
};

}  // namespace s::gui::win
