// s/gui/win/OnUiThread.cpp
#include "s/gui/win/OnUiThread.h"

#include "s/gui/win/Messages.h"

namespace s::gui::win {

// That the thread answered counts, not what it answered: a function that broke off inside a
// listener (one that crashed) is still answered, with 0 (Wine 8.0, checked), by a thread that
// goes on serving. The window's teardown takes a call that was not answered for a stuck
// thread and suspends it with its windows alive, which hung the process at its next look at
// them. kWaitForever is the longest limit the call takes, some 49 days.
bool sendToUiThread(HWND window, void (*function)(void*), void* argument, uint32_t limitMs) {
    if (!window || !function || limitMs == 0) return false;
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, kRunOnUiThread, reinterpret_cast<WPARAM>(function),
                               reinterpret_cast<LPARAM>(argument), SMTO_NORMAL, limitMs, &answer) != 0;
}

// Wine 8.0 hands the X server a focus change with the time of the last message the calling
// thread took from its queue. A window's thread that has only served sent messages (its
// making, showing and the crossings of onUiThread) has taken none, or an old one: the
// server drops such a change as out of date, and the keys stay with the window that had
// the focus before, although Windows calls the new window active (checked with keys from
// the X server). A posted message carries the time it was posted.
bool postToUiThread(HWND window, void (*function)(void*), void* argument) {
    if (!window || !function || !IsWindow(window)) return false;
    return PostMessageW(window, kRunOnUiThread, reinterpret_cast<WPARAM>(function),
                        reinterpret_cast<LPARAM>(argument)) != 0;
}

}  // namespace s::gui::win
