// s/gui/win/WindowMouse.cpp
#include "s/gui/win/WindowMouse.h"

#include <cwchar>

#include "s/gui/win/WheelLines.h"
#include "s/gui/win/Window.h"

namespace s::gui::win {

// The default is "DoNothing", so a middle click does nothing until an action is set.
WindowMouse::WindowMouse(Window& window) : m_window(window) { m_middleClickAction.setText(L"DoNothing"); }

void WindowMouse::setMiddleClickAction(const wchar_t* action) {
    m_middleClickAction.setText(action ? action : L"DoNothing");
}

bool WindowMouse::onDoubleClick() {
    m_window.fire(kEventDoubleClick);
    return !m_passDoubleClicks;
}

void WindowMouse::onMiddleDown() {
    m_window.fire(kEventMiddleDown);
    // The comparisons are exact and case-sensitive, so any other text, "DoNothing" included, runs
    // neither branch.
    if (wcscmp(m_middleClickAction.cString(), L"Close") == 0) m_window.closeAsUser();
    if (wcscmp(m_middleClickAction.cString(), L"Iconize") == 0) m_window.tray().hideWindow();
}

void WindowMouse::onWheel(WPARAM wParam, LPARAM lParam) {
    // The wheel message gives screen coordinates as signed 16-bit values. Casting through int16_t
    // keeps monitors left of or above the primary negative; for example 0xFFF6 becomes -10.
    int32_t x = static_cast<int16_t>(LOWORD(lParam));
    int32_t y = static_cast<int16_t>(HIWORD(lParam));
    for (uint32_t i = 0; i < m_window.getChildCount(); ++i) {
        s::gui::IComponent* child = m_window.getChild(i);
        if (!child->isContainer() || !child->containsScreenPoint(x, y)) continue;
        HWND handle = child->nativeWindow()->m_hWnd;
        // A child that answers 0 has handled the wheel and ends the search. A nonzero answer, or a
        // child without a handle, passes on to the next container.
        if (handle && ::SendMessageW(handle, WM_MOUSEWHEEL, wParam, lParam) == 0) return;
    }
    // The line count is worked out only when someone listens.
    if (!m_window.hasListeners(kEventWheel)) return;
    m_wheelLines = wheelLinesOf(wParam);
    m_window.fire(kEventWheel);
}

}  // namespace s::gui::win
