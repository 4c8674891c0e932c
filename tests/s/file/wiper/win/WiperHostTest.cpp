// tests/s/file/wiper/win/WiperHostTest.cpp
//
// What only a Linux host under Wine shows a Windows program: names holding a backslash,
// whose DOS path reads as another item's, and mount points, which look like plain folders.
// The wiper never takes the one for the other: a queued name that may be read as another
// item is left and listed, a mount point inside a queued folder is left and listed as a
// link is, and every bystander keeps every byte. The session makes the names and mounts
// (see tools/wine-session) inside each test's sandbox.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "s/file/win/PathWin.h"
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

class WiperHostTest : public tests::WiperFixture {
protected:
    void prepare(bool slack) {
        ready(s::thread::Pool<s::file::wiper::win::Method_Pseudorandom>::obtain(), 1);
        wiper->setSlackMode(slack);
    }
};

// Linux names in the folder "dir" as Wine hands their paths over (a drop gives the DOS form
// of the host path): each reads as a path to another item, which must keep every byte,
// while the named item itself is left and listed, not reported missing.
TEST_F(WiperHostTest, AQueuedNameThatMayBeReadAsAnotherItemIsLeftAndListed) {
    struct Row {
        const char* hostName;     // made in "dir" on the host (null: none more)
        const wchar_t* queued;    // the path handed over, under the sandbox
        const wchar_t* bystander;  // what Windows reads it as (null: nothing)
        const char* why;
    } rows[] = {
        {"report\\final.txt", L"dir\\report\\final.txt", L"dir\\report\\final.txt",
         "the backslash reads as a separator: a file of the subfolder \"report\""},
        {"..\\docs\\thesis.doc", L"dir\\..\\docs\\thesis.doc", L"docs\\thesis.doc",
         "\"..\" climbs to a file beside the folder"},
        {"..\\docs2", L"dir\\..\\docs2", L"docs2\\inside.bin", "\"..\" climbs to a whole folder beside it"},
        {"only\\one.txt", L"dir\\only\\one.txt", nullptr,
         "nothing is there as Windows reads it: the item is there all the same"},
        {nullptr, L"docs\\thesis.doc", nullptr,
         "a drop of \"dir/..\\docs\\thesis.doc\" arrives so, its \"..\" resolved by Wine: no telling it apart"},
        {nullptr, L"docs2", nullptr, "the same for the folder \"dir/..\\docs2\""},
    };
    ASSERT_TRUE(box.makeFolder(L"dir"));
    ASSERT_TRUE(box.makeFolder(L"dir\\report"));
    ASSERT_TRUE(box.makeFolder(L"docs"));
    ASSERT_TRUE(box.makeFolder(L"docs2"));
    unsigned seed = 40;
    std::vector<std::pair<std::wstring, std::string>> bystanders;
    for (const Row& row : rows) {
        if (row.hostName) {
            ASSERT_TRUE(box.makeHostFile(L"dir", row.hostName)) << row.hostName;
        }
        if (row.bystander) bystanders.push_back({row.bystander, bytesOf(3000 + seed, seed)});
        ++seed;
    }
    for (const auto& b : bystanders) ASSERT_TRUE(box.writeFile(b.first, b.second));
    ASSERT_TRUE(box.writeFile(L"dir\\plain.txt", bytesOf(2000, 7)));
    const std::vector<std::wstring> hostNames = namesIn(L"dir");
    ASSERT_EQ(6u, hostNames.size()) << testing::PrintToString(hostNames);
    prepare(false);
    std::vector<Entry> expected;
    for (const Row& row : rows) {
        wiper->addPath(box.at(row.queued).c_str());
        expected.emplace_back(box.at(row.queued), Survival::kLeftAsItWas, L"");
    }
    // A plain name beside them reads as nothing else: it goes.
    wiper->addPath(box.at(L"dir\\plain.txt").c_str());
    ASSERT_TRUE(runToEnd());

    for (const auto& b : bystanders) {
        SCOPED_TRACE(testing::PrintToString(b.first));
        EXPECT_TRUE(b.second == contentOf(b.first)) << "the bystander changed";
    }
    EXPECT_FALSE(box.exists(L"dir\\plain.txt"));
    std::vector<std::wstring> left = hostNames;
    left.erase(std::remove(left.begin(), left.end(), L"plain.txt"), left.end());
    EXPECT_EQ(left, namesIn(L"dir"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, entries());
}

// The same names met inside a queued folder: no call goes through the path they read as, so
// the file beside the folder keeps its bytes, and each is left and listed by that path (the
// DOS form of its host path), even where the item it reads as went with the folder.
TEST_F(WiperHostTest, AChildNameThatMayBeReadAsAnotherItemIsLeftAndListed) {
    ASSERT_TRUE(box.makeFolder(L"holder"));
    ASSERT_TRUE(box.makeFolder(L"holder\\report"));
    ASSERT_TRUE(box.makeFolder(L"docs3"));
    const std::string beside = bytesOf(6000, 61);
    ASSERT_TRUE(box.writeFile(L"docs3\\t.doc", beside));
    ASSERT_TRUE(box.writeFile(L"holder\\report\\final.txt", bytesOf(5000, 62)));
    ASSERT_TRUE(box.writeFile(L"holder\\own.txt", bytesOf(4000, 63)));
    ASSERT_TRUE(box.makeHostFile(L"holder", "report\\final.txt"));
    ASSERT_TRUE(box.makeHostFile(L"holder", "..\\docs3\\t.doc"));
    prepare(false);
    wiper->addPath(box.at(L"holder").c_str());
    ASSERT_TRUE(runToEnd());

    EXPECT_TRUE(beside == contentOf(L"docs3\\t.doc")) << "the file beside changed";
    EXPECT_FALSE(box.exists(L"holder\\own.txt"));
    EXPECT_EQ((std::vector<std::wstring>{L"..\\docs3\\t.doc", L"report\\final.txt"}), namesIn(L"holder"));
    EXPECT_EQ((std::vector<Entry>{{box.at(L"holder"), Survival::kPartlyWiped, L""},
                                  {box.at(L"holder\\..\\docs3\\t.doc"), Survival::kLeftAsItWas, L""},
                                  {box.at(L"holder\\report\\final.txt"), Survival::kLeftAsItWas, L""}}),
              entries());
}

// Neighbours of the names above, in the forms a drop hands over, where Wine has already read
// the DOS path its way: a backslash at a host name's end or start, and a file inside a host
// folder whose name climbs out with "..\". Each reads
// as a bystander, which must keep every byte; the dropped path is left and listed. (Wine 8.0
// keeps a "..." inside a path as it is: "...\x" reads as no other item.)
TEST_F(WiperHostTest, ADroppedPathThatWineMayHaveReadFromAnotherHostNameIsLeftAndListed) {
    struct Row {
        const char* hostName;      // made on the host in `hostFolder`
        const wchar_t* hostFolder;
        bool folder;               // made as a folder
        const wchar_t* queued;     // the path a drop hands over, under the sandbox
        const wchar_t* bystander;  // a file that the path reads as, or lies in
        const char* why;
    } rows[] = {
        {"report\\", L"dir", false, L"dir\\report\\", L"dir\\report\\a.txt",
         "a backslash at the end: the path reads as the folder \"report\""},
        {"\\lead", L"dir", false, L"dir\\\\lead", L"dir\\lead", "a backslash at the start: a doubled separator"},
        {"\\lead2", L"dir", false, L"dir\\lead2", L"dir\\lead2", "the same, its separators made one"},
        {"..\\docs4", L"dir", true, L"docs4\\inner.txt", L"docs4\\inner.txt",
         "a file inside a host folder \"..\\docs4\", its \"..\" resolved by Wine"},
        {"..\\docs5", L"dir\\deep", true, L"dir\\docs5\\inner.txt", L"dir\\docs5\\inner.txt",
         "the same one folder further down"},
        {"..\\docs6", L"dir", true, L"docs6\\sub\\inner.txt", L"docs6\\sub\\inner.txt",
         "a file two folders inside such a folder"},
    };
    for (const wchar_t* folder : {L"dir", L"dir\\report", L"dir\\deep", L"dir\\docs5", L"docs4", L"docs6",
                                  L"docs6\\sub"})
        ASSERT_TRUE(box.makeFolder(folder));
    unsigned seed = 70;
    for (const Row& row : rows) {
        const bool made = row.folder ? box.makeHostFolder(row.hostFolder, row.hostName)
                                     : box.makeHostFile(row.hostFolder, row.hostName);
        ASSERT_TRUE(made) << row.hostName;
        ASSERT_TRUE(box.writeFile(row.bystander, bytesOf(2000 + seed, seed)));
        ++seed;
    }
    prepare(false);
    std::vector<Entry> expected;
    for (const Row& row : rows) {
        wiper->addPath(box.at(row.queued).c_str());
        s::file::win::PathWin queued;
        ASSERT_TRUE(queued.assignText(box.at(row.queued).c_str()));
        expected.emplace_back(queued.getFullPath(), Survival::kLeftAsItWas, L"");
    }
    ASSERT_TRUE(runToEnd());

    seed = 70;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_TRUE(bytesOf(2000 + seed, seed) == contentOf(row.bystander)) << "the bystander changed";
        ++seed;
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(expected, entries());
}

// Undoes the session's bind mount however the test ends.
struct BindMount {
    const tests::Sandbox& box;
    std::wstring point;
    bool made = false;
    ~BindMount() {
        if (made) box.removeBindMount(point);
    }
};

// A folder of the host bind-mounted inside a queued folder: Wine shows it as a plain folder.
// It is left as a link is on Windows, and listed; the mounted folder's files keep every byte;
// the rest of the queued folder goes. Slack mode leaves it too.
TEST_F(WiperHostTest, AMountPointInsideAQueuedFolderIsLeftAndListed) {
    ASSERT_TRUE(box.makeFolder(L"outside"));
    ASSERT_TRUE(box.makeFolder(L"outside\\deep"));
    const std::string first = bytesOf(9000, 51), second = bytesOf(70000, 52);
    ASSERT_TRUE(box.writeFile(L"outside\\o1.bin", first));
    ASSERT_TRUE(box.writeFile(L"outside\\deep\\o2.bin", second));
    ASSERT_TRUE(box.makeFolder(L"drop"));
    ASSERT_TRUE(box.makeFolder(L"drop\\mnt"));
    BindMount mount{box, L"drop\\mnt"};
    mount.made = box.makeBindMount(L"drop\\mnt", L"../outside");
    if (!mount.made)
        GTEST_SKIP() << "the session made no bind mount: it needs root and a container that allows mount --bind";
    ASSERT_TRUE(first == contentOf(L"drop\\mnt\\o1.bin")) << "the mount shows another folder";

    struct Row {
        bool slack;
        const char* why;
    } rows[] = {
        {true, "slack mode writes past the end of each file: not past one outside"},
        {false, "a wipe destroys the folder's contents: never the mounted ones"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(box.writeFile(L"drop\\own.txt", bytesOf(4000, 53)));
        ASSERT_TRUE(box.makeFolder(L"drop\\sub") || box.exists(L"drop\\sub"));
        ASSERT_TRUE(box.writeFile(L"drop\\sub\\s.bin", bytesOf(5000, 54)));
        prepare(row.slack);
        wiper->addPath(box.at(L"drop").c_str());
        ASSERT_TRUE(runToEnd());

        EXPECT_TRUE(first == contentOf(L"outside\\o1.bin")) << "the mounted folder's file changed";
        EXPECT_TRUE(second == contentOf(L"outside\\deep\\o2.bin")) << "the mounted folder's file changed";
        EXPECT_TRUE(first == contentOf(L"drop\\mnt\\o1.bin")) << "the mount does not stay as it was";
        std::vector<Entry> expected{{box.at(L"drop\\mnt"), Survival::kThroughLink, L""}};
        if (!row.slack) {
            EXPECT_FALSE(box.exists(L"drop\\own.txt"));
            EXPECT_FALSE(box.exists(L"drop\\sub"));
            expected.insert(expected.begin(), Entry{box.at(L"drop"), Survival::kPartlyWiped, L""});
        }
        EXPECT_EQ(expected, entries());
    }
}

// A mount point is another place whatever it is and wherever it is given: a host file bound
// on a file inside a queued folder, the same given itself, and a bound folder given itself.
// What is mounted keeps every byte, slack mode writes no tail of it, and the mount point is
// left as a link is, and listed.
TEST_F(WiperHostTest, AMountedFileOrAGivenMountPointIsLeftAndListed) {
    ASSERT_TRUE(box.makeFolder(L"outside"));
    const std::string outer = bytesOf(7000, 81), folderFile = bytesOf(3000, 82), own = bytesOf(5000, 83);
    ASSERT_TRUE(box.writeFile(L"outside\\o.bin", outer));
    ASSERT_TRUE(box.makeFolder(L"outside\\f"));
    ASSERT_TRUE(box.writeFile(L"outside\\f\\in.bin", folderFile));
    ASSERT_TRUE(box.makeFolder(L"drop"));
    ASSERT_TRUE(box.makeFolder(L"drop\\mnt"));
    const std::string before = bytesOf(100, 84);
    ASSERT_TRUE(box.writeFile(L"drop\\m.bin", before));
    struct FileMount {
        const tests::Sandbox& box;
        std::string before;
        bool made = false;
        ~FileMount() {
            if (made) box.removeFileBindMount(L"drop\\m.bin", before);
        }
    } fileMount{box, before};
    fileMount.made = box.makeFileBindMount(L"drop\\m.bin", L"../outside/o.bin");
    if (!fileMount.made)
        GTEST_SKIP() << "the session made no bind mount: it needs root and a container that allows mount --bind";
    BindMount folderMount{box, L"drop\\mnt"};
    folderMount.made = box.makeBindMount(L"drop\\mnt", L"../outside/f");
    ASSERT_TRUE(folderMount.made);

    struct Row {
        const wchar_t* queued;
        bool slack;
        std::vector<Entry> expected;
        const char* why;
    } rows[] = {
        {L"drop", true, {{box.at(L"drop\\m.bin"), Survival::kThroughLink, L""}, {box.at(L"drop\\mnt"), Survival::kThroughLink, L""}},
         "slack mode writes past the end of each file: not past the mounted one's"},
        {L"drop\\m.bin", false, {{box.at(L"drop\\m.bin"), Survival::kThroughLink, L""}}, "the mounted file given itself"},
        {L"drop\\mnt", false, {{box.at(L"drop\\mnt"), Survival::kThroughLink, L""}}, "the mounted folder given itself"},
        {L"drop", false,
         {{box.at(L"drop"), Survival::kPartlyWiped, L""}, {box.at(L"drop\\m.bin"), Survival::kThroughLink, L""},
          {box.at(L"drop\\mnt"), Survival::kThroughLink, L""}},
         "a wipe destroys the folder's own files: never the mounted one"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(box.writeFile(L"drop\\own.txt", own));
        prepare(row.slack);
        wiper->addPath(box.at(row.queued).c_str());
        ASSERT_TRUE(runToEnd());

        EXPECT_TRUE(outer == contentOf(L"outside\\o.bin")) << "the mounted file changed";
        EXPECT_TRUE(outer == contentOf(L"drop\\m.bin")) << "the mount does not stay as it was";
        EXPECT_TRUE(folderFile == contentOf(L"outside\\f\\in.bin")) << "the mounted folder's file changed";
        EXPECT_EQ(row.expected, entries());
    }
    EXPECT_FALSE(box.exists(L"drop\\own.txt"));
}

}  // namespace
