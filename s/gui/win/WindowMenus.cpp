// s/gui/win/WindowMenus.cpp
#include "s/gui/win/WindowMenus.h"

#include <cstdint>

#include "s/gui/IMenuBar.h"
#include "s/gui/IPopupMenu.h"
#include "s/gui/win/MenuEx.h"
#include "s/gui/win/Window.h"
#include "s/thread/IPoolable.h"

namespace s::gui::win {

// A null bar takes the native menu away. The pointer is kept even while the window has no handle
// yet, and only SetMenu waits for one.
void WindowMenus::setBar(s::gui::IMenuBar* bar) {
    m_bar = bar;
    if (HWND window = m_window.getHandle()) ::SetMenu(window, bar ? bar->menuHandle() : nullptr);
}

void WindowMenus::setContextMenu(s::gui::IPopupMenu* menu, bool owned) {
    // The old menu goes back to its pool only when it was owned and differs from the new one, so
    // setting the same menu again just updates its ownership. An owned menu that is not IPoolable
    // is dropped without a release.
    if (m_contextOwned && m_context != menu) {
        if (auto* poolable = dynamic_cast<s::thread::IPoolable*>(m_context)) poolable->releaseToPool();
    }
    m_context = menu;
    m_contextOwned = menu && owned;
    if (menu) menu->setHost(&m_window);
}

// The drawn bar is the window's MenuEx child; without one the system's own handling runs.
bool WindowMenus::openBarByKey(wchar_t key) {
    MenuEx* bar = nullptr;
    // The loop ends at the first child that is a MenuEx, so only that one is ever opened.
    for (uint32_t i = 0; i < m_window.getChildCount() && !bar; ++i) bar = dynamic_cast<MenuEx*>(m_window.getChild(i));
    // A MenuEx without a native window yet counts as no bar, and the caller falls back to the
    // system's handling.
    if (!bar || !bar->nativeWindow()->m_hWnd) return false;
    bar->openByKey(key);
    return true;
}

void WindowMenus::openContextMenu() {
    m_window.fire(kEventContextMenu);
    POINT cursor = {};
    GetCursorPos(&cursor);
    if (m_context) m_context->track(cursor.x, cursor.y, &m_window);
}

bool WindowMenus::onCommand(WPARAM wParam, LPARAM lParam, s::gui::IPopupMenu* trayMenu) {
    // Menu items send notification code 0 with a zero lParam. Accelerators (code 1) and control
    // notifications (lParam holds the control) are left to other handlers.
    if (HIWORD(wParam) != 0 || lParam != 0) return false;
    uint32_t id = LOWORD(wParam);
    // The bar is asked first, then the tray menu, then the context menu. An id that two menus
    // share goes only to the earlier one.
    if (m_bar && m_bar->hasCommand(id)) {
        m_bar->choose(id);
        return true;
    }
    if (trayMenu && trayMenu->hasCommand(static_cast<int32_t>(id))) {
        trayMenu->choose(static_cast<int32_t>(id));
        return true;
    }
    if (m_context && m_context->hasCommand(static_cast<int32_t>(id))) {
        m_context->choose(static_cast<int32_t>(id));
        return true;
    }
    return false;
}

}  // namespace s::gui::win
