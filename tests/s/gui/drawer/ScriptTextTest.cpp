// tests/s/gui/drawer/ScriptTextTest.cpp
//
// The text drawer reaches the glyphs the system has for every script of the language packs:
// each letter drawn alone gives a picture of its own. A letter the chosen font lacks would be
// that font's missing-glyph box, the same for every letter. Scripts no installed face has are
// left out. A picture of each script as plain DrawText and as the drawer draw it is saved.
#include <windows.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "s/gui/drawer/text/win/Basic.h"
#include "s/gui/win/Font.h"
#include "s/gui/win/FontSetting.h"
#include "s/gui/drawer/Canvas.h"
#include "support/Pooled.h"
#include "support/gui/GuiHarness.h"

namespace {

using tests::gui::Canvas;

struct Script {
    const char* name;
    const wchar_t* letters;  // distinct base letters, each drawn alone
    const wchar_t* word;     // the language's own name, as its menu entry shows it
};

const Script kScripts[] = {
    {"Hebrew", L"\u05E2\u05D1\u05E8\u05D9\u05EA\u05E9", L"\u05E2\u05D1\u05E8\u05D9\u05EA"},
    {"Thai", L"\u0E44\u0E17\u0E22\u0E01\u0E02", L"\u0E44\u0E17\u0E22"},
    {"Greek", L"\u0395\u039B\u0397\u039D\u0399\u039A", L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"},
    {"Chinese", L"\u4E2D\u6587\u65E5\u672C", L"\u4E2D\u6587"},
    {"Korean", L"\uD55C\uAD6D\uC5B4", L"\uD55C\uAD6D\uC5B4"},
    {"Hindi", L"\u0939\u0928\u0926\u0915", L"\u0939\u093F\u0928\u094D\u0926\u0940"},
};

int CALLBACK addFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM into) {
    reinterpret_cast<std::vector<std::wstring>*>(into)->push_back(font->lfFaceName);
    return 1;
}

// Whether some installed face has every one of the letters: only then can they be drawn.
bool someFaceHas(const wchar_t* letters) {
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<std::wstring> faces;
    LOGFONTW any = {};
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &any, &addFace, reinterpret_cast<LPARAM>(&faces), 0);
    bool found = false;
    for (size_t i = 0; i < faces.size() && !found; ++i) {
        HFONT font = CreateFontW(-13, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, faces[i].c_str());
        HGDIOBJ before = SelectObject(dc, font);
        const int n = lstrlenW(letters);
        std::vector<WORD> glyphs(n);
        found = GetGlyphIndicesW(dc, letters, n, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == DWORD(n);
        for (WORD g : glyphs) found = found && g != 0xFFFF;
        SelectObject(dc, before);
        DeleteObject(font);
    }
    DeleteDC(dc);
    return found;
}

class ScriptTextTest : public testing::Test {
protected:
    void SetUp() override {
        setting.setClearType(false);
        font = setting.makeFont();
        ASSERT_TRUE(font);
    }
    void TearDown() override {
        if (font) font->releaseToPool();
    }
    std::string letterMask(wchar_t letter) {
        Canvas canvas(40, 30);
        const wchar_t text[2] = {letter, 0};
        drawer->drawText(canvas.dc(), RECT{0, 0, 40, 30}, text, font);
        return canvas.mask();
    }
    // The word's ink lies within the extent the drawer measures for it, but for a glyph's
    // overhang of a pixel or two: the measure is of the face the drawing takes.
    void expectDrawnWithinItsMeasure(const wchar_t* word) {
        Canvas canvas(240, 40);
        int32_t width = 0, height = 0;
        drawer->measureText(canvas.dc(), RECT{0, 0, 240, 40}, word, font, &width, &height);
        drawer->drawText(canvas.dc(), RECT{0, 0, 240, 40}, word, font);
        EXPECT_GT(canvas.inkCount(), 0);
        EXPECT_EQ(0, canvas.inkOutside(RECT{0, 0, width + kOverhang, height + kOverhang}))
            << "ink beyond the measured " << width << " x " << height;
    }

    static constexpr int32_t kOverhang = 2;
    s::gui::win::FontSetting setting;
    s::gui::win::Font* font = nullptr;
    tests::Pooled<s::gui::drawer::text::win::Basic> drawer;
};

// Also saves, for the eye, each script's name as plain DrawText draws it in the same font
// (left) and as the drawer does (right).
TEST_F(ScriptTextTest, EveryLetterOfEveryScriptTheSystemHasIsAGlyphOfItsOwn) {
    const int32_t row = 28;
    Canvas picture(320, row * static_cast<int32_t>(sizeof kScripts / sizeof kScripts[0]));
    int32_t y = 0;
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        HGDIOBJ before = SelectObject(picture.dc(), font->getHandle());
        SetBkMode(picture.dc(), TRANSPARENT);
        RECT plain = {4, y, 156, y + row};
        DrawTextW(picture.dc(), script.word, -1, &plain, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(picture.dc(), before);
        drawer->drawText(picture.dc(), RECT{164, y + 6, 316, y + row}, script.word, font);
        y += row;
        if (!someFaceHas(script.letters)) continue;
        expectDrawnWithinItsMeasure(script.word);
        std::vector<std::string> masks;
        for (const wchar_t* c = script.letters; *c; ++c) masks.push_back(letterMask(*c));
        for (size_t i = 0; i < masks.size(); ++i) {
            EXPECT_NE(std::string::npos, masks[i].find('#')) << "letter " << i << " left no ink";
            for (size_t j = i + 1; j < masks.size(); ++j)
                EXPECT_NE(masks[i], masks[j]) << "letters " << i << " and " << j << " look alike (boxes?):\n"
                                              << masks[i];
        }
    }
    EXPECT_NE(L"", tests::gui::writePng(picture.image(), L"scripts-drawn"));
}

}  // namespace
