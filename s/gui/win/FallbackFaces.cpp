// s/gui/win/FallbackFaces.cpp
#include "s/gui/win/FallbackFaces.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace s::gui::win {

namespace {

// Picks an installed face that shows letters the font selected in a DC lacks. fallbackFaceFor
// counts the lacking letters with lettersLacking, then tries candidates in a separate memory DC:
// faces linked to the selected face in the registry, those of its substitute, then every installed
// family. The candidate lacking the fewest letters wins. Results are cached under one lock, keyed
// by the selected face and the 128-code-unit block of the first lacking letter. lettersLacking and
// lacksShapedLetters only query the font already selected in the caller's DC.
constexpr wchar_t kLinks[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
constexpr wchar_t kSubstitutes[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
// Glyph indices are fetched 256 code units at a time into a fixed stack array; 600 units go as
// 256, 256 and 88.
constexpr int32_t kChunk = 256;

// Code units that do not count as letters: controls below 0x20 and from 0x7F to 0x9F, surrogate
// halves, and the other listed units.
bool isLetter(wchar_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)) return false;
    return c != 0xFEFF && c != 0x00AD;
}

// Only these fixed ranges count for lacksShapedLetters.
bool isShaped(wchar_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
           (c >= 0x1780 && c <= 0x18AF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

// Returns empty when the key or value is missing. The buffer holds one code unit more than the
// value and is zero-filled, so the result always ends in zeros even if the stored data does not.
// When the key cannot be opened, type stays as the caller set it.
std::wstring readValue(const wchar_t* key, const wchar_t* name, DWORD* type) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return L"";
    DWORD bytes = 0;
    std::wstring value;
    if (RegQueryValueExW(opened, name, nullptr, type, nullptr, &bytes) == ERROR_SUCCESS && bytes) {
        value.resize(bytes / sizeof(wchar_t) + 1);
        if (RegQueryValueExW(opened, name, nullptr, type, reinterpret_cast<BYTE*>(&value[0]), &bytes) != ERROR_SUCCESS)
            value.clear();
    }
    RegCloseKey(opened);
    return value;
}

// The faces of a SystemLink value: "file,face[,scaling]" entries; an entry naming only a file
// gives no face to ask for.
void addLinkedFaces(const wchar_t* face, std::vector<std::wstring>* into) {
    DWORD type = 0;
    const std::wstring value = readValue(kLinks, face, &type);
    if (type != REG_MULTI_SZ) return;
    // Each entry ends in a zero and an empty entry ends the list, which the extra zero from
    // readValue guarantees. Example: "a.ttf,Name,128" gives Name, while "a.ttf" and "a.ttf," give
    // nothing.
    for (const wchar_t* entry = value.c_str(); *entry; entry += wcslen(entry) + 1) {
        const wchar_t* comma = wcschr(entry, L',');
        if (!comma || !comma[1]) continue;
        const wchar_t* end = wcschr(comma + 1, L',');
        into->emplace_back(comma + 1, end ? static_cast<size_t>(end - comma - 1) : wcslen(comma + 1));
    }
}

std::wstring substituteOf(const wchar_t* face) {
    DWORD type = 0;
    std::wstring value = readValue(kSubstitutes, face, &type);
    if (type != REG_SZ) return L"";
    // Trailing zeros are cut off, then everything from a comma on, so "Name,0" gives Name.
    value.resize(wcslen(value.c_str()));
    const size_t comma = value.find(L',');
    return comma == std::wstring::npos ? value : value.substr(0, comma);
}

// Returning 1 keeps the enumeration going; a face already listed is skipped.
int CALLBACK addFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM into) {
    auto* families = reinterpret_cast<std::vector<std::wstring>*>(into);
    // '@' names are the vertical forms of East Asian faces: sideways letters.
    if (font->lfFaceName[0] == L'@') return 1;
    for (const std::wstring& known : *families)
        if (known == font->lfFaceName) return 1;
    families->emplace_back(font->lfFaceName);
    return 1;
}

// Enumerated once and kept for the life of the process; it is called only through fallbackFaceFor,
// with g_lock held.
const std::vector<std::wstring>& installedFamilies(HDC dc) {
    static std::vector<std::wstring> families;
    static bool listed = false;
    if (!listed) {
        LOGFONTW any = {};
        any.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(dc, &any, &addFamily, reinterpret_cast<LPARAM>(&families), 0);
        listed = true;
    }
    return families;
}

// Linked faces come first, so under the strict comparison in fallbackFaceFor they win ties against
// families listed later; a face may appear more than once.
std::vector<std::wstring> candidatesFor(HDC dc, const wchar_t* face) {
    std::vector<std::wstring> faces;
    addLinkedFaces(face, &faces);
    const std::wstring substitute = substituteOf(face);
    if (!substitute.empty()) addLinkedFaces(substitute.c_str(), &faces);
    for (const std::wstring& family : installedFamilies(dc)) faces.push_back(family);
    return faces;
}

// The letters of the text a face lacks, at the size and style of the font selected in dc.
int32_t lackingIn(HDC dc, const LOGFONTW& like, const wchar_t* face, const wchar_t* text, int32_t count) {
    LOGFONTW asked = like;
    wmemset(asked.lfFaceName, 0, LF_FACESIZE);
    wcsncpy(asked.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&asked);
    // A font that cannot be made lacks every letter (count), and a substituted face gives count +
    // 1, so neither can beat fewest, which is at most count.
    if (!font) return count;
    HGDIOBJ before = SelectObject(dc, font);
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, got);
    // A face the system does not have gives another in its place: that one is a candidate of
    // its own.
    const int32_t lacking = _wcsicmp(got, face) == 0 ? lettersLacking(dc, text, count) : count + 1;
    SelectObject(dc, before);
    DeleteObject(font);
    return lacking;
}

// Returns the first code unit that is a letter and has no glyph, or 0 when there is none.
wchar_t firstLacking(HDC dc, const wchar_t* text, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        WORD glyph = 0;
        if (isLetter(text[i]) && GetGlyphIndicesW(dc, text + i, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
            glyph == 0xFFFF)
            return text[i];
    }
    return 0;
}

std::mutex g_lock;
// Cached results by key; an empty string records that no face helped.
std::map<std::wstring, std::wstring> g_found;

}  // namespace

// A negative count means the text ends at its terminating zero.
int32_t lettersLacking(HDC dc, const wchar_t* text, int32_t count) {
    if (!text) return 0;
    if (count < 0) count = static_cast<int32_t>(wcslen(text));
    int32_t lacking = 0;
    WORD glyphs[kChunk];
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t n = count - start < kChunk ? count - start : kChunk;
        if (GetGlyphIndicesW(dc, text + start, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS) != static_cast<DWORD>(n))
            return 0;
        for (int32_t i = 0; i < n; ++i)
            if (glyphs[i] == 0xFFFF && isLetter(text[start + i])) ++lacking;
    }
    return lacking;
}

bool lacksShapedLetters(HDC dc, const wchar_t* text, int32_t count) {
    if (!text) return false;
    if (count < 0) count = static_cast<int32_t>(wcslen(text));
    for (int32_t i = 0; i < count; ++i) {
        WORD glyph = 0;
        if (isShaped(text[i]) && GetGlyphIndicesW(dc, text + i, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
            glyph == 0xFFFF)
            return true;
    }
    return false;
}

// face must hold LF_FACESIZE code units; it is written only when true is returned.
bool fallbackFaceFor(HDC dc, const wchar_t* text, int32_t count, wchar_t* face) {
    if (!text) return false;
    if (count < 0) count = static_cast<int32_t>(wcslen(text));
    LOGFONTW like = {};
    wchar_t selected[LF_FACESIZE] = {};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof like, &like) || !GetTextFaceW(dc, LF_FACESIZE, selected))
        return false;
    int32_t fewest = lettersLacking(dc, text, count);
    const wchar_t first = firstLacking(dc, text, count);
    if (!fewest || !first) return false;
    // Example of the key: letters 256 and 300 both give block 2, so one search serves any text
    // whose first lacking letter falls in the same block.
    const std::wstring key = std::wstring(selected) + L'\n' + static_cast<wchar_t>(first >> 7);
    // The probe DC keeps the trial fonts out of the caller's dc.
    HDC probe = CreateCompatibleDC(dc);
    if (!probe) return false;
    // The lock is held through the whole search, so only one thread at a time fills the cache and
    // the family list.
    std::lock_guard<std::mutex> hold(g_lock);
    std::wstring best;
    // A face found before is taken again while it lacks fewer letters than the selected one
    // (no face at all, too): a search walks every installed family, too slow for each paint.
    auto known = g_found.find(key);
    if (known != g_found.end()) {
        // A cached face is checked against this text again, because the key covers only the first
        // lacking letter.
        if (!known->second.empty() && lackingIn(probe, like, known->second.c_str(), text, count) < fewest)
            best = known->second;
    } else {
        for (const std::wstring& candidate : candidatesFor(probe, selected)) {
            const int32_t lacking = lackingIn(probe, like, candidate.c_str(), text, count);
            if (lacking >= fewest) continue;
            fewest = lacking;
            best = candidate;
            // A face that lacks nothing cannot be beaten, so the search stops.
            if (!lacking) break;
        }
        g_found[key] = best;
    }
    DeleteDC(probe);
    if (best.empty()) return false;
    wmemset(face, 0, LF_FACESIZE);
    wcsncpy(face, best.c_str(), LF_FACESIZE - 1);
    return true;
}

}  // namespace s::gui::win
