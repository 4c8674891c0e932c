// s/gui/win/WindowSkin.cpp
#include "s/gui/win/WindowSkin.h"

#include "s/gui/drawer/Skinner.h"
#include "s/gui/win/Window.h"

namespace s::gui::win {

void WindowSkin::setSkinner(s::gui::drawer::Skinner* skinner) {
    // Setting the same skinner again does nothing, so the window is never added as a listener
    // twice.
    if (m_skinner == skinner) return;
    if (m_skinner) m_skinner->removeListener(&m_window);
    m_skinner = skinner;
    // A null skinner only detaches; the window keeps the drawer it has.
    if (!skinner) return;
    skinner->addListener(&m_window);
    takeDrawer();
}

void WindowSkin::onChanged(s::gui::drawer::Skinner* source) {
    if (source == m_skinner) takeDrawer();
}

void WindowSkin::release() {
    // The flag is cleared, so a later setSkinner takes the skin's drawer again.
    m_keepNativeFrame = false;
    if (m_skinner) m_skinner->removeListener(&m_window);
    m_skinner = nullptr;
}

void WindowSkin::takeDrawer() {
    if (m_keepNativeFrame) return;
    s::gui::drawer::ISkin* skin = m_skinner ? m_skinner->getCurrentSkin() : nullptr;
    // A skin without a window drawer leaves the current drawer in place.
    if (skin && skin->getWindowDrawer()) m_window.setDrawer(skin->getWindowDrawer(), false);
}

}  // namespace s::gui::win
