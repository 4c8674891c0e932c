// s/gui/win/FallbackFaces.h
//
// Which installed face has the letters of a text that the font selected in a DC lacks.
// Candidates are the faces linked to the selected one (FontLink\SystemLink, also under the
// name it substitutes, as "MS Shell Dlg 2" does "Tahoma"), then every installed family in
// the order the system lists them. What a search found (or that it found none) is kept per
// selected face and Unicode block of the first letter lacking, for the process (any thread),
// and taken for a later text of that block while it lacks fewer of its letters.
#pragma once
#include <windows.h>

#include <cstdint>

namespace s::gui::win {

// How many letters of the text (count characters; -1: up to its end) the font selected in the
// DC has no glyph for. Control characters, format marks (direction, joiners) and surrogate
// halves are no letters of a face and never lack.
int32_t lettersLacking(HDC dc, const wchar_t* text, int32_t count);

// Whether a letter the font selected in the DC lacks is of a script drawn shaped (Hebrew,
// Arabic and the other right-to-left scripts, the Indic ones, Thai, Lao, Tibetan, Myanmar,
// Khmer, Mongolian): Wine 8.0 draws those with the selected font alone. Letters of other
// scripts reach the linked faces one by one, as on Windows.
bool lacksShapedLetters(HDC dc, const wchar_t* text, int32_t count);

// Writes into face (LF_FACESIZE characters) a face that has every letter of the text, or else
// the one lacking fewest; false when none lacks fewer than the face selected in the DC.
bool fallbackFaceFor(HDC dc, const wchar_t* text, int32_t count, wchar_t* face);

}  // namespace s::gui::win
