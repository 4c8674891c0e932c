// s/gui/win/WindowUserEvents.h
//
// A top-level window's user events: named events with two numbers and a text, sent (the
// caller waits for the listeners' answer) or posted (a heap copy the UI thread frees) to
// the window's own message, kUserEvent. Owned by its Window; send and post may be called
// on any thread, everything else runs on the UI thread, where the listeners read the
// event under way.
#pragma once
#include <windows.h>

#include <cstdint>

#include "s/gui/UserEvent.h"

namespace s::gui::win {

class Window;

class WindowUserEvents {
public:
    explicit WindowUserEvents(Window& window) : m_window(window) {}
    WindowUserEvents(const WindowUserEvents&) = delete;
    WindowUserEvents& operator=(const WindowUserEvents&) = delete;

    LRESULT send(const wchar_t* name, int32_t value1, int32_t value2, const wchar_t* text);
    bool post(const wchar_t* name, int32_t value1, int32_t value2, const wchar_t* text);
    // The posted events still queued are freed unseen (the window closes down).
    void drain();

    // For the listeners, while an event is under way.
    const s::gui::UserEvent& current() const { return m_event; }
    void setResult(LRESULT result) { m_result = result; }

    // kUserEvent.
    void onUserEvent(WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    Window& m_window;
    s::gui::UserEvent m_event = {};
    LRESULT m_result = 0;
};

}  // namespace s::gui::win
