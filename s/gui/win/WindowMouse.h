// s/gui/win/WindowMouse.h
//
// What a top-level window does with the middle button and the wheel, and whether it lets
// double clicks through: the middle click runs the action the user chose ("Close" asks
// the window to close as the user's close, "Iconize" hides it to the tray), the wheel goes
// first to the container child under the cursor, then to the wheel listeners. Owned by its
// Window and touched only on its UI thread.
#pragma once
#include <windows.h>

#include <cstdint>

#include "s/str/strbuffer/StrBuffer.h"

namespace s::gui::win {

class Window;

class WindowMouse {
public:
    explicit WindowMouse(Window& window);
    WindowMouse(const WindowMouse&) = delete;
    WindowMouse& operator=(const WindowMouse&) = delete;

    void setPassDoubleClicks(bool on) { m_passDoubleClicks = on; }
    // Null does nothing on a middle click, as "DoNothing" does.
    void setMiddleClickAction(const wchar_t* action);
    int32_t wheelLines() const { return m_wheelLines; }

    // WM_LBUTTONDBLCLK and WM_NCLBUTTONDBLCLK: true when the window keeps the click.
    bool onDoubleClick();
    void onMiddleDown();
    void onWheel(WPARAM wParam, LPARAM lParam);

private:
    Window& m_window;
    bool m_passDoubleClicks = false;
    s::str::strbuffer::StrBuffer m_middleClickAction;
    int32_t m_wheelLines = 0;
};

}  // namespace s::gui::win
