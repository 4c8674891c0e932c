// tests/s/file/wiper/win/WiperAccountTest.cpp
//
// A true account of every item a run leaves: each is named once, by the name it has now
// (links inside a given folder, and a folder left under a random name, too), and an item
// that went is never listed, though it was given twice or beside the folder that held it.
// Links are made by the session inside each test's sandbox.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "s/file/wiper/win/Method_Pseudorandom.h"
#include "s/file/wiper/win/Wiper.h"
#include "s/str/strbuffer/StrBuffer.h"
#include "s/thread/Pool.h"
#include "support/Bytes.h"
#include "support/Sandbox.h"
#include "support/WiperRun.h"

namespace {

using s::file::wiper::Survival;
using s::file::wiper::win::Wiper;
using tests::bytesOf;
using Entry = tests::WipeEntry;

class WiperAccountTest : public tests::WiperFixture {
protected:
    void SetUp() override {
        WiperFixture::SetUp();
        if (HasFatalFailure()) return;
        ready(s::thread::Pool<s::file::wiper::win::Method_Pseudorandom>::obtain(), 2);
    }
};

// A link to a folder inside a given folder is named as a link. A subfolder that holds what
// no listing shows (under Wine a dangling link, which Wine never lists; Windows lists it,
// and it is named as a link) is wiped, renamed and cannot go: it is named by the name it has
// now. The folders above them keep their names and say they were partly wiped.
TEST_F(WiperAccountTest, LinksInsideAGivenFolderAndAFolderLeftUnderARandomNameAreNamed) {
    ASSERT_TRUE(box.makeFolder(L"elsewhere"));
    ASSERT_TRUE(box.writeFile(L"elsewhere\\kept.txt", "kept"));
    ASSERT_TRUE(box.makeFolder(L"drop"));
    ASSERT_TRUE(box.makeFolder(L"drop\\sub"));
    ASSERT_TRUE(box.writeFile(L"drop\\own.txt", bytesOf(3000, 51)));
    ASSERT_TRUE(box.writeFile(L"drop\\sub\\deep.txt", bytesOf(5000, 52)));
    ASSERT_TRUE(box.makeLink(L"drop\\dirlink", L"../elsewhere")) << "the session made no link";
    ASSERT_TRUE(box.writeFile(L"drop\\sub\\gone.txt", "soon gone"));
    ASSERT_TRUE(box.makeLink(L"drop\\sub\\dangling.txt", L"gone.txt"));
    ASSERT_TRUE(DeleteFileW(box.at(L"drop\\sub\\gone.txt").c_str()));  // the link now leads nowhere
    wiper->addPath(box.at(L"drop").c_str());
    ASSERT_TRUE(runToEnd());

    EXPECT_EQ("kept", contentOf(L"elsewhere\\kept.txt"));
    EXPECT_EQ("kept", contentOf(L"drop\\dirlink\\kept.txt"));
    EXPECT_FALSE(box.exists(L"drop\\own.txt"));
    // What is left in the folder: the link and the subfolder under its random name.
    const std::vector<std::wstring> left = namesIn(L"drop");
    ASSERT_EQ(2u, left.size());
    const std::wstring random = left[0] == L"dirlink" ? left[1] : left[0];
    EXPECT_NE(L"sub", random);
    EXPECT_EQ(3u, random.size()) << "a random name as long as the first";
    EXPECT_TRUE(namesIn(L"drop\\" + random).empty()) << "its file went; what Wine does not list stays";
    EXPECT_EQ((std::vector<Entry>{{box.at(L"drop"), Survival::kPartlyWiped, L""},
                                  {box.at(L"drop\\dirlink"), Survival::kThroughLink, L""},
                                  {box.at(L"drop\\sub"), Survival::kNameLeftAs, random}}),
              entries());
    // Wine removes no link itself: the session takes the dangling one, so the sandbox goes.
    const std::wstring rm = L"drop\\" + random + L"\\dangling.txt.rmlink";
    ASSERT_TRUE(box.writeFile(rm, ""));
    for (int waited = 0; waited < 5000 && box.exists(rm); waited += 10) Sleep(10);
}

// One line per item. An item given twice, or given after the folder that holds it, went
// with the first: it is not listed. An item that stays, given twice and inside a folder given
// too, is listed once. A missing item that nothing given before holds is still not found.
TEST_F(WiperAccountTest, AnItemMetTwiceIsListedOnceAndOnlyWhenItStays) {
    ASSERT_TRUE(box.makeFolder(L"elsewhere"));
    ASSERT_TRUE(box.writeFile(L"elsewhere\\t.bin", bytesOf(4000, 61)));
    ASSERT_TRUE(box.makeFolder(L"drop"));
    ASSERT_TRUE(box.writeFile(L"twice.txt", bytesOf(2000, 62)));
    ASSERT_TRUE(box.writeFile(L"drop\\inner.txt", bytesOf(2000, 63)));
    ASSERT_TRUE(box.makeLink(L"drop\\link.bin", L"../elsewhere/t.bin")) << "the session made no link";
    for (const wchar_t* given : {L"twice.txt", L"twice.txt", L"drop", L"drop\\inner.txt", L"drop\\link.bin",
                                 L"drop\\link.bin", L"drop\\never.txt"})
        wiper->addPath(box.at(given).c_str());
    ASSERT_TRUE(runToEnd());

    EXPECT_FALSE(box.exists(L"twice.txt"));
    EXPECT_FALSE(box.exists(L"drop\\inner.txt"));
    EXPECT_EQ(bytesOf(4000, 61), contentOf(L"elsewhere\\t.bin"));
    EXPECT_EQ((std::vector<Entry>{{box.at(L"drop"), Survival::kPartlyWiped, L""},
                                  {box.at(L"drop\\link.bin"), Survival::kThroughLink, L""},
                                  {box.at(L"drop\\never.txt"), Survival::kNotFound, L""}}),
              entries());
}

}  // namespace
