// s/gui/win/OnUiThread.h
//
// The one crossing onto a window's UI thread: f() runs there, at once when the caller is
// on that thread, else through the window's own message (kRunOnUiThread), and the caller
// waits for it at most limitMs (kWaitForever: until it ran), serving the messages sent to
// it meanwhile. True when the UI thread took the call and answered it, which is when f ran
// there; false when the window has no handle, the handle is gone, or the limit passed
// first. Past the limit the UI thread may still be inside f, so a callable that touches the
// caller's locals is given kWaitForever, or a limit only a stuck thread misses.
#pragma once
#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "s/gui/IWindow.h"
#include "s/gui/win/Wait.h"

namespace s::gui::win {

// The message itself, for a caller that holds only the window's handle (a test that found
// it among the top-level windows, whose object may be gone by now).
bool sendToUiThread(HWND window, void (*function)(void*), void* argument, uint32_t limitMs);

// function(argument) runs later on the window's UI thread as a message it takes from its
// queue, which the caller does not wait for; false when the window has no handle or is
// gone. For a step that must run with the time of a message the thread took itself, as an
// activation or a focus change that the display is to follow (see the definition). The
// argument must outlive the window or the message.
bool postToUiThread(HWND window, void (*function)(void*), void* argument);

// The callable travels as its address; the UI thread calls it through its own type.
template <class F>
bool onUiThread(s::gui::IWindow& window, F&& f, uint32_t limitMs) {
    auto call = [](void* callable) { (*static_cast<std::remove_reference_t<F>*>(callable))(); };
    return window.runOnUiThread(call, const_cast<void*>(static_cast<const void*>(&f)), limitMs);
}

template <class F>
bool onUiThread(HWND window, F&& f, uint32_t limitMs) {
    auto call = [](void* callable) { (*static_cast<std::remove_reference_t<F>*>(callable))(); };
    return sendToUiThread(window, call, const_cast<void*>(static_cast<const void*>(&f)), limitMs);
}

}  // namespace s::gui::win
