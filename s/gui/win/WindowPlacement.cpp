// s/gui/win/WindowPlacement.cpp
#include "s/gui/win/WindowPlacement.h"

#include "s/gui/IWindowSettings.h"
#include "s/gui/win/Window.h"
#include "s/system/monitor/win/Monitors.h"

namespace s::gui::win {

// The rectangle is left, top, width and height over all monitors; left and top may be negative.
s::gui::Rect WindowPlacement::virtualScreen() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

s::gui::Rect WindowPlacement::primaryWorkArea() {
    namespace m = s::system::monitor::win;
    return {m::workAreaLeft(), m::workAreaTop(), m::workAreaWidth(), m::workAreaHeight()};
}

void WindowPlacement::store() {
    // Nothing is stored without settings, while hidden, or before the window has a handle.
    if (!m_settings || !m_window.isVisible() || !m_window.getHandle()) return;
    // When maximised only the flag is written. The bounds stay as passNormalBounds wrote them, so
    // a restore returns to the normal size.
    if (m_window.isMaximised()) {
        m_settings->setMaximized(true);
        return;
    }
    // When minimised nothing is written, not even the flag.
    if (m_window.isMinimised()) return;
    m_settings->setMaximized(false);
    // Shrunk or faded by the hover effect, the window is not where and how big it stays.
    if (m_window.isShrunk() || m_window.isFaded()) return;
    RECT r = m_window.windowRect();
    // Each value is written only when it differs from the stored one.
    if (m_settings->getX() != r.left) m_settings->setX(r.left);
    if (m_settings->getY() != r.top) m_settings->setY(r.top);
    if (m_settings->getWidth() != r.right - r.left) m_settings->setWidth(r.right - r.left);
    if (m_settings->getHeight() != r.bottom - r.top) m_settings->setHeight(r.bottom - r.top);
}

void WindowPlacement::passNormalBounds(bool maximised) {
    if (!m_settings) return;
    m_settings->setMaximized(maximised);
    const RECT& r = m_normalBounds;
    // Bounds that are empty or inverted, as before any normal move or size was recorded, leave
    // only the flag written.
    if (r.right <= r.left || r.bottom <= r.top) return;
    m_settings->setX(r.left);
    m_settings->setY(r.top);
    m_settings->setWidth(r.right - r.left);
    m_settings->setHeight(r.bottom - r.top);
}

void WindowPlacement::onPositionChanging(WINDOWPOS* pos) const {
    if (!m_keepOnVirtualScreen || (pos->flags & SWP_NOMOVE)) return;
    // Right and bottom are pulled in first, then left and top, so a window larger than the area
    // ends on its left and top edges. For example, with an area of 0 and width 1920, a window 2000
    // wide at x=100 first gets x=-80, then x=0.
    const s::gui::Rect area = GetSystemMetrics(SM_CMONITORS) >= 2 ? virtualScreen() : primaryWorkArea();
    const RECT now = m_window.windowRect();
    // With SWP_NOSIZE, cx and cy are not valid, so the current size is used.
    const int32_t width = pos->flags & SWP_NOSIZE ? now.right - now.left : pos->cx;
    const int32_t height = pos->flags & SWP_NOSIZE ? now.bottom - now.top : pos->cy;
    if (pos->x + width > area.left + area.width) pos->x = area.left + area.width - width;
    if (pos->y + height > area.top + area.height) pos->y = area.top + area.height - height;
    if (pos->x < area.left) pos->x = area.left;
    if (pos->y < area.top) pos->y = area.top;
}

void WindowPlacement::onSizeOrMove(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        if (wParam == SIZE_RESTORED) {
            // Only a restore from maximised lays out again and stores the place. A restore from
            // minimised just fires the event.
            if (m_maximised) {
                m_maximised = false;
                m_window.doLayout();
                store();
            }
            m_window.fire(kEventRestore);
        } else if (wParam == SIZE_MINIMIZED) {
            m_maximised = false;
            // Minimise and maximise hand on the last normal bounds, so the settings keep the
            // restored size, not the full-screen one.
            passNormalBounds(false);
        } else if (wParam == SIZE_MAXIMIZED) {
            m_maximised = true;
            m_window.doLayout();
            passNormalBounds(true);
        }
        m_window.fire(kEventResize);
        return;
    }
    // Any other message is WM_WINDOWPOSCHANGED, whose lParam is the WINDOWPOS.
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOMOVE)) m_window.fire(kEventMove);
    bool neither = (pos->flags & SWP_NOSIZE) && (pos->flags & SWP_NOMOVE);
    HWND window = m_window.getHandle();
    // Bounds are recorded only on a real move or resize while the window is neither maximised nor
    // minimised, so they hold the last restored rectangle.
    if (!neither && !IsZoomed(window) && !IsIconic(window)) m_normalBounds = m_window.windowRect();
}

}  // namespace s::gui::win
