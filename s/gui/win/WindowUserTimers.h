// s/gui/win/WindowUserTimers.h
//
// The timers a window's user sets by number (timer n is kUserTimerBase + n on the window's
// handle). Owned by its Window. start and stop may be called on any thread: they send the
// window's own messages (kStartTimer, kStopTimer), so the list of running timers is the UI
// thread's alone, and a tick still queued for a timer that stopped is dropped there.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace s::gui::win {

class Window;

class WindowUserTimers {
public:
    explicit WindowUserTimers(Window& window) : m_window(window) {}
    WindowUserTimers(const WindowUserTimers&) = delete;
    WindowUserTimers& operator=(const WindowUserTimers&) = delete;

    bool start(int32_t id, uint32_t periodMs);
    void stop(int32_t id);
    // For the timer listeners: the timer that ticks, and that a listener took the tick.
    int32_t current() const { return m_current; }
    void markHandled() { m_handled = true; }

    // kStartTimer, kStopTimer and WM_TIMER for an id from kUserTimerBase on.
    void onStart(LRESULT* result, WPARAM id, LPARAM periodMs);
    void onStop(WPARAM id);
    bool onTimer(WPARAM timer);

private:
    Window& m_window;
    std::vector<int32_t> m_running;
    int32_t m_current = -1;
    bool m_handled = false;
};

}  // namespace s::gui::win
