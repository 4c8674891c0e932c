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

// The kept font of the description, made and kept when there is room; null when there is
// none (then *made is one the caller deletes).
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
bool reachingDescription(HDC dc, const wchar_t* text, int count, LOGFONTW* description) {
    if (!dc || !text || !lettersLacking(dc, text, count)) return false;
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof *description, description)) return false;
    wchar_t face[LF_FACESIZE] = {};
    if (!fallbackFaceFor(dc, text, count, face)) return false;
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
    if (reachingDescription(dc, caption, -1, &description)) {
        HFONT unkept = nullptr;
        HFONT kept = keptFont(description, &unkept);
        if (unkept) DeleteObject(unkept);
        else if (kept) reaching = kept;
    }
    SelectObject(dc, before);
    DeleteDC(dc);
    return reaching;
}

FallbackFont::FallbackFont(HDC dc, const wchar_t* text, int count) : m_dc(dc) {
    LOGFONTW description = {};
    if (!reachingDescription(dc, text, count, &description)) return;
    if (HFONT font = keptFont(description, &m_own)) m_before = SelectObject(dc, font);
}

FallbackFont::~FallbackFont() {
    if (m_before) SelectObject(m_dc, m_before);
    if (m_own) DeleteObject(m_own);
}

}  // namespace s::gui::win
