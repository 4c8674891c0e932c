// s/gui/win/FallbackFont.cpp
#include "s/gui/win/FallbackFont.h"

#include <cstring>
#include <cwchar>
#include <mutex>
#include <vector>

#include "s/gui/win/FallbackFaces.h"

namespace s::gui::win {

namespace {

constexpr size_t kKeptFonts = 64;

struct Kept {
    LOGFONTW description;
    HFONT font;
};

std::mutex g_lock;
std::vector<Kept> g_kept;

// The kept font of the description, made and kept while there is room; beyond that one
// made for the caller alone, given in *made too for the caller to delete. Null when none
// could be made.
HFONT keptFont(const LOGFONTW& description, HFONT* made) {
    std::lock_guard<std::mutex> hold(g_lock);
    for (const Kept& kept : g_kept)
        if (memcmp(&kept.description, &description, sizeof description) == 0) return kept.font;
    HFONT font = CreateFontIndirectW(&description);
    if (!font) return nullptr;
    if (g_kept.size() < kKeptFonts) {
        g_kept.push_back(Kept{description, font});
        return font;
    }
    *made = font;
    return font;
}

// The description of the font selected in dc, in a face that has the text's letters; false
// when the selected face has them or no face has more.
bool reachingDescription(HDC dc, const wchar_t* text, int count, bool keepLineHeight, LOGFONTW* description) {
    if (!dc || !text || !lacksShapedLetters(dc, text, count)) return false;
    TEXTMETRICW metrics = {};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof *description, description) ||
        !GetTextMetricsW(dc, &metrics))
        return false;
    wchar_t face[LF_FACESIZE] = {};
    if (!fallbackFaceFor(dc, text, count, face)) return false;
    // The selected font's line height (a positive height is the cell's), as a linked face
    // keeps it on Windows: Thai and Devanagari faces are taller at the same letter size, and
    // a line of them would outgrow the room laid out for the font.
    if (keepLineHeight) {
        description->lfHeight = metrics.tmHeight;
        description->lfWidth = 0;
    }
    // Compared whole when kept: nothing after the name's end may differ.
    wmemset(description->lfFaceName, 0, LF_FACESIZE);
    wcsncpy(description->lfFaceName, face, LF_FACESIZE - 1);
    return true;
}

}  // namespace

HFONT fontReaching(HFONT font, const wchar_t* caption) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc || !font) {
        if (dc) DeleteDC(dc);
        return font;
    }
    HGDIOBJ before = SelectObject(dc, font);
    LOGFONTW description = {};
    HFONT reaching = font;
    if (reachingDescription(dc, caption, -1, true, &description)) {
        HFONT unkept = nullptr;
        HFONT kept = keptFont(description, &unkept);
        if (unkept) DeleteObject(unkept);
        else if (kept) reaching = kept;
    }
    SelectObject(dc, before);
    DeleteDC(dc);
    return reaching;
}

int measureReaching(HDC dc, const wchar_t* text, int count, RECT* box, UINT format, bool keepLineHeight) {
    RECT own = *box;
    const int height = DrawTextW(dc, text, count, &own, format | DT_CALCRECT);
    const FallbackFont reach(dc, text, count, keepLineHeight);
    if (!reach.isActive()) {
        *box = own;
        return height;
    }
    const int reached = DrawTextW(dc, text, count, box, format | DT_CALCRECT);
    if (own.right - own.left > box->right - box->left) box->right = box->left + (own.right - own.left);
    if (own.bottom - own.top > box->bottom - box->top) box->bottom = box->top + (own.bottom - own.top);
    return height > reached ? height : reached;
}

BOOL extentReaching(HDC dc, const wchar_t* text, int count, SIZE* size) {
    SIZE own = {0, 0};
    if (!GetTextExtentPoint32W(dc, text, count, &own)) return FALSE;
    *size = own;
    const FallbackFont reach(dc, text, count);
    SIZE reached = {0, 0};
    if (!reach.isActive() || !GetTextExtentPoint32W(dc, text, count, &reached)) return TRUE;
    if (reached.cx > size->cx) size->cx = reached.cx;
    if (reached.cy > size->cy) size->cy = reached.cy;
    return TRUE;
}

FallbackFont::FallbackFont(HDC dc, const wchar_t* text, int count, bool keepLineHeight) : m_dc(dc) {
    LOGFONTW description = {};
    if (!reachingDescription(dc, text, count, keepLineHeight, &description)) return;
    if (HFONT font = keptFont(description, &m_own)) m_before = SelectObject(dc, font);
}

FallbackFont::~FallbackFont() {
    if (m_before) SelectObject(m_dc, m_before);
    if (m_own) DeleteObject(m_own);
}

}  // namespace s::gui::win
