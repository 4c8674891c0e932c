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

}  // namespace

FallbackFont::FallbackFont(HDC dc, const wchar_t* text, int count) : m_dc(dc) {
    if (!dc || !text || !lettersLacking(dc, text, count)) return;
    LOGFONTW description = {};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof description, &description)) return;
    wchar_t face[LF_FACESIZE] = {};
    if (!fallbackFaceFor(dc, text, count, face)) return;
    // Compared whole when kept: nothing after the name's end may differ.
    wmemset(description.lfFaceName, 0, LF_FACESIZE);
    wcsncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    if (HFONT font = keptFont(description, &m_own)) m_before = SelectObject(dc, font);
}

FallbackFont::~FallbackFont() {
    if (m_before) SelectObject(m_dc, m_before);
    if (m_own) DeleteObject(m_own);
}

}  // namespace s::gui::win
