// tests/s/gui/win/GroupBoxTest.cpp
//
// The titled drop area: drops on its content box become its own event; its frame is
// painted only by WM_PAINT.
#include "s/gui/win/GroupBox.h"

#include <shlobj.h>

#include <atomic>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "s/gui/IFont.h"
#include "s/gui/combobox/ComboBoxItem.h"
#include "s/gui/drawer/IGroupBox.h"
#include "s/gui/win/Box.h"
#include "s/gui/win/Button.h"
#include "s/gui/win/CheckBox.h"
#include "s/gui/win/ComboBox.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/ProgressBar.h"
#include "s/gui/win/RadioButton.h"
#include "s/gui/win/StatusBar.h"
#include "s/gui/win/FontData.h"
#include "s/gui/win/UiScale.h"
#include "support/gui/Fakes.h"
#include "support/gui/GuiTest.h"
#include "support/gui/ShownBox.h"

namespace s::gui::win {
namespace {

using tests::gui::handleOf;
using tests::gui::Recorder;
using tests::gui::saveScreenshot;
using tests::gui::ShownBox;

class GroupBoxTest : public tests::gui::GuiTest {};

HDROP dropOf(const std::wstring& path) {
    // Builds a movable global block holding a DROPFILES header followed by one wide path and two
    // terminating zeros, which is the form WM_DROPFILES carries in its wParam. For L"T:\\a.txt" (8
    // characters), chars is 10 and the block is sizeof(DROPFILES) + 20 bytes. GMEM_ZEROINIT leaves
    // the last two wchar_t at zero: the first ends the name and the second ends the list.
    size_t chars = path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * 2);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the byte offset of the file list from the start of the block, so the names begin
    // right after the header.
    header->pFiles = sizeof(DROPFILES);
    // Marks the names as UTF-16, matching the wchar_t copy below.
    header->fWide = TRUE;
    // std::wstring::copy writes no terminator, so the zeroed tail of the block supplies both
    // terminators.
    path.copy(reinterpret_cast<wchar_t*>(header + 1), path.size());
    // Unlocked before it is handed on, so the receiver can lock the handle itself.
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(GroupBoxTest, FilesDroppedOnTheContentReachTheGroupBoxListeners) {
    ShownBox s;
    GroupBox* group = s.add(newGroupBox(1, 0, 4, L"Drop Box", -1));
    // Only the content window accepts files, and the drop message below is sent to that window,
    // not to the group box.
    group->getContent()->setAcceptFiles(true);
    Recorder dropped;
    group->addListener(&dropped);
    s.show();
    HWND content = group->getContent()->nativeWindow()->m_hWnd;
    ASSERT_NE(content, nullptr);
    // The content is a native child of the group box's own window.
    EXPECT_EQ(GetParent(content), handleOf(group));
    // The low four style bits hold the button type, so BS_GROUPBOX there means the frame is a
    // native group-box button.
    EXPECT_EQ(GetWindowLongW(handleOf(group), GWL_STYLE) & 0xF, BS_GROUPBOX);
    // SendMessageW returns only after the handler has run, so the listener's counts can be read
    // straight after.
    SendMessageW(content, WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(L"T:\\a.txt")), 0);
    // One event is expected, with the group's drop code. Its source is the group box itself, cast
    // through IComponent so the pointer compares equal to the one the listener records.
    EXPECT_EQ(dropped.calls.load(), 1);
    EXPECT_EQ(dropped.lastCode.load(), s::gui::IGroupBox::kFilesDropped);
    EXPECT_EQ(dropped.lastSource, static_cast<void*>(static_cast<s::gui::IComponent*>(group)));
}

TEST_F(GroupBoxTest, NonClientPaintOpensNoPaintDcAndTheTitleSetsTheMinimumWidth) {
    ShownBox s;
    GroupBox* group = s.add(newGroupBox(1, 0, 0, L"A rather long title for an empty box", -1));
    s.show();
    HWND h = handleOf(group);
    // Paints any pending invalid area now, so the count read next starts from a window with
    // nothing left to paint.
    UpdateWindow(h);
    // Nothing is left to paint, so a client paint can only come from the frame's message
    // (the window's own thread would serve an invalid area at any moment).
    uint32_t paints = group->paints();
    // A wParam of 1 asks for the whole frame to be redrawn. The paint count must stay the same,
    // because non-client painting may not open the client paint path.
    SendMessageW(h, WM_NCPAINT, 1, 0);
    EXPECT_EQ(group->paints(), paints);
    // Invalidates without erasing, then forces a synchronous WM_PAINT.
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
    EXPECT_GT(group->paints(), paints);  // WM_PAINT does paint it
    HDC dc = GetDC(h);
    SIZE title = {};
    // The title is measured in the font the window reports through WM_GETFONT. The old font is
    // selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc, group->getTitle(), static_cast<int>(wcslen(group->getTitle())), &title);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    // For example, a title 200 pixels wide requires getMinWidth() to be at least 224.
    EXPECT_GE(group->getMinWidth(), title.cx + 24);
}

// Every control of this toolkit in one window, at scales 1 and 2, read from the screenshots:
// the text grows with the scale, the box's title is drawn in its frame, and the progress bar
// is filled to its position and no further. A control from the pool keeps the font size of
// the scale it was last reset at, so each is given the default size again at the scale of
// the picture.
TEST_F(GroupBoxTest, AWindowHoldingEveryControlDrawsThemAtEachScale) {
    // Indexed by the scale itself, so only slots 1 and 2 are filled.
    int32_t textRows[3] = {};
    for (int32_t scale : {1, 2}) {
        // Every control created in this pass takes this scale. Passing 0 after the loop lifts the
        // override again.
        overrideUiScale(scale);
        // Resets a control to the default font size at the current scale and hands it back, so it
        // can wrap a factory call.
        auto atScale = [](auto* control) {
            control->setFontSize(0);
            return control;
        };
        ShownBox s;
        s.window->setBounds(40, 40, 420 * scale, 360 * scale);
        GroupBox* group = s.add(atScale(newGroupBox(1, 0, 4 * scale, L"Drop Box", -1)));
        Label* prompt = atScale(newLabelWithText(L"Drop files here", false, false));
        group->getContent()->addChild(prompt);
        group->getContent()->addChild(atScale(newCheckBoxWithText(L"Verify", true)));
        group->getContent()->addChild(atScale(newRadioButton(L"Quick", true)));
        group->getContent()->addChild(atScale(newRadioButton(L"Thorough", false)));
        ComboBox* methods = atScale(newComboBox(180 * scale));
        for (const wchar_t* c : {L"Shred Once", L"Extra Carefully"})
            methods->addItem(s::gui::combobox::ComboBoxItem::withCaption(c));
        group->getContent()->addChild(methods);
        // Taken from the pool directly rather than through atScale, and sized by hand in scaled
        // pixels.
        ProgressBar* bar = s::thread::Pool<ProgressBar>::obtain();
        bar->setFixedSize(200 * scale, 16 * scale);
        // The checks below read this position as 40 out of 100.
        bar->setPosition(40);
        s.add(bar);
        s.add(atScale(newButtonWithText(L"Start", 90 * scale, 26 * scale)))->makeDefault();
        StatusBar* status = s.add(newStatusBar(2, 1));
        status->addChild(atScale(newLabelWithText(L"Ready", false, false)));
        s.show();
        // Tags every failure below with the scale.
        SCOPED_TRACE(scale);
        std::wstring name = L"every_control_scale" + std::to_wstring(scale);
        const tests::gui::Screenshot shot = tests::gui::takeScreenshot(s.window->getHandle(), name.c_str());
        ASSERT_FALSE(shot.path.empty());
        RECT area = {};
        GetClientRect(handleOf(prompt), &area);
        // darkRows counts the rows of the prompt's client area that hold pixels darker than 100.
        // More than 5 rows per unit of scale shows real text.
        textRows[scale] = shot.darkRows(handleOf(prompt), area, 100);
        EXPECT_GT(textRows[scale], 5 * scale) << "the prompt's text";
        // The title stands in the frame's top edge, above the first line of the content.
        RECT frame = {}, content = {};
        GetWindowRect(handleOf(group), &frame);
        GetWindowRect(handleOf(prompt), &content);
        // Spans the frame's full width, from its top edge down to the prompt's top. The title's
        // ink must land in this band.
        const RECT titleBand = {frame.left, frame.top, frame.right, content.top};
        EXPECT_GT(shot.countDarkOnScreen(titleBand, 100), 20 * scale) << "the title";
        // Filled to 40 of 100: a fifth of the way in is the fill, four fifths is not.
        GetClientRect(handleOf(bar), &area);
        // The bar's middle row.
        const int32_t row = area.bottom / 2;
        // At 1/5 of the width (20%) the bar is filled and at 4/5 (80%) it is not, so those colours
        // differ. At 3/5 (60%), which is also past 40, the colour must equal the 4/5 one, which
        // shows the fill stops in between.
        EXPECT_NE(shot.atClient(handleOf(bar), area.right / 5, row), shot.atClient(handleOf(bar), area.right * 4 / 5, row));
        EXPECT_EQ(shot.atClient(handleOf(bar), area.right * 3 / 5, row), shot.atClient(handleOf(bar), area.right * 4 / 5, row));
    }
    overrideUiScale(0);
    // Asks for at least 1.7 times the rows without using floating point. With 12 rows at scale 1,
    // scale 2 needs 21 rows (210 ≥ 204), while 20 rows fails (200 < 204).
    EXPECT_GE(textRows[2] * 10, textRows[1] * 17) << "at scale 2 the text stands " << textRows[2] << " rows high, at 1 "
                                                   << textRows[1];
}

// Reads the live screen, not a saved screenshot, at a point given in the window's client
// coordinates. Whatever covers that spot is what gets read, which is why every try below raises
// the window first.
COLORREF screenPixel(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(GroupBoxTest, TheDropBoxTitleComesFromThePackAndTheFrameTakesItsColour) {
    tests::gui::FakeLocalizer pack;
    // One text id in two languages. The title checks expect the default-title factory to ask for
    // this id.
    pack.texts[0][1001000] = L"Drop Box";
    pack.texts[1][1001000] = L"Ablage";
    ShownBox s;
    s.window->setLocalizer(&pack);
    GroupBox* group = s.add(newGroupBoxDefaultTitle(220, 120));
    // Propagation set on the group is expected to show on its content, as checked below.
    group->setPropagate(true);
    group->addInteger(7);
    group->addInteger(-3);
    s.show();
    EXPECT_STREQ(group->getTitle(), L"Drop Box");
    EXPECT_EQ(group->getWidth(), 220);
    EXPECT_EQ(group->getHeight(), 120);
    EXPECT_EQ(group->getContent()->getLayoutKind(), s::gui::IBox::kVertical);
    EXPECT_TRUE(group->getContent()->isPropagate());
    ASSERT_EQ(group->getIntegers()->count(), 2u);
    EXPECT_EQ(group->getIntegers()->get(1), -3);
    // Switching the language must retitle both what getTitle returns and the native window text.
    pack.switchTo(1);
    EXPECT_STREQ(group->getTitle(), L"Ablage");
    wchar_t shown[32] = {};
    GetWindowTextW(handleOf(group), shown, 32);
    EXPECT_STREQ(shown, L"Ablage");

    HWND h = handleOf(group);
    // At x 0 and half the height, the pixel lies on the frame's left edge, well away from the
    // title in the top edge.
    int middle = group->getHeight() / 2;
    // Retries until the colour shows or 3000 ms pass. Each try raises the window and repaints it
    // synchronously before reading the screen.
    auto frameShows = [&](COLORREF colour) {
        return tests::gui::eventually(
            [&] {
                s.window->bringToFront(true);
                RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                return screenPixel(h, 0, middle) == colour;
            },
            3000);
    };
    EXPECT_EQ(group->getFrameColour(), 0xBFD0D0u);
    EXPECT_TRUE(frameShows(0xBFD0D0));
    group->setFrameColour(200, 30, 40);
    // The setter takes red, green and blue components, and the getter returns them packed the way
    // RGB packs a COLORREF.
    EXPECT_EQ(group->getFrameColour(), static_cast<uint32_t>(RGB(200, 30, 40)));
    EXPECT_TRUE(frameShows(RGB(200, 30, 40)));
    EXPECT_FALSE(saveScreenshot(s.window->getHandle(), L"group_box_frame_colour").empty());
    // Restores language 0, removes the children and unsets the localizer, all before pack, a
    // local, goes out of scope.
    pack.switchTo(0);
    s.window->removeAllChildren(true);
    s.window->setLocalizer(nullptr);
}

// The title stands in the frame's top edge and wholly above the content, whose first line
// (the drop box's prompt) starts below it: the title is read in red, the prompt in blue.
TEST_F(GroupBoxTest, TheTitleEndsAboveTheContentAtEachScale) {
    for (int32_t scale : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        overrideUiScale(scale);
        ShownBox s;
        s.window->setBounds(20, 20, 300 * scale, 160 * scale);
        GroupBox* group = s.add(newGroupBox(1, 0, 0, L"Drop Box", -1));
        group->setFontSize(0);
        // The title is red and the prompt blue, so inkRows can tell them apart by colour channel.
        group->setTextColour(200, 0, 0);
        Label* prompt = newLabelWithText(L"Please drop files here", false, false);
        prompt->setFontSize(0);
        prompt->setTextColour(0, 0, 200);
        group->getContent()->addChild(prompt);
        s.show();
        const std::wstring name = L"group_box_title_scale" + std::to_wstring(scale);
        const tests::gui::Screenshot shot = tests::gui::takeScreenshot(s.window->getHandle(), name.c_str());
        ASSERT_FALSE(shot.path.empty());
        const HWND box = handleOf(group);
        RECT frame = {}, content = {};
        GetClientRect(box, &frame);
        GetWindowRect(handleOf(group->getContent()), &content);
        POINT contentTop = {content.left, content.top};
        // Moves the content's top from screen coordinates into the group's client coordinates, the
        // same space as frame and the screenshot reads.
        ScreenToClient(box, &contentTop);
        // Scans row by row. A pixel counts as ink when its own channel is at least 120 while green
        // and the other of red and blue are at most 90; unreadable pixels are skipped. The first
        // ink pixel in a row records that row and moves on to the next. Returns the first and last
        // ink rows, or -1 for both if none are found. For example, (200,0,0) counts as red, but
        // (150,100,100) does not.
        const auto inkRows = [&](bool red) {
            int32_t first = -1, last = -1;
            for (int32_t y = 0; y < frame.bottom; ++y)
                for (int32_t x = 0; x < frame.right; ++x) {
                    const COLORREF c = shot.atClient(box, x, y);
                    const int32_t mine = red ? GetRValue(c) : GetBValue(c);
                    const int32_t others = red ? GetBValue(c) : GetRValue(c);
                    if (c == CLR_INVALID || mine < 120 || others > 90 || GetGValue(c) > 90) continue;
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            return std::pair<int32_t, int32_t>(first, last);
        };
        const auto title = inkRows(true), text = inkRows(false);
        ASSERT_GE(title.first, 0) << "no title";
        ASSERT_GE(text.first, 0) << "no prompt";
        EXPECT_LT(title.second, contentTop.y) << "the title reaches into the content, which starts at " << contentTop.y;
        EXPECT_LT(title.second, text.first) << "the title overlaps the prompt";
        // Requires at least 6 rows per unit of scale, so 24 at scale 4; a clipped title fails.
        EXPECT_GE(title.second - title.first + 1, 6 * scale) << "the title is not whole";
    }
    overrideUiScale(0);
}

// A plain TEST with no window: the box is built on its own and returned to the pool at the end,
// since nothing else owns it.
TEST(GroupBox, TheTitleIdFactoryMakesTheSameContentAsTheTextFactory) {
    GroupBox* byId = newGroupBoxFromTextId(0, 5, 6, 1001000, 150);
    s::gui::IBox* content = byId->getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getLayoutKind(), s::gui::IBox::kRow);
    // The content is 40 pixels narrower inside than out.
    EXPECT_EQ(content->getInnerWidth() - content->getWidth(), -40);  // margins 20 a side
    // The minimum width is the factory's last argument.
    EXPECT_EQ(byId->getMinWidth(), 150);
    byId->releaseToPool();
}


TEST_F(GroupBoxTest, HidingParksTheBoxAndFreesItsBufferUntilTheNextPaint) {
    ShownBox s;
    GroupBox* group = s.add(newGroupBox(1, 0, 4, L"Drop Box", -1));
    group->getContent()->addChild(newLabelWithText(L"Drop files here", false, false));
    s.show();
    // A first paint, so there is a back buffer to free.
    UpdateWindow(handleOf(group));
    EXPECT_TRUE(group->keepsBackBuffer());
    group->setVisible(false, false);
    EXPECT_FALSE(group->keepsBackBuffer());
    EXPECT_FALSE(IsWindowVisible(handleOf(group)));
    EXPECT_FALSE(group->getContent()->isVisible());
    RECT r;
    GetWindowRect(handleOf(group), &r);
    // Maps the group's screen rectangle into the client coordinates of the ShownBox's box, so it
    // can be compared with layout positions.
    MapWindowPoints(HWND_DESKTOP, handleOf(s.box), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 8 - 10000);  // the Box's margin of 8, then the parked position
    // getX and getY report the parked position itself, without the Box's margin.
    EXPECT_EQ(group->getX(), -10000);
    EXPECT_EQ(group->getY(), 10000);
    group->setVisible(true, false);
    EXPECT_TRUE(group->getContent()->isVisible());
    // A synchronous repaint after showing again brings the buffer back.
    RedrawWindow(handleOf(group), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(group->keepsBackBuffer());
}

// Notes the title font of every frame it is asked to draw, and draws nothing.
class NotingFrame final : public s::gui::drawer::IGroupBox {
public:
    // Atomic because draw runs on the UI thread while the test thread reads these fields.
    std::atomic<uint32_t> colour{0};
    std::atomic<bool> disabledText{false};
    std::atomic<int> draws{0};
    void draw(HDC, int32_t, int32_t, int32_t, int32_t, const wchar_t*, const s::gui::IFont* font, int32_t,
              int32_t) override {
        // An all-ones value stands in when no font is passed.
        colour = font ? font->getTextColour() : 0xFFFFFFFF;
        disabledText = font && font->fontData().disabledText;
        ++draws;
    }
    // The frame is a stack object, so these pool and factory members do nothing.
    void setFrameColour(int32_t, int32_t, int32_t) override {}
    const wchar_t* classId() const override { return L"tests_NotingFrame"; }
    s::base::IObject* newInstance() const override { return nullptr; }
    void releaseToPool() override {}
    void resetForReuse() override {}
};

TEST_F(GroupBoxTest, ADisabledGroupBoxShowsItsTitleInTheDisabledFont) {
    ShownBox s;
    NotingFrame frame;
    GroupBox* group = s.add(newGroupBox(1, 0, 0, L"Options", -1));
    // The drawer lives on this test's stack. It is detached at the end before it goes out of
    // scope.
    group->setDrawer(&frame, false);
    group->setTextColour(20, 40, 200);
    s.show();
    // The UI thread may take the invalid area from its own queue before the update asked
    // from here reaches it, and then the update returns before the paint has drawn: wait.
    auto paintedTitle = [&] {
        // Clears the count, forces a repaint, and waits up to 2000 ms for a draw before reading
        // the colour the drawer noted.
        frame.draws = 0;
        RedrawWindow(handleOf(group), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(tests::gui::eventually([&] { return frame.draws.load() > 0; }, 2000));
        return frame.colour.load();
    };
    EXPECT_EQ(RGB(20, 40, 200), paintedTitle());
    EXPECT_FALSE(frame.disabledText.load());
    group->setEnabled(false);
    // A disabled box hands its drawer a font with a fixed disabled colour and the disabledText
    // flag set. Enabling it again restores the colour set earlier.
    EXPECT_EQ(RGB(161, 161, 146), paintedTitle());
    EXPECT_TRUE(frame.disabledText.load());
    group->setEnabled(true);
    EXPECT_EQ(RGB(20, 40, 200), paintedTitle());
    group->setDrawer(nullptr, false);
}

}  // namespace
}  // namespace s::gui::win
