// s/gui/win/WindowSizing.cpp
#include "s/gui/win/WindowSizing.h"

#include "s/gui/win/Window.h"
#include "s/system/monitor/win/Monitor.h"
#include "s/system/monitor/win/Monitors.h"

namespace s::gui::win {

void WindowSizing::onSizing(WPARAM edge, RECT* rect) {
    m_edge = static_cast<int32_t>(edge);
    // The sizing listeners read and change this copy through proposed(); it goes back into rect
    // after they run.
    m_proposed = *rect;
    auto* monitor = s::system::monitor::win::monitorFromRect(
        rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    // Without a monitor under the rectangle, the primary work area's height is used. A height of 0
    // or less caps nothing.
    int32_t workHeight = monitor ? monitor->workAreaHeight() : s::system::monitor::win::workAreaHeight();
    bool bottomEdge = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    // Dragging a bottom edge keeps the top and cuts the bottom; any other edge keeps the bottom.
    // With a work height of 1040: top 0 and bottom 1200 on the bottom edge gives bottom 1040; top
    // 100 and bottom 1300 on the top edge gives top 260.
    if (workHeight > 0 && m_proposed.bottom - m_proposed.top > workHeight) {
        if (bottomEdge)
            m_proposed.bottom = m_proposed.top + workHeight;
        else
            m_proposed.top = m_proposed.bottom - workHeight;
    }
    // The listeners run after the height cap and before the minimum, so the minimum overrides
    // whatever they set.
    m_window.fire(kEventSizing);
    *rect = m_proposed;
    bool leftEdge = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool topEdge = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    // The window grows away from the dragged side. With a minimum of 300, dragging the left edge
    // to a width of 200 with right at 800 moves left to 500.
    if (m_enforceMinWidth && rect->right - rect->left < m_window.getMinWidth()) {
        if (leftEdge)
            rect->left = rect->right - m_window.getMinWidth();
        else
            rect->right = rect->left + m_window.getMinWidth();
    }
    if (m_enforceMinHeight && rect->bottom - rect->top < m_window.getMinHeight()) {
        if (topEdge)
            rect->top = rect->bottom - m_window.getMinHeight();
        else
            rect->bottom = rect->top + m_window.getMinHeight();
    }
}

}  // namespace s::gui::win
