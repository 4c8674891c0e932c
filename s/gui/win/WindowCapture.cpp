// s/gui/win/WindowCapture.cpp
#include "s/gui/win/WindowCapture.h"

#include "s/gui/win/Window.h"

namespace s::gui::win {

void WindowCapture::take() {
    // Marks the capture as this object's, so onChanged acts on the loss of this capture only once.
    m_watched = true;
    ::SetCapture(m_window.getHandle());
}

void WindowCapture::onChanged() {
    if (!m_watched) return;
    m_watched = false;
    ::GetCursorPos(&m_release);
    // Released only while this window still holds it.
    if (::GetCapture() == m_window.getHandle()) ::ReleaseCapture();
    m_window.fire(kEventCaptureChanged);
}

}  // namespace s::gui::win
