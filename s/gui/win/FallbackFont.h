// s/gui/win/FallbackFont.h
//
// Lets a text reach the glyphs the system has when the font selected in a DC lacks some of
// its letters. Wine 8.0 shapes Hebrew and Thai inside ExtTextOut (so in DrawText and TextOut
// too: right-to-left order, Thai clusters) with the selected font alone and draws the glyph
// indices it found, so a letter that font lacks is its missing-glyph box; the faces linked to
// it (FontLink\SystemLink) are asked only for text it leaves unshaped (Greek, CJK; Devanagari,
// whose vowel signs then stand in the wrong place) or under ETO_IGNORELANGUAGE, which gives
// up the shaping (checked: Wine's Tahoma, linked to DejaVu Sans and Loma, draws both scripts
// as boxes with DrawText, TextOut and ExtTextOut, letters with ETO_IGNORELANGUAGE). Windows
// shapes with font fallback itself, and its Tahoma has both. So a text with letters of a
// shaped script the selected face lacks is drawn and measured whole in a face that has them
// (FallbackFaces), DrawText still ordering, shaping, cutting and wrapping it; other texts keep
// the font and its links. That font keeps the selected one's line height, so that what was
// laid out for the font holds (such letters are smaller then, as in Windows' Tahoma). The
// fonts made are kept per description for the process and never deleted while it runs (64
// at most; beyond that one is made per use).
#pragma once
#include <windows.h>

namespace s::gui::win {

// For a native control that draws its caption itself: a font like the given one in a face
// that has the caption's letters, kept for the process (so it may be handed to the control
// with WM_SETFONT and never dies under it); the given font itself when its face has them
// all, no other has more, or no more fonts are kept.
HFONT fontReaching(HFONT font, const wchar_t* caption);

// DrawText's measure (DT_CALCRECT added) and GetTextExtentPoint32's, each the larger of the
// text in the DC's font and in the face FallbackFont takes: room for the text as it is drawn
// and as the font alone would draw it.
int measureReaching(HDC dc, const wchar_t* text, int count, RECT* box, UINT format, bool keepLineHeight = true);
BOOL extentReaching(HDC dc, const wchar_t* text, int count, SIZE* size);

class FallbackFont {
public:
    // Selects into the DC, until this goes, a font like the selected one in a face that has
    // the text's letters (count characters; -1: up to its end) when the selected face lacks
    // some of a shaped script; changes nothing otherwise. keepLineHeight false keeps the
    // letter size instead, for a text whose line measures itself (a menu entry).
    FallbackFont(HDC dc, const wchar_t* text, int count = -1, bool keepLineHeight = true);
    ~FallbackFont();
    FallbackFont(const FallbackFont&) = delete;
    FallbackFont& operator=(const FallbackFont&) = delete;

    // Whether another face was selected for the text.
    bool isActive() const { return m_before != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_before = nullptr;
    HFONT m_own = nullptr;
};

}  // namespace s::gui::win
