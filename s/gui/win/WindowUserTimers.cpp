// s/gui/win/WindowUserTimers.cpp
#include "s/gui/win/WindowUserTimers.h"

#include "s/gui/win/Messages.h"
#include "s/gui/win/Window.h"
#include "s/gui/win/WindowTimers.h"

namespace s::gui::win {

bool WindowUserTimers::start(int32_t id, uint32_t periodMs) {
    HWND window = m_window.getHandle();
    // Negative ids are refused, which keeps every timer number at or above kUserTimerBase.
    if (!window || id < 0) return false;
    // Stopping first lets a restart take the new period and keeps the id in the list only once.
    stop(id);
    // Sending runs SetTimer and the list change on the UI thread. The answer is 1 only when
    // onStart succeeded.
    return ::SendMessageW(window, kStartTimer, static_cast<WPARAM>(id), static_cast<LPARAM>(periodMs)) == 1;
}

void WindowUserTimers::stop(int32_t id) {
    HWND window = m_window.getHandle();
    if (window && id >= 0) ::SendMessageW(window, kStopTimer, static_cast<WPARAM>(id), 0);
}

void WindowUserTimers::onStart(LRESULT* result, WPARAM id, LPARAM periodMs) {
    if (!::SetTimer(m_window.getHandle(), kUserTimerBase + id, static_cast<UINT>(periodMs), nullptr)) return;
    m_running.push_back(static_cast<int32_t>(id));
    *result = 1;
}

void WindowUserTimers::onStop(WPARAM id) {
    ::KillTimer(m_window.getHandle(), kUserTimerBase + id);
    // Every entry equal to the id is erased.
    for (auto i = m_running.begin(); i != m_running.end();)
        i = *i == static_cast<int32_t>(id) ? m_running.erase(i) : i + 1;
}

bool WindowUserTimers::onTimer(WPARAM timer) {
    // For example, timer kUserTimerBase + 3 gives id 3.
    const int32_t id = static_cast<int32_t>(timer - kUserTimerBase);
    bool running = false;
    for (int32_t t : m_running) running = running || t == id;
    // Still queued when its timer stopped or the window closed down: nobody waits for it.
    if (!running || m_window.isTornDown()) return true;
    m_current = id;
    m_handled = false;
    m_window.fire(kEventTimer);
    // This stays false unless a listener calls markHandled.
    return m_handled;
}

}  // namespace s::gui::win
