// s/gui/win/WindowUserEvents.cpp
#include "s/gui/win/WindowUserEvents.h"

#include <cstdlib>
#include <cwchar>

#include "s/gui/win/Messages.h"
#include "s/gui/win/Window.h"

namespace s::gui::win {

namespace {

// A posted event carries one heap block: the record, then its two texts.
s::gui::UserEvent* copyEvent(const wchar_t* name, int32_t value1, int32_t value2,
                             const wchar_t* text) {
    // Each length counts the terminator, so a name of "go" takes 3 units. A null text takes no
    // room and stays null in the copy.
    size_t nameLength = name ? wcslen(name) + 1 : 0;
    size_t textLength = text ? wcslen(text) + 1 : 0;
    size_t size = sizeof(s::gui::UserEvent) + (nameLength + textLength) * sizeof(wchar_t);
    auto* event = static_cast<s::gui::UserEvent*>(std::malloc(size));
    if (!event) return nullptr;
    // The characters start right after the record: the name first, then the text.
    auto* chars = reinterpret_cast<wchar_t*>(event + 1);
    event->name = name ? static_cast<const wchar_t*>(wmemcpy(chars, name, nameLength)) : nullptr;
    // wmemcpy returns its destination, so both pointers point into the same block, and one free
    // releases everything.
    event->text = text ? wmemcpy(chars + nameLength, text, textLength) : nullptr;
    event->value1 = value1;
    event->value2 = value2;
    return event;
}

}  // namespace

LRESULT WindowUserEvents::send(const wchar_t* name, int32_t value1, int32_t value2,
                               const wchar_t* text) {
    HWND window = m_window.getHandle();
    if (!window) return 0;
    // The event can live on the caller's stack because SendMessageW returns only after the UI
    // thread has handled it. An lParam of 0 tells onUserEvent not to free it.
    s::gui::UserEvent event = {name, value1, value2, text};
    return ::SendMessageW(window, kUserEvent, reinterpret_cast<WPARAM>(&event), 0);
}

bool WindowUserEvents::post(const wchar_t* name, int32_t value1, int32_t value2,
                            const wchar_t* text) {
    HWND window = m_window.getHandle();
    if (!window) return false;
    s::gui::UserEvent* copy = copyEvent(name, value1, value2, text);
    if (!copy) return false;
    // kPostedEvent marks the block for onUserEvent or drain to free. If posting fails, no one else
    // will free it, so it is freed here.
    if (::PostMessageW(window, kUserEvent, reinterpret_cast<WPARAM>(copy), kPostedEvent))
        return true;
    std::free(copy);
    return false;
}

void WindowUserEvents::drain() {
    MSG message;
    while (PeekMessageW(&message, m_window.getHandle(), kUserEvent, kUserEvent, PM_REMOVE))
        if (message.lParam == kPostedEvent) std::free(reinterpret_cast<void*>(message.wParam));
}

void WindowUserEvents::onUserEvent(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* event = reinterpret_cast<s::gui::UserEvent*>(wParam);
    // A listener inside a modal loop may let another event through: each sees its own.
    s::gui::UserEvent outer = m_event;
    LRESULT outerResult = m_result;
    // A null wParam gives listeners an empty event.
    m_event = event ? *event : s::gui::UserEvent{};
    m_result = 0;
    m_window.fire(kEventUser);
    *result = m_result;
    m_event = outer;
    m_result = outerResult;
    // The block is freed only after m_event has been restored, so current() never points into
    // freed text.
    if (lParam == kPostedEvent) std::free(event);
}

}  // namespace s::gui::win
