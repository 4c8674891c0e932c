// tests/s/file/wiper/win/WiperRaceTest.cpp
//
// Another process changes the tree while an item is in work: the folder of a given file is
// swapped for a link to an outside folder just before the file's rename, or just before its
// removal. Under Wine a rename or removal through a handle goes by the path the handle was
// opened by (Wine 8.0), so each would reach the outside folder: the run must see that its
// folder no longer holds the item, stop there and list it. The swap is made at a seam of the
// wiper, not by timing; the link by the session, inside the test's sandbox.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "s/file/wiper/win/Method_Pseudorandom.h"
#include "s/file/wiper/win/Wiper.h"
#include "s/str/strbuffer/StrBuffer.h"
#include "s/thread/Pool.h"
#include "support/Bytes.h"
#include "support/Sandbox.h"
#include "support/WiperRun.h"

namespace {

using s::file::wiper::win::Wiper;
using tests::bytesOf;

struct Swap {
    const tests::Sandbox* box = nullptr;
    Wiper::Step step = Wiper::Step::kBeforeRename;
    std::wstring folder;   // the folder swapped, relative to the sandbox
    std::wstring outside;  // the folder its link leads to
    std::string bait;      // put in the outside folder under the item's name of that moment
    bool done = false;
};
Swap g_swap;

std::wstring nameOf(const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); }

// At the step asked for, once: what the item is called then gets an outside twin, and its
// folder is moved aside and replaced by a link to the outside folder.
void swapFolder(const wchar_t* path, Wiper::Step step) {
    if (g_swap.done || step != g_swap.step) return;
    g_swap.done = true;
    const tests::Sandbox& box = *g_swap.box;
    box.writeFile(g_swap.outside + L"\\" + nameOf(path), g_swap.bait);
    MoveFileW(box.at(g_swap.folder).c_str(), box.at(g_swap.folder + L".old").c_str());
    box.makeLink(g_swap.folder, g_swap.outside);
}

TEST(WiperRace, AFolderSwappedForALinkMidItemSendsNoRenameOrRemovalOutside) {
    struct Case {
        Wiper::Step step;
        const char* when;
    } const cases[] = {
        {Wiper::Step::kBeforeRename, "before the rename"},
        {Wiper::Step::kBeforeRemoval, "before the removal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        tests::Sandbox box;
        ASSERT_TRUE(box.ok());
        ASSERT_TRUE(box.makeFolder(L"outside"));
        ASSERT_TRUE(box.makeFolder(L"dir"));
        const std::string mine = bytesOf(6000, 71), bystander = bytesOf(3000, 72);
        ASSERT_TRUE(box.writeFile(L"outside\\keep.txt", bystander));
        ASSERT_TRUE(box.writeFile(L"dir\\f.txt", mine));
        g_swap = Swap{&box, c.step, L"dir", L"outside", bytesOf(4000, 73)};
        Wiper* wiper = s::thread::Pool<Wiper>::obtain();
        ASSERT_NE(nullptr, wiper);
        ASSERT_TRUE(wiper->prepare());
        wiper->setMethod(s::thread::Pool<s::file::wiper::win::Method_Pseudorandom>::obtain());
        wiper->addPath(box.at(L"dir\\f.txt").c_str());
        const Wiper::StepSeam before = Wiper::installStepSeam(&swapFolder);
        const bool started = wiper->start();
        for (int waited = 0; started && waited < 60000 && wiper->isRunning(); waited += 10) Sleep(10);
        Wiper::installStepSeam(before);
        ASSERT_TRUE(started);
        ASSERT_FALSE(wiper->isRunning());
        ASSERT_TRUE(g_swap.done) << "the seam was not reached";
        ASSERT_TRUE(box.exists(L"dir\\keep.txt")) << "the session made no link";

        // Outside, every item keeps its name and bytes.
        std::vector<std::wstring> outside = tests::namesIn(box, L"outside");
        ASSERT_EQ(2u, outside.size());
        const std::wstring twin = outside[0] == L"keep.txt" ? outside[1] : outside[0];
        if (c.step == Wiper::Step::kBeforeRename) {
            EXPECT_EQ(L"f.txt", twin);
        }
        std::string back;
        EXPECT_TRUE(box.readFile(L"outside\\keep.txt", &back));
        EXPECT_EQ(bystander, back);
        EXPECT_TRUE(box.readFile(L"outside\\" + twin, &back));
        EXPECT_EQ(g_swap.bait, back);
        // The item is listed, once, by the path it was given.
        s::str::strbuffer::StrBuffer path, now;
        s::file::wiper::Survival why = s::file::wiper::Survival::kUnknown;
        EXPECT_EQ(1u, wiper->getFailedCount());
        ASSERT_TRUE(wiper->getFailedEntry(0, &path, &why, &now));
        EXPECT_EQ(box.at(L"dir\\f.txt"), std::wstring(path.cString()));
        wiper->releaseToPool();
    }
}

}  // namespace
