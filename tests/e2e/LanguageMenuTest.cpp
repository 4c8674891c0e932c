// tests/e2e/LanguageMenuTest.cpp
//
// The Language menu shows every language's own name in its letters, whatever language the
// window speaks: opened by real keys, the rows of the Hebrew and the Thai name are read back
// from the screen, and the letters of each must not look alike (a font without them would
// draw one missing-glyph box per letter). So must the captions the window's native check
// box and buttons draw themselves, in Hebrew and in Thai.
#include <windows.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "s/lang/Localizer.h"
#include "s/gui/win/Window.h"
#include "support/gui/RealInput.h"
#include "tests/e2e/ProgramFixture.h"

namespace tests::program {
namespace {

using tests::gui::eventually;
using tests::gui::typeKey;

constexpr UINT kMenuHandleMessage = 0x01E1;  // MN_GETHMENU

struct OpenMenu {
    HWND window;
    HMENU menu;
};

BOOL CALLBACK findOpenMenu(HWND w, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32768") != 0 || !IsWindowVisible(w)) return TRUE;
    auto* open = reinterpret_cast<OpenMenu*>(found);
    open->window = w;
    open->menu = reinterpret_cast<HMENU>(SendMessageW(w, kMenuHandleMessage, 0, 0));
    return FALSE;
}

OpenMenu openMenu() {
    OpenMenu open = {nullptr, nullptr};
    EnumWindows(&findOpenMenu, reinterpret_cast<LPARAM>(&open));
    return open;
}

int positionOf(HMENU menu, const wchar_t* text) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t got[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), got, 128, MF_BYPOSITION);
        if (wcscmp(got, text) == 0) return i;
    }
    return -1;
}

// The screen's pixels of a rectangle, row after row.
std::vector<COLORREF> screenPixels(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ before = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, before);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// The row's ink cut into glyphs at blank columns; each glyph as its column masks. Ink is a
// pixel of less than half the paper's brightness (the paper is the row's last pixel): the
// pale edges of smoothed letters would join neighbours.
std::vector<std::string> glyphsOfRow(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    const std::vector<COLORREF> pixels = screenPixels(r);
    const COLORREF paper = pixels.back();
    std::vector<std::string> glyphs;
    std::string current;
    for (int x = 0; x < w; ++x) {
        std::string column;
        bool ink = false;
        for (int y = 0; y < h; ++y) {
            const bool inked = brightness(pixels[static_cast<size_t>(y * w + x)]) * 2 < brightness(paper);
            column += inked ? '#' : '.';
            ink = ink || inked;
        }
        if (ink) {
            current += column + '|';
        } else if (!current.empty()) {
            glyphs.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) glyphs.push_back(current);
    return glyphs;
}

// All glyphs alike: the boxes of a font without the letters.
bool allAlike(const std::vector<std::string>& glyphs) {
    for (const std::string& g : glyphs)
        if (g != glyphs.front()) return false;
    return true;
}

class LanguageMenuTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) return;
        boxes->setMenuAnswer(tests::gui::ModalWatcher::kMenuHold);
        tests::gui::moveCursorTo(5, GetSystemMetrics(SM_CYSCREEN) - 5);
        localizer = dynamic_cast<s::lang::Localizer*>(window->toolkitWindow()->getLocalizer());
        ASSERT_NE(nullptr, localizer);
    }
    void TearDown() override {
        if (openMenu().window) typeKey(VK_ESCAPE);
        ProgramFixture::TearDown();
    }
    int32_t packIndex(const wchar_t* english) const {
        const s::lang::LangPack* pack = localizer->findLanguage(english);
        for (uint32_t i = 0; i < localizer->packCount(); ++i)
            if (localizer->packAt(i) == pack) return static_cast<int32_t>(i);
        return -1;
    }
    bool activate() const {
        SetForegroundWindow(window->handle());
        return eventually([&] { return GetForegroundWindow() == window->handle(); }, 5000);
    }

    s::lang::Localizer* localizer = nullptr;
};

TEST_F(LanguageMenuTest, TheHebrewAndThaiNamesShowTheirLettersInEveryLanguage) {
    struct Name {
        const char* language;
        const wchar_t* own;
    };
    const Name names[] = {{"Hebrew", L"\u05E2\u05D1\u05E8\u05D9\u05EA"}, {"Thai", L"\u0E44\u0E17\u0E22"}};
    for (const wchar_t* spoken : {L"English", L"Hebrew", L"Thai"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(spoken)));
        const int32_t index = packIndex(spoken);
        ASSERT_GE(index, 0);
        const std::wstring title = localizer->captionAt(static_cast<uint32_t>(index), 1001000);
        window->menuCommand(index + 2);
        ASSERT_TRUE(eventually([&] { return window->find(L"s_gui_win_GroupBox", title.c_str()).handle; }, 5000));
        ASSERT_TRUE(activate());
        // The bar's second entry is the Language menu.
        typeKey(VK_MENU);
        ASSERT_TRUE(eventually([] { return openMenu().window != nullptr; }, 3000)) << "no menu opened";
        typeKey(VK_RIGHT);
        ASSERT_TRUE(eventually([&] { return positionOf(openMenu().menu, names[0].own) >= 0; }, 3000))
            << "the Language menu did not open";
        const OpenMenu open = openMenu();
        Sleep(300);
        EXPECT_FALSE(tests::gui::saveScreenshot(open.window, (L"e2e-language-menu-" + std::wstring(spoken)).c_str())
                         .empty());
        for (const Name& name : names) {
            SCOPED_TRACE(name.language);
            const int position = positionOf(open.menu, name.own);
            ASSERT_GE(position, 0);
            RECT row = {};
            ASSERT_TRUE(GetMenuItemRect(nullptr, open.menu, static_cast<UINT>(position), &row));
            const std::vector<std::string> glyphs = glyphsOfRow(row);
            ASSERT_GE(glyphs.size(), 2u) << "the name shows less than two glyphs in " << row.left << "," << row.top
                                         << "-" << row.right << "," << row.bottom << ": "
                                         << (glyphs.empty() ? std::string() : glyphs[0]);
            EXPECT_FALSE(allAlike(glyphs)) << glyphs.size() << " glyphs alike: boxes";
        }
        typeKey(VK_ESCAPE);
        typeKey(VK_ESCAPE);
        ASSERT_TRUE(eventually([] { return openMenu().window == nullptr; }, 3000));
    }
    shoot(L"thai");
}

bool hasLettersBeyondAscii(const std::wstring& text) {
    for (wchar_t c : text)
        if (c > 0x7F) return true;
    return false;
}

TEST_F(LanguageMenuTest, TheNativeCaptionsShowTheirLettersInHebrewAndThai) {
    for (const wchar_t* spoken : {L"Hebrew", L"Thai"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(spoken)));
        const int32_t index = packIndex(spoken);
        ASSERT_GE(index, 0);
        const std::wstring title = localizer->captionAt(static_cast<uint32_t>(index), 1001000);
        window->menuCommand(index + 2);
        ASSERT_TRUE(eventually([&] { return window->find(L"s_gui_win_GroupBox", title.c_str()).handle; }, 5000));
        Sleep(300);
        shoot(std::wstring(L"captions-") + spoken);
        int checked = 0;
        for (const Control& c : window->controls()) {
            const bool box = c.classId == L"s_gui_win_CheckBox";
            if (!c.visible || (!box && c.classId != L"s_gui_win_Button") || !hasLettersBeyondAscii(c.text)) continue;
            SCOPED_TRACE(testing::PrintToString(c.text));
            // Inside a button's frame, of what the window shows; a check box's square is its
            // first glyph.
            RECT r = {}, shown = {}, client = {};
            GetWindowRect(c.handle, &r);
            InflateRect(&r, box ? 0 : -4, box ? 0 : -4);
            GetClientRect(window->handle(), &client);
            MapWindowPoints(window->handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
            IntersectRect(&shown, &r, &client);
            std::vector<std::string> glyphs = glyphsOfRow(shown);
            if (box && !glyphs.empty()) glyphs.erase(glyphs.begin());
            ++checked;
            if (glyphs.size() < 2) {
                ADD_FAILURE() << "the caption shows less than two glyphs";
                continue;
            }
            EXPECT_FALSE(allAlike(glyphs)) << glyphs.size() << " glyphs alike: boxes";
        }
        EXPECT_GE(checked, 2) << "no native captions of the language seen";
    }
}

}  // namespace
}  // namespace tests::program
