// s/gui/win/WindowTitle.cpp
#include "s/gui/win/WindowTitle.h"

#include "s/gui/ITextLocalizer.h"
#include "s/gui/win/Window.h"

namespace s::gui::win {

void WindowTitle::set(const wchar_t* title) {
    // A null title is kept as empty text.
    m_text.setText(title ? title : L"");
    if (m_window.getHandle()) m_window.SetWindowText(m_text.cString());
    // The tray icon's tip is the title, so a shown icon is refreshed.
    if (m_window.tray().isShown()) m_window.updateTrayIcon();
}

void WindowTitle::setFromTextIds(int32_t titleId, int32_t versionId, s::gui::ITextLocalizer* localizer) {
    // The ids are stored before any check, so retext can rebuild the title once a localizer is
    // given.
    m_titleId = titleId;
    m_versionId = versionId;
    if (!localizer || titleId == -1) return;
    s::str::strbuffer::StrBuffer title;
    title.setText(localizer->getText(titleId));
    if (versionId != -1) {
        // With title text "App" and version text "2.1", this gives "App v2.1".
        title.append(L" v");
        title.append(localizer->getText(versionId));
    }
    set(title.cString());
}

}  // namespace s::gui::win
