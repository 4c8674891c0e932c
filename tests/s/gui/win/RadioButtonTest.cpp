// tests/s/gui/win/RadioButtonTest.cpp
//
// Radio buttons of one group clicked through the native control.
#include "s/gui/win/RadioButton.h"

#include <gmock/gmock.h>

#include "s/gui/win/Button.h"
#include "s/gui/win/CheckBox.h"
#include "support/gui/Fakes.h"
#include "support/gui/GuiTest.h"
#include "support/gui/ShownBox.h"

namespace s::gui::win {
namespace {

using tests::gui::handleOf;
using tests::gui::Recorder;
using tests::gui::ShownBox;

class RadioButtonTest : public tests::gui::GuiTest {};

TEST_F(RadioButtonTest, CheckingOneUnchecksItsSiblingAndEveryCheckMessageIsTold) {
    ShownBox s;
    RadioButton* a = s.add(newRadioButton(L"Quick", true));
    RadioButton* b = s.add(newRadioButton(L"Thorough", false));
    Button* target = s.add(newButtonWithText(L"Target", 80, 24));
    Recorder aUnchecked, bChecked;
    a->addUncheckedListener(&aUnchecked);
    b->addCheckedListener(&bChecked);
    b->followCheckEditable(target);
    b->followCheck(target);
    s.show();
    EXPECT_EQ(GetWindowLongW(handleOf(a), GWL_STYLE) & 0xFFFF, 0x4009);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    SendMessageW(handleOf(b), BM_CLICK, 0, 0);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    EXPECT_GE(aUnchecked.calls.load(), 1);
    EXPECT_EQ(aUnchecked.lastCode.load(), 0);
    EXPECT_GE(bChecked.calls.load(), 1);
    EXPECT_TRUE(target->isEnabled());
    EXPECT_TRUE(target->isEditable());
    int before = bChecked.calls.load();
    b->setChecked(true, true);
    b->setChecked(true, true);  // no change, told all the same
    EXPECT_EQ(bChecked.calls.load(), before + 2);
    b->setChecked(true, false);
    EXPECT_EQ(bChecked.calls.load(), before + 2);
    b->setChecked(false, true);
    EXPECT_FALSE(target->isEnabled());
    EXPECT_FALSE(target->isEditable());
}

TEST_F(RadioButtonTest, EmptyCaptionMeasuresNoWidth) {
    ShownBox s;
    RadioButton* empty = s.add(newRadioButton(L"", false));
    RadioButton* named = s.add(newRadioButton(L"Named", false));
    s.show();
    EXPECT_EQ(empty->getMinWidth(), 0);
    EXPECT_GT(named->getMinWidth(), 18);
}

// The mark before a caption: Wine 8.0 draws a check box's square and a radio button's circle
// 13 pixels wide at the left of the control.
constexpr int32_t kMarkColumns = 16;
constexpr int32_t kInk = 100;  // darker than the frames' grey in every channel

RECT markOf(HWND control) {
    RECT r = {};
    GetClientRect(control, &r);
    r.right = kMarkColumns;
    return r;
}

RECT captionOf(HWND control) {
    RECT r = {};
    GetClientRect(control, &r);
    r.left = kMarkColumns;
    return r;
}

// What the screen shows of each state, read from the screenshot: a checked control's mark
// holds more ink than its unchecked twin's (the tick, the dot), every caption is drawn in
// dark text, and the default button's frame is not a plain button's.
TEST_F(RadioButtonTest, TheToggleControlsShowTheirStateOnTheScreen) {
    ShownBox s;
    CheckBox* ticked = s.add(newCheckBoxWithText(L"Check & verify", true));
    CheckBox* unticked = s.add(newCheckBoxWithText(L"Unchecked", false));
    RadioButton* chosen = s.add(newRadioButton(L"First way", true));
    RadioButton* other = s.add(newRadioButton(L"Second way", false));
    Button* start = s.add(newButtonWithText(L"Start", 90, 26));
    start->makeDefault();
    Button* plain = s.add(newButtonWithText(L"Stop", 90, 26));
    s.show();
    const tests::gui::Screenshot shot = tests::gui::takeScreenshot(s.window->getHandle(), L"check_and_radio");
    ASSERT_FALSE(shot.path.empty());
    struct Pair {
        const char* what;
        HWND on, off;
    } const pairs[] = {
        {"check box", handleOf(ticked), handleOf(unticked)},
        {"radio button", handleOf(chosen), handleOf(other)},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        const int32_t on = shot.countDark(p.on, markOf(p.on), kInk);
        const int32_t off = shot.countDark(p.off, markOf(p.off), kInk);
        EXPECT_GT(on, off + 4) << "the checked mark holds " << on << " ink pixels, the unchecked " << off;
        for (HWND control : {p.on, p.off}) EXPECT_GT(shot.countDark(control, captionOf(control), kInk), 20);
    }
    RECT face = {};
    GetClientRect(handleOf(start), &face);
    const int32_t middle = face.bottom / 2;
    EXPECT_NE(shot.atClient(handleOf(plain), 0, middle), shot.atClient(handleOf(start), 0, middle))
        << "the default button's frame stands out from a plain button's";
}

}  // namespace
}  // namespace s::gui::win
