// tests/s/file/gui/dialogs/brakvane/ProductLimitsTest.cpp
//
// The product's window where its content meets its limits, read from outside (window
// rectangles, enabled states, the focus, pixels): a long path, file name or text in the
// status line during a run leaves the progress bar, Cancel and the grip whole in both
// views, and the run holds the method combo at the method it runs with until its end.
#include <windows.h>

#include <gmock/gmock.h>

#include <string>

#include "s/gui/win/Button.h"
#include "s/gui/win/ComboBox.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/OnUiThread.h"
#include "s/gui/win/ProgressBar.h"
#include "s/gui/win/StatusBar.h"
#include "tests/s/file/gui/dialogs/brakvane/FakeWiperFixture.h"
#include "tests/s/file/gui/dialogs/brakvane/WindowParts.h"

namespace {

using s::gui::win::kWaitForever;
using tests::gui::eventually;
using tests::product::everyControlInside;
using tests::product::findGrip;
using tests::product::inClientOf;
using tests::product::wholeInClient;

HWND handleOf(s::gui::IComponent* c) { return c ? c->nativeWindow()->m_hWnd : nullptr; }

HWND focusOf(HWND top) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info) ? info.hwndFocus : nullptr;
}

class ProductLimitsTest : public tests::product::FakeWiperFixture {
protected:
    void toView(bool compact) {
        onUiThread(*window, [&] { dialog->setCompactView(compact, false); }, kWaitForever);
        Sleep(200);
    }
    void pressCancel() {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(handleOf(dialog->cancelButton()), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &ignored);
    }
};

// Whatever the wiper reports of the item in work, the status text gives way to its
// neighbours: a path, a bare file name (as the real wiper reports it) and a text of words.
TEST_F(ProductLimitsTest, ALongPathInTheStatusLineLeavesTheProgressBarCancelAndTheGripWhole) {
    const struct Report {
        const char* name;
        std::wstring text;
    } reports[] = {
        // A file name of 187 characters in the sandbox.
        {"path", sandbox.at(std::wstring(183, L'f') + L".bin")},
        {"bare-name", std::wstring(183, L'y') + L".bin"},
        {"words", L"Overwriting the item with the third of thirty-five passes, then the next one, "
                  L"and after that every pass that the method still holds for it"},
    };
    const struct View {
        const char* name;
        bool compact;
    } views[] = {{"compact", true}, {"large", false}};
    fake.runMs = 60000;
    openProduct();
    for (const Report& report : reports) {
        fake.currentPath = report.text;
        for (const View& view : views) {
            SCOPED_TRACE(std::string(report.name) + " in the " + view.name + " view");
            tests::gui::phase(std::string("a long ") + report.name + " in the " + view.name + " view");
            toView(view.compact);
            const size_t before = trailCount(report.text.c_str());
            drop({sandbox.at(L"item.txt")});
            ASSERT_TRUE(eventually([&] { return trailCount(report.text.c_str()) > before; }, 10000))
                << "no report of the item";
            Sleep(300);
            const HWND top = window->getHandle();
            const HWND grip = handleOf(findGrip(dialog->statusBar()));
            const struct Part {
                const char* name;
                HWND handle;
            } parts[] = {{"progress bar", handleOf(dialog->progressBar())},
                         {"Cancel", handleOf(dialog->cancelButton())},
                         {"grip", grip}};
            for (const Part& part : parts) {
                ASSERT_NE(nullptr, part.handle) << part.name;
                const RECT r = inClientOf(top, part.handle);
                EXPECT_TRUE(wholeInClient(top, part.handle))
                    << part.name << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
            }
            EXPECT_TRUE(everyControlInside(top));
            // The text gives way before the bar: it ends left of it.
            const RECT status = inClientOf(top, handleOf(dialog->statusLabel()));
            EXPECT_LE(status.right, inClientOf(top, handleOf(dialog->progressBar())).left);
            const std::string shot = std::string("product-long-") + report.name + "-" + view.name;
            shoot(std::wstring(shot.begin(), shot.end()).c_str());
            pressCancel();
            ASSERT_TRUE(waitIdle(10000));
        }
    }
}

TEST_F(ProductLimitsTest, TheRunHoldsTheMethodComboAtItsMethodUntilItsEnd) {
    fake.runMs = 1500;
    openProduct();
    toView(false);
    const HWND combo = handleOf(dialog->optionControl());
    ASSERT_NE(nullptr, combo);
    EXPECT_TRUE(IsWindowEnabled(combo));
    // The keyboard's user on the combo: the focus stays where keys still do something.
    onUiThread(*window, [&] { SetFocus(combo); }, kWaitForever);
    ASSERT_EQ(combo, focusOf(window->getHandle()));
    drop({sandbox.at(L"item.txt")});
    ASSERT_TRUE(eventually([&] { return trailHas(L"fake item"); }, 10000)) << "the run did not start";
    EXPECT_FALSE(IsWindowEnabled(combo)) << "another method may be picked while the run goes on with its own";
    const HWND cancel = handleOf(dialog->cancelButton());
    EXPECT_EQ(cancel, focusOf(window->getHandle())) << "the focus stayed on a control that takes no keys";
    shoot(L"product-run-holds-method");
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_TRUE(eventually([&] { return IsWindowEnabled(combo) != FALSE; }, 3000)) << "held after the run";
    const HWND focus = focusOf(window->getHandle());
    EXPECT_NE(cancel, focus) << "the focus was left on the hidden Cancel";
    EXPECT_TRUE(focus && IsWindowVisible(focus)) << "the focus is on nothing shown";
    EXPECT_EQ(L"s_file_wiper_win_Method_Pseudorandom", fake.methodClass);
}

}  // namespace
