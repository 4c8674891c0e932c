// s/gui/win/WindowTitle.h
//
// A top-level window's title: a text of its own, or the localizer's text for an id with
// " v" and the version's text after it, made again in each new language. The native
// window and the tray icon's tip show it. Owned by its Window and touched only on its UI
// thread, where the language change and the tray read it.
#pragma once
#include <cstdint>

#include "s/str/strbuffer/StrBuffer.h"

namespace s::gui {
class ITextLocalizer;
}  // namespace s::gui

namespace s::gui::win {

class Window;

class WindowTitle {
public:
    explicit WindowTitle(Window& window) : m_window(window) {}
    WindowTitle(const WindowTitle&) = delete;
    WindowTitle& operator=(const WindowTitle&) = delete;

    const wchar_t* text() const { return m_text.cString(); }
    // The text the native window was made with, which it shows already.
    void remember(const wchar_t* text) { m_text.setText(text); }
    void set(const wchar_t* title);
    // Without a localizer, or for id -1, only the ids are kept for later.
    void setFromTextIds(int32_t titleId, int32_t versionId, s::gui::ITextLocalizer* localizer);
    void retext(s::gui::ITextLocalizer* localizer) { setFromTextIds(m_titleId, m_versionId, localizer); }

private:
    Window& m_window;
    s::str::strbuffer::StrBuffer m_text;
    int32_t m_titleId = -1, m_versionId = -1;
};

}  // namespace s::gui::win
