// s/gui/win/MenuItemFace.cpp
#include "s/gui/win/MenuItemFace.h"

#include <cstddef>

#include "s/gui/win/FallbackFont.h"

namespace s::gui::win {

namespace {

// Room between the mark's column and the text, and above and below the text, as Wine's
// menus leave it (Wine 8.0).
constexpr int kTextGap = 2;
// kRowPadding is added once to the measured text height.
constexpr int kRowPadding = 4;

// Made on the first call and kept for the process. When the system metrics cannot be read, the
// font is null.
HFONT menuFont() {
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics = {};
        // The size of XP's structure: the larger one of later systems is refused there.
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return HFONT(nullptr);
        return CreateFontIndirectW(&metrics.lfMenuFont);
    }();
    return font;
}

// The check mark's width sets both the mark's column and where the text starts.
int markColumn() { return GetSystemMetrics(SM_CXMENUCHECK); }

HFONT markFont() {
    static const HFONT font =
        CreateFontW(-markColumn(), 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, L"Marlett");
    return font;
}

}  // namespace

bool menuFontLacksLetters(const wchar_t* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Without a DC or a menu font the answer is false, and the entry stays drawn by the system.
    if (!dc || !menuFont()) {
        if (dc) DeleteDC(dc);
        return false;
    }
    HGDIOBJ before = SelectObject(dc, menuFont());
    FallbackFont reach(dc, text);
    // The answer is whether FallbackFont became active for this text in the menu font.
    const bool lacks = reach.isActive();
    SelectObject(dc, before);
    DeleteDC(dc);
    return lacks;
}

void measureMenuEntry(MEASUREITEMSTRUCT* item, const wchar_t* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, menuFont());
    RECT box = {0, 0, 0, 0};
    measureReaching(dc, text, -1, &box, DT_SINGLELINE, false);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    // The height is at least the check mark's. For example, text 12 high gives 16, which beats a
    // mark height of 15.
    const int height = box.bottom + kRowPadding;
    item->itemWidth = static_cast<UINT>(markColumn() + kTextGap + box.right);
    item->itemHeight = static_cast<UINT>(height > GetSystemMetrics(SM_CYMENUCHECK) ? height
                                                                                   : GetSystemMetrics(SM_CYMENUCHECK));
}

void drawMenuEntry(const DRAWITEMSTRUCT* item, const wchar_t* text, bool radio) {
    HDC dc = item->hDC;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // Greyed text wins over highlighted text, but a selected entry still gets the highlight
    // background.
    const bool grey = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    FillRect(dc, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF oldColour =
        SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ before = nullptr;
    if (item->itemState & ODS_CHECKED) {
        // Marlett's "a" is the tick and "h" the dot the system's own menus show.
        before = SelectObject(dc, markFont());
        RECT mark = {item->rcItem.left, item->rcItem.top, item->rcItem.left + markColumn(), item->rcItem.bottom};
        DrawTextW(dc, radio ? L"h" : L"a", 1, &mark, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, before);
    }
    // The mark's font was put back right after the mark, so the text is drawn in the menu font
    // past the mark's column.
    before = SelectObject(dc, menuFont());
    RECT box = item->rcItem;
    box.left += markColumn() + kTextGap;
    {
        const FallbackFont reach(dc, text, -1, false);
        DrawTextW(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | ((item->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    }
    SelectObject(dc, before);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
}

}  // namespace s::gui::win
