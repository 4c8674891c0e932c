// s/gui/win/WindowKeys.cpp
#include "s/gui/win/WindowKeys.h"

#include <vector>

#include "s/gui/win/Window.h"

namespace s::gui::win {

void WindowKeys::onKeyDown(LRESULT* result, WPARAM wParam, LPARAM lParam) {
    m_lastKey = static_cast<int32_t>(wParam);
    m_window.fire(kEventKeyDown);
    if (m_lastKey == VK_RETURN) return;
    if (m_navigation && m_lastKey == VK_TAB) {
        moveFocus(GetKeyState(VK_SHIFT) < 0);
        return;
    }
    // Not consumed: the control that passed the key on runs its own default with it
    // (Space presses a button, the arrows choose in a combo box).
    m_window.DefWindowProc(WM_KEYDOWN, wParam, lParam);
    *result = 1;
}

BOOL CALLBACK WindowKeys::collectTabStop(HWND child, LPARAM list) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(child) && IsWindowEnabled(child))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// The next (or previous) control that takes the focus, in window order, wrapping round;
// from the window itself the first (or last). The focus is then shown, as after any key.
void WindowKeys::moveFocus(bool backwards) {
    HWND window = m_window.getHandle();
    std::vector<HWND> stops;
    EnumChildWindows(window, &collectTabStop, reinterpret_cast<LPARAM>(&stops));
    if (stops.empty()) return;
    HWND focus = GetFocus();
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus || IsChild(stops[i], focus)) at = i;
    size_t next;
    if (at == stops.size())
        next = backwards ? stops.size() - 1 : 0;
    else
        next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    SetFocus(stops[next]);
    ::SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

}  // namespace s::gui::win
