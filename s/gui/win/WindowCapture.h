// s/gui/win/WindowCapture.h
//
// The mouse capture a window's user takes: when it ends (the button is let go elsewhere,
// another window takes it) the point of release is kept and the listeners are told.
// Owned by its Window and touched only on its UI thread.
#pragma once
#include <windows.h>

namespace s::gui::win {

class Window;

class WindowCapture {
public:
    explicit WindowCapture(Window& window) : m_window(window) {}
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    void take();
    const POINT& releasePoint() const { return m_release; }
    // WM_CAPTURECHANGED; a capture the user did not take is left alone.
    void onChanged();

private:
    Window& m_window;
    bool m_watched = false;
    POINT m_release = {};
};

}  // namespace s::gui::win
