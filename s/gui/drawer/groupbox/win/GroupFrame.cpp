// s/gui/drawer/groupbox/win/GroupFrame.cpp
#include "s/gui/drawer/groupbox/win/GroupFrame.h"

#include "s/gui/IFont.h"
#include "s/gui/drawer/win/Paint.h"
#include "s/gui/win/FallbackFont.h"

namespace s::gui::drawer::groupbox::win {

using s::gui::drawer::win::fill;

// The title is drawn first, then the frame as filled strips t thick; each edge is shortened by 2t
// at both ends and one t-square block sits diagonally inside each corner, which rounds it. With t
// = 1 and a box 100 wide, the top strip runs from x 2 to 98 and the corner blocks sit at x 1 and
// 98.
void paintGroupFrame(HDC dc, const RECT& box, const wchar_t* title, const s::gui::IFont* font,
                     int32_t titleWidth, int32_t titleHeight, int32_t titleX, int32_t t,
                     COLORREF colour) {
    const int32_t l = box.left, top = box.top, r = box.right, b = box.bottom;
    const int32_t w = r - l, h = b - top;
    if (title && title[0] && font) {
        s::gui::drawer::win::TextState state(dc, font->getHandle(), font->getTextColour());
        const s::gui::win::FallbackFont reach(dc, title);
        // Centred on the top edge, as the system draws a group box's title: the title ends
        // half its height below the edge, where the group box starts its content.
        const int32_t titleTop = top - titleHeight / 2;
        RECT place = {l + titleX, titleTop, l + titleX + titleWidth, titleTop + titleHeight};
        DrawTextW(dc, title, -1, &place, DT_SINGLELINE | DT_NOPREFIX);
    }
    const bool gap = title && title[0];
    // The top edge is split into two strips with a gap of 2t on each side of the title. With
    // titleX 10, titleWidth 40 and t 1, the first strip covers x 2 to 8 and the second starts at
    // 52, ending 2t before the right edge.
    const int32_t titleEnd = gap ? titleX + titleWidth : titleX - 4 * t;
    fill(dc, l + 2 * t, top, gap ? titleX - 4 * t : w - 4 * t, t, colour);
    if (gap) fill(dc, l + titleEnd + 2 * t, top, w - titleEnd - 4 * t, t, colour);
    fill(dc, l + 2 * t, b - t, w - 4 * t, t, colour);
    fill(dc, l, top + 2 * t, t, h - 4 * t, colour);
    fill(dc, r - t, top + 2 * t, t, h - 4 * t, colour);
    fill(dc, l + t, top + t, t, t, colour);
    fill(dc, r - 2 * t, top + t, t, t, colour);
    fill(dc, l + t, b - 2 * t, t, t, colour);
    fill(dc, r - 2 * t, b - 2 * t, t, t, colour);
}

}  // namespace s::gui::drawer::groupbox::win
