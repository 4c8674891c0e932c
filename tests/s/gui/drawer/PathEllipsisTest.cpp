// tests/s/gui/drawer/PathEllipsisTest.cpp
//
// The text drawer's cut of a path it has no room for, read from the pixels: a path keeps
// its name behind "...\", and a name too long even for that is drawn alone, from its start,
// as the bare name is. Pictures of each case are saved.
#include <windows.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "s/gui/drawer/Canvas.h"
#include "s/gui/drawer/text/win/Basic.h"
#include "s/gui/win/Font.h"
#include "s/gui/win/FontSetting.h"
#include "support/Pooled.h"
#include "support/gui/GuiHarness.h"

namespace {

using tests::gui::Canvas;

constexpr int32_t kWidth = 200, kHeight = 20;

class PathEllipsisTest : public testing::Test {
protected:
    void SetUp() override {
        setting.setClearType(false);
        font = setting.makeFont();
        ASSERT_TRUE(font);
        font->setEllipsis(true);
    }
    void TearDown() override {
        if (font) font->releaseToPool();
    }
    std::string drawn(const std::wstring& text, const wchar_t* shot) {
        Canvas canvas(kWidth, kHeight);
        drawer->drawText(canvas.dc(), RECT{0, 0, kWidth, kHeight}, text.c_str(), font);
        tests::gui::writePng(canvas.image(), shot);
        return canvas.mask();
    }

    s::gui::win::FontSetting setting;
    s::gui::win::Font* font = nullptr;
    tests::Pooled<s::gui::drawer::text::win::Basic> drawer;
};

TEST_F(PathEllipsisTest, ANameTooLongForItsRoomIsDrawnAloneAndAShortOneKeepsItsPathsEllipsis) {
    const std::wstring longName = std::wstring(183, L'y') + L".bin";
    const struct Case {
        const char* name;
        std::wstring text;
        std::wstring lookAlike;  // drawn the same as this
        bool same;
    } cases[] = {
        {"long name under a folder", L"C:\\" + longName, longName, true},
        {"long name under many folders",
         L"C:\\Users\\someone\\Documents\\a folder with a long name\\another one\\" + longName, longName, true},
        // The name fits behind "...\": the path's cut shows it so, not as the name alone.
        {"short name under many folders",
         L"C:\\Users\\someone\\Documents\\a folder with a long name\\another one\\yy.bin", L"yy.bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shot = std::string("path-cut-") + c.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        const std::string mask = drawn(c.text, std::wstring(shot.begin(), shot.end()).c_str());
        EXPECT_NE(std::string::npos, mask.find('#')) << "nothing drawn";
        const std::string other = drawn(c.lookAlike, L"path-cut-look-alike");
        // The pictures are saved: the masks would fill the log.
        if (c.same)
            EXPECT_TRUE(other == mask) << "drawn otherwise than the name alone";
        else
            EXPECT_FALSE(other == mask) << "drawn as the name alone, without its path's ellipsis";
    }
}

}  // namespace
