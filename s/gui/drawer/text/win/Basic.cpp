// s/gui/drawer/text/win/Basic.cpp
#include "s/gui/drawer/text/win/Basic.h"

#include <cwchar>

#include "s/gui/IFont.h"
#include "s/gui/drawer/win/Paint.h"
#include "s/gui/win/FallbackFont.h"
#include "s/gui/win/FontData.h"

namespace s::gui::drawer::text::win {

namespace {

using s::gui::drawer::win::TextState;

// The formats all carry DT_NOPREFIX so '&' is drawn as itself. formatFor picks one of them, and
// drawText compares against kEllipsis by equality to decide on cutting a path.
constexpr UINT kCentred = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr UINT kWrapped = DT_NOPREFIX | DT_WORDBREAK;
constexpr UINT kEllipsis = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE;
constexpr UINT kSingle = DT_NOPREFIX | DT_SINGLELINE;

// One DrawTextW of the same text, moved by dx and dy from the target rectangle and drawn in its
// own colour; later passes paint over earlier ones.
struct Pass {
    int32_t dx, dy;
    COLORREF colour;
};

// The passes of one effect, the text itself last; returns how many.
int passesOf(int32_t effect, const s::gui::win::FontData& f, Pass* out) {
    // The caller's array must hold nine passes, the most any effect returns (effects 1 and 7).
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), text = f.textColour;
    switch (effect) {
        case 1:
        case 7: {
            const COLORREF outline = effect == 1 ? f.secondColour : f.thirdColour;
            // These are the eight neighbours of (1,0), where the text itself lands, so the outline
            // rings the text one pixel on every side.
            static const int32_t ring[8][2] = {{0, -1}, {1, -1}, {2, -1}, {2, 0},
                                               {2, 1},  {1, 1},  {0, 1},  {0, 0}};
            for (int i = 0; i < 8; ++i) out[i] = {ring[i][0], ring[i][1], outline};
            out[8] = {1, 0, text};
            return 9;
        }
        // A one-pixel shadow down and right, light when the setting marks disabled text and darker
        // otherwise, under the text at the rectangle's own place.
        case 2:
            out[0] = {1, 1, f.disabledText ? RGB(238, 238, 238) : RGB(119, 119, 119)};
            out[1] = {0, 0, text};
            return 2;
        // Effects 3 to 6 draw two contrasting copies, with the text between them at their
        // midpoint: 3 and 5 go diagonally with black and white swapped, 4 and 6 vertically.
        case 3:
            out[0] = {2, 2, black};
            out[1] = {0, 0, white};
            out[2] = {1, 1, text};
            return 3;
        case 4:
            out[0] = {0, 0, white};
            out[1] = {0, 2, black};
            out[2] = {0, 1, text};
            return 3;
        case 5:
            out[0] = {2, 2, white};
            out[1] = {0, 0, black};
            out[2] = {1, 1, text};
            return 3;
        case 6:
            out[0] = {0, 0, black};
            out[1] = {0, 2, white};
            out[2] = {0, 1, text};
            return 3;
        // Effect 0 and any unknown value draw the text once, with no offset.
        default:
            out[0] = {0, 0, text};
            return 1;
    }
}

// DT_CALCRECT makes DrawTextW only widen the empty box to the single-line text, in the font the DC
// holds, and draw nothing.
int32_t widthOf(HDC dc, const wchar_t* text) {
    RECT box = {0, 0, 0, 0};
    DrawTextW(dc, text, -1, &box, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return box.right - box.left;
}

// A path is cut in its middle, keeping its name, as the system cuts a path it shows. A name
// too long even for "...\" before it is shown alone, from its start, ending in the ellipsis:
// "...\" and a few letters would tell nothing. Returns the text to draw.
const wchar_t* pathCut(HDC dc, const RECT& rect, const wchar_t* text, UINT* format) {
    // Text without a backslash is not treated as a path: it comes back unchanged, and the end
    // ellipsis of kEllipsis cuts it.
    const wchar_t* slash = wcsrchr(text, L'\\');
    if (!slash) return text;
    const int32_t room = rect.right - rect.left;
    if (widthOf(dc, text) <= room) return text;
    // slash still begins with the backslash, so this is the width of "...\name". With room 100 and
    // "..." at 12: a name 60 wide gives 72, so the middle of the path is cut; a name 95 wide gives
    // 107, so the name is returned alone.
    if (widthOf(dc, L"...") + widthOf(dc, slash) > room) return slash + 1;
    *format |= DT_PATH_ELLIPSIS;
    return text;
}

}  // namespace

Basic::Basic() { resetForReuse(); }

// All five settings are reset, then settings 1 to 4 get their own colours; setting 1 is marked
// disabled and 3 and 4 are alike. Setting 0 keeps the reset defaults.
void Basic::resetForReuse() {
    for (auto& setting : m_settings) setting.resetForReuse();
    m_settings[1].setTextColour(161, 161, 146);
    m_settings[1].setDisabledText(true);
    m_settings[2].setTextColour(0, 170, 0);
    m_settings[2].setUnderline(true);
    for (int i = 3; i < 5; ++i) {
        m_settings[i].setTextColour(170, 170, 0);
        m_settings[i].setUnderline(true);
    }
    m_centred = false;
}

// The order sets the precedence: centring wins over word wrap, and word wrap wins over the end
// ellipsis.
UINT Basic::formatFor(const s::gui::IFont* font) const {
    if (m_centred) return kCentred;
    if (font && font->isWordWrap()) return kWrapped;
    if (font && font->isEllipsis()) return kEllipsis;
    return kSingle;
}

void Basic::drawText(HDC dc, const RECT& rect, const wchar_t* text, const s::gui::IFont* font) {
    if (!text || !font || s::gui::drawer::win::isEmptyRect(rect.left, rect.top, rect.right, rect.bottom)) return;
    const s::gui::win::FontData& data = font->fontData();
    TextState state(dc, font->getHandle(), data.textColour);
    const s::gui::win::FallbackFont reach(dc, text);
    UINT format = formatFor(font);
    // pathCut may add DT_PATH_ELLIPSIS to format or hand back only the name.
    if (format == kEllipsis) text = pathCut(dc, rect, text, &format);
    Pass passes[9];
    const int count = passesOf(data.textEffect, data, passes);
    for (int i = 0; i < count; ++i) {
        RECT box = {rect.left + passes[i].dx, rect.top + passes[i].dy, rect.right + passes[i].dx,
                    rect.bottom + passes[i].dy};
        // Each pass sets its own colour, overriding the text colour TextState selected.
        SetTextColor(dc, passes[i].colour);
        DrawTextW(dc, text, -1, &box, format);
    }
}

void Basic::measureText(HDC dc, const RECT& rect, const wchar_t* text, const s::gui::IFont* font,
                        int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (!text || !font) return;
    const bool wrap = font->isWordWrap();
    // The flags follow formatFor, without centring and with DT_CALCRECT added. box starts as rect,
    // so wrapped text is broken at the rectangle's width.
    const UINT format = wrap ? DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK
                             : font->isEllipsis() ? DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_END_ELLIPSIS
                                                  : DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
    RECT box = rect;
    HGDIOBJ before = SelectObject(dc, font->getHandle());
    s::gui::win::measureReaching(dc, text, -1, &box, format);
    SelectObject(dc, before);
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    const int32_t effect = font->getTextEffect();
    // The padding makes room for the offsets the effect passes draw at, so the measured box covers
    // them.
    if (effect) {
        *height += 1;
        if (effect == 1 || effect == 3 || effect == 5 || effect == 7) *width += 2;
        if (effect == 2) *width += 1;
    }
}

void Basic::setFontSettings(const s::gui::IFontDescription* normal, const s::gui::IFontDescription* disabled,
                            const s::gui::IFontDescription* third, const s::gui::IFontDescription* fourth,
                            const s::gui::IFontDescription* fifth) {
    const s::gui::IFontDescription* given[kSettingCount] = {normal, disabled, third, fourth, fifth};
    for (int i = 0; i < kSettingCount; ++i) {
        // A null description leaves its setting as it was.
        if (given[i]) m_settings[i].takeSizeAndOverrides(given[i]->fontData());
    }
}

void Basic::measure(HDC dc, const wchar_t* text, const s::gui::IFont* font, int32_t* width,
                    int32_t* height, int32_t* fullWidth, int32_t* fullHeight) {
    *width = *height = *fullWidth = *fullHeight = 0;
    if (!text || !font) return;
    // The box starts at the origin, so its right and bottom edges after measuring are the text's
    // width and height. Both the size and the full size get the same values.
    RECT box = {0, 0, 0, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | (font->isWordWrap() ? 0 : DT_SINGLELINE);
    HGDIOBJ before = SelectObject(dc, font->getHandle());
    s::gui::win::measureReaching(dc, text, -1, &box, format);
    SelectObject(dc, before);
    *width = *fullWidth = box.right;
    *height = *fullHeight = box.bottom;
}

}  // namespace s::gui::drawer::text::win
