// tests/s/gui/dialogs/About3Test.cpp
//
// The About window with the program's own language pack and icon, on a private registry
// key: its texts in English and in German, its links opened through the shell seam (no
// browser is started) with their colours, the Close button, the holder and its place kept
// from one showing to the next, the icon size by scale, and the English text of an id a
// pack lacks.
#include "s/gui/dialogs/About3.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "s/app/win/AppBase.h"
#include "s/app/win/AppWindow.h"
#include "s/gui/dialogs/AboutWindow.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/win/Button.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/UiScale.h"
#include "s/gui/win/Window.h"
#include "s/lang/Localizer.h"
#include "s/system/win/ShellOpen.h"
#include "s/thread/Pool.h"
#include "support/Pooled.h"
#include "support/gui/RealInput.h"
#include "support/gui/Fakes.h"
#include "tests/s/gui/dialogs/DialogFixture.h"

namespace s::gui::dialogs {
namespace {

std::wstring g_opened;
int g_opens = 0;
BOOL WINAPI recordOpen(SHELLEXECUTEINFOW* info) {
    g_opened = info->lpFile ? info->lpFile : L"";
    ++g_opens;
    return TRUE;
}

HWND handleOf(s::gui::IComponent* c) { return c->nativeWindow()->m_hWnd; }

void clickLabel(s::gui::win::Label* label) {
    SendMessageW(handleOf(label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(handleOf(label), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

class About3Test : public tests::gui::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        app = s::app::win::AppBase::obtain(nullptr, base().c_str());
        ASSERT_NE(nullptr, app);
        ASSERT_NE(nullptr, app->localizer());
        app->localizer()->setLanguage(L"English");
        parent = s::thread::Pool<s::gui::win::Window, 0>::obtain();
        parent->setBounds(100, 100, 500, 400);
        parent->setTitle(L"About parent");
        parent->show(true, false);
        m_previous = s::system::win::setShellExecuteFunction(&recordOpen);
        g_opened.clear();
        g_opens = 0;
    }
    void TearDown() override {
        s::gui::win::overrideUiScale(0);
        s::system::win::setShellExecuteFunction(m_previous);
        about.release();
        if (parent) parent->releaseToPool();
        if (app) app->releaseToPool();
        DialogFixture::TearDown();
    }
    About3* shown() {
        EXPECT_TRUE(about.show(app, parent->getHandle()));
        return about.about();
    }
    const wchar_t* pack(int32_t id) { return app->localizer()->getText(id); }

    s::app::win::AppBase* app = nullptr;
    s::gui::win::Window* parent = nullptr;
    AboutWindow about;

private:
    s::system::win::ShellExecuteFunction m_previous = nullptr;
};

TEST(About3Rules, IconSizeByScaleAndEnglishForAMissingText) {
    EXPECT_EQ(64, About3::iconSizeForScale(1));
    EXPECT_EQ(128, About3::iconSizeForScale(2));
    EXPECT_EQ(256, About3::iconSizeForScale(4));
    tests::gui::FakeLocalizer texts;
    texts.texts[0][400100] = L"Versionsinformation";
    texts.texts[0][400120] = L"";
    EXPECT_STREQ(L"Versionsinformation", About3::textOr(&texts, 400100, L"Version Information"));
    EXPECT_STREQ(L"Close", About3::textOr(&texts, 400120, L"Close"));
    EXPECT_STREQ(L"URL:", About3::textOr(&texts, 400080, L"URL:"));
    EXPECT_STREQ(L"URL:", About3::textOr(nullptr, 400080, L"URL:"));
}

TEST_F(About3Test, ShowsTheVersionInformationInEnglishAndThenInGerman) {
    About3* a = shown();
    ASSERT_NE(nullptr, a);
    s::gui::win::Window* w = a->window();
    ASSERT_NE(nullptr, w);
    ASSERT_NE(nullptr, w->getHandle());
    EXPECT_STREQ(L"Version Information", w->getTitle());
    EXPECT_FALSE(w->isResizable());
    EXPECT_EQ(0, GetWindowLongW(w->getHandle(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    EXPECT_STREQ(L"Close", a->closeButton()->getText());
    EXPECT_STREQ(L"http://www.ostrel.example/", a->urlLabel()->getText());
    EXPECT_STREQ(pack(500090), a->donationLabel()->getText());
    EXPECT_EQ(64, a->iconSize());
    EXPECT_TRUE(a->hasIcon());
    EXPECT_EQ(std::wstring(s::gui::dialogs::AboutWindow::kSkin), about.skinner()->getCurrentSkin()->getName());
    Sleep(300);
    EXPECT_FALSE(tests::gui::saveScreenshot(w->getHandle(), L"about_english").empty());

    app->localizer()->setLanguage(L"German");
    const std::wstring germanTitle = pack(400100);
    ASSERT_NE(L"Version Information", germanTitle);
    a = shown();
    EXPECT_EQ(germanTitle, a->window()->getTitle());
    EXPECT_STREQ(pack(400120), a->closeButton()->getText());
    EXPECT_STRNE(L"Close", a->closeButton()->getText());
    EXPECT_STREQ(pack(500090), a->donationLabel()->getText());
    Sleep(300);
    EXPECT_FALSE(tests::gui::saveScreenshot(a->window()->getHandle(), L"about_german").empty());
}

TEST_F(About3Test, TheLinksOpenTheirAddressesThroughTheShell) {
    About3* a = shown();
    ASSERT_NE(nullptr, a);
    SendMessageW(handleOf(a->urlLabel()), WM_MOUSEMOVE, 0, MAKELPARAM(-10, -10));
    EXPECT_EQ(About3::kLinkColour, a->urlLabel()->linkColourNow());
    SendMessageW(handleOf(a->urlLabel()), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(About3::kLinkHoverColour, a->urlLabel()->linkColourNow());
    // Away again: the link gives back the mouse capture it took while hovered.
    SendMessageW(handleOf(a->urlLabel()), WM_MOUSEMOVE, 0, MAKELPARAM(-10, -10));
    EXPECT_EQ(About3::kLinkColour, a->urlLabel()->linkColourNow());
    GUITHREADINFO input = {};
    input.cbSize = sizeof input;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(handleOf(a->urlLabel()), nullptr), &input));
    EXPECT_EQ(nullptr, input.hwndCapture);
    clickLabel(a->urlLabel());
    EXPECT_EQ(L"http://www.ostrel.example/", g_opened);
    clickLabel(a->donationLabel());
    EXPECT_EQ(500100, a->donationTextId());
    EXPECT_EQ(std::wstring(pack(500100)), g_opened);
    EXPECT_EQ(L"http://www.ostrel.example/donate/", g_opened);
    EXPECT_EQ(2, g_opens);
}

TEST_F(About3Test, CloseClosesTheWindowAndASecondShowingKeepsHolderAndPlace) {
    About3* a = shown();
    ASSERT_NE(nullptr, a);
    s::app::win::AppWindow* holder = about.holder();
    EXPECT_STREQ(L"AboutWindow", holder->windowName());
    EXPECT_EQ(340, holder->getWidth());
    EXPECT_EQ(285, holder->getHeight());
    a->window()->setPosition(210, 160);
    SendMessageW(handleOf(a->closeButton()), BM_CLICK, 0, 0);
    EXPECT_TRUE(tests::gui::eventually([&] { return a->window()->isClosed(); }, 5000));

    About3* again = shown();
    EXPECT_EQ(a, again);
    EXPECT_EQ(holder, about.holder());
    EXPECT_FALSE(again->window()->isClosed());
    EXPECT_EQ(210, again->window()->getX());
    EXPECT_EQ(160, again->window()->getY());
    EXPECT_EQ(again->window(), holder->window());
}

// A key as the keyboard gives it, through the system's input queue.
void press(WORD key, bool alt = false) {
    INPUT in[4] = {};
    int n = 0;
    auto add = [&](WORD vk, DWORD flags) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = vk;
        in[n].ki.dwFlags = flags;
        ++n;
    };
    if (alt) add(VK_MENU, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (alt) add(VK_MENU, KEYEVENTF_KEYUP);
    SendInput(n, in, sizeof(INPUT));
}

// At every scale the window has its title bar and the size its content needs: the Close
// button and the donation box lie inside it.
TEST_F(About3Test, AtEveryScaleTheWindowHasItsTitleBarAndHoldsItsWholeContent) {
    for (int32_t scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        // The scale stays for the whole showing: controls take it when they paint, too.
        s::gui::win::overrideUiScale(scale);
        about.release();
        About3* a = shown();
        ASSERT_NE(nullptr, a);
        HWND w = a->window()->getHandle();
        EXPECT_EQ(WS_CAPTION, GetWindowLongW(w, GWL_STYLE) & WS_CAPTION) << "no title bar";
        // As wide as the scale makes it, unless the system holds it to the screen (scale 4 on
        // the session's small screen).
        EXPECT_EQ(std::min(340 * scale, GetSystemMetrics(SM_CXMAXTRACK)), a->window()->getWidth());
        RECT client = {};
        GetClientRect(w, &client);
        for (s::gui::IComponent* c : {static_cast<s::gui::IComponent*>(a->closeButton()),
                                      static_cast<s::gui::IComponent*>(a->donationLabel())}) {
            RECT r = {};
            GetWindowRect(handleOf(c), &r);
            MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << "outside the window: " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " in "
                << client.right << "x" << client.bottom;
        }
        // No more than a margin below the Close button: the height is the content's.
        RECT close = {};
        GetWindowRect(handleOf(a->closeButton()), &close);
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&close), 2);
        EXPECT_LE(client.bottom - close.bottom, 20);
        Sleep(300);
        EXPECT_FALSE(tests::gui::saveScreenshot(w, (L"about_fits_scale" + std::to_wstring(scale)).c_str()).empty());
    }
    s::gui::win::overrideUiScale(0);
}

// Escape, Return and Alt+F4 close it as the close box does, and the window it was shown
// over is the active one again.
TEST_F(About3Test, EscapeReturnAndAltF4CloseItAndTheParentIsActiveAgain) {
    struct Key {
        const char* name;
        WORD key;
        bool alt;
    } keys[] = {{"Escape", VK_ESCAPE, false}, {"Return", VK_RETURN, false}, {"Alt+F4", VK_F4, true}};
    for (int32_t scale : {1, 2, 4}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << k.name << " at scale " << scale);
            s::gui::win::overrideUiScale(scale);
            About3* a = shown();
            ASSERT_NE(nullptr, a);
            HWND w = a->window()->getHandle();
            ASSERT_TRUE(tests::gui::takeKeyboard(w, w, [&] { s::gui::win::onUiThread(*a->window(), [w] { SetFocus(w); },
                                                                s::gui::win::kWaitForever); }, 5000)) << "the About window did not take the keyboard";
            // Wine 8.0 takes the key state again from the X server when the activation
            // reaches it, and X never saw the Alt that input gave: on a loaded machine that
            // came between Alt and F4, and F4 arrived as a plain key (checked with a message
            // spy). A press whose Alt was lost so leaves the window open and is made again.
            bool closed = false;
            for (int attempt = 0; attempt < (k.alt ? 3 : 1) && !closed; ++attempt) {
                press(k.key, k.alt);
                closed = tests::gui::eventually([&] { return a->window()->isClosed(); }, k.alt ? 1000 : 3000);
            }
            EXPECT_TRUE(closed) << "still open";
            EXPECT_TRUE(tests::gui::eventually([&] { return GetForegroundWindow() == parent->getHandle(); }, 3000))
                << "the parent is not the active window again";
        }
    }
    s::gui::win::overrideUiScale(0);
}

// As the user meets it: shown from the menu, nobody puts the focus anywhere; the pointer
// rests over it, or the user clicks in its body first. The keys close it all the same.
TEST_F(About3Test, TheKeysCloseItWithThePointerOverItAndAfterAClickInIt) {
    struct Key {
        const char* name;
        WORD key;
        bool alt;
    } keys[] = {{"Escape", VK_ESCAPE, false}, {"Return", VK_RETURN, false}, {"Alt+F4", VK_F4, true}};
    for (int32_t scale : {1, 2}) {
        for (bool click : {false, true}) {
            for (const Key& k : keys) {
                SCOPED_TRACE(testing::Message() << k.name << " at scale " << scale << (click ? " after a click" : ""));
                s::gui::win::overrideUiScale(scale);
                About3* a = shown();
                ASSERT_NE(nullptr, a);
                HWND w = a->window()->getHandle();
                ASSERT_TRUE(tests::gui::eventually([&] { return GetForegroundWindow() == w; }, 5000))
                    << "the About window is not the active one";
                RECT r = {};
                GetWindowRect(handleOf(a->closeButton()), &r);
                // Above the Close button, in the body's margin: no control takes that click.
                const POINT at = {(r.left + r.right) / 2, r.top - 3 * scale};
                tests::gui::moveCursorTo(at.x, at.y);
                Sleep(100);
                if (click) {
                    tests::gui::mouse(MOUSEEVENTF_LEFTDOWN);
                    tests::gui::mouse(MOUSEEVENTF_LEFTUP);
                    Sleep(200);
                }
                if (k.key == VK_ESCAPE && !click) {
                    const std::wstring shot = L"about_keys_scale" + std::to_wstring(scale);
                    EXPECT_FALSE(tests::gui::saveScreenshot(w, shot.c_str()).empty());
                }
                // A press whose Alt Wine lost on the way (see the test above) is made again.
                bool closed = false;
                for (int attempt = 0; attempt < (k.alt ? 3 : 1) && !closed; ++attempt) {
                    press(k.key, k.alt);
                    closed = tests::gui::eventually([&] { return a->window()->isClosed(); }, k.alt ? 1000 : 3000);
                }
                if (!closed) SendMessageW(handleOf(a->closeButton()), BM_CLICK, 0, 0);
                EXPECT_TRUE(closed) << "the key left it open";
                EXPECT_TRUE(tests::gui::eventually([&] { return a->window()->isClosed(); }, 3000));
            }
        }
    }
    s::gui::win::overrideUiScale(0);
}

TEST_F(About3Test, AtScaleTwoTheIconIs128PixelsAndTheCloseButtonTwiceAsHigh) {
    s::gui::win::overrideUiScale(2);
    About3* a = shown();
    s::gui::win::overrideUiScale(0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(128, a->iconSize());
    EXPECT_TRUE(a->hasIcon());
    EXPECT_EQ(40, a->closeButton()->getHeight());
    Sleep(300);
    EXPECT_FALSE(tests::gui::saveScreenshot(a->window()->getHandle(), L"about_scale2").empty());
}

}  // namespace
}  // namespace s::gui::dialogs
