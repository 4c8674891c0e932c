// s/gui/win/MenuItemFace.h
//
// The face of a native menu entry whose text the system's menu font cannot show: the menu
// draws its entries with DrawText in that font, so under Wine 8.0 Hebrew and Thai names are
// boxes there (see FallbackFont). Such an entry is owner-drawn instead, as the menu would draw
// it (the menu's colours, the check or radio mark in Marlett, the text after the mark's column,
// underlined access keys when the menu shows them) with the text in a face that has its
// letters, at the menu font's letter size (each entry measures its own height). The menu font
// is the system's at the first call, kept for the process.
#pragma once
#include <windows.h>

namespace s::gui::win {

// Whether the menu font lacks letters of the text (then the entry is drawn by the program).
bool menuFontLacksLetters(const wchar_t* text);
// The entry's size for WM_MEASUREITEM.
void measureMenuEntry(MEASUREITEMSTRUCT* item, const wchar_t* text);
// The entry painted for WM_DRAWITEM; radio: a checked entry shows a dot, not a tick.
void drawMenuEntry(const DRAWITEMSTRUCT* item, const wchar_t* text, bool radio);

}  // namespace s::gui::win
