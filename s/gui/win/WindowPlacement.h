// s/gui/win/WindowPlacement.h
//
// Where a top-level window stands and what its settings keep of it: the bounds it had
// before it was maximised or minimised, the maximised state, the position and size stored
// on the way out, and, when asked, a proposed position held on the screen. Owned by its
// Window. The size and move messages run on the UI thread; store runs on the thread that
// hides the window, which also drives the settings.
#pragma once
#include <windows.h>

#include "s/gui/Geometry.h"

namespace s::gui {
class IWindowSettings;
}  // namespace s::gui

namespace s::gui::win {

class Window;

class WindowPlacement {
public:
    explicit WindowPlacement(Window& window) : m_window(window) {}
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    // With two or more monitors the whole virtual screen, else the primary work area.
    static s::gui::Rect virtualScreen();
    static s::gui::Rect primaryWorkArea();

    s::gui::IWindowSettings* settings() const { return m_settings; }
    void setSettings(s::gui::IWindowSettings* settings) { m_settings = settings; }
    bool isMaximised() const { return m_maximised; }
    bool keepsOnVirtualScreen() const { return m_keepOnVirtualScreen; }
    void setKeepOnVirtualScreen(bool on) { m_keepOnVirtualScreen = on; }
    // The shown window's place and size into the settings, unless the hover effect has it.
    void store();

    // WM_WINDOWPOSCHANGING.
    void onPositionChanging(WINDOWPOS* pos) const;
    // WM_SIZE and WM_WINDOWPOSCHANGED, after the default handling.
    void onSizeOrMove(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void passNormalBounds(bool maximised);

    Window& m_window;
    s::gui::IWindowSettings* m_settings = nullptr;
    RECT m_normalBounds = {};
    bool m_maximised = false;
    bool m_keepOnVirtualScreen = false;
};

}  // namespace s::gui::win
