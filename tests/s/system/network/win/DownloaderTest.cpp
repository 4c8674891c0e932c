// tests/s/system/network/win/DownloaderTest.cpp
//
// Against the tests' own server on 127.0.0.1 only: one path per case, since the system
// download goes through the internet cache.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "s/str/strbuffer/StrBuffer.h"
#include "s/system/network/IOnlineTest.h"
#include "s/system/network/win/DownloadFetcher.h"
#include "s/system/network/win/Downloader.h"
#include "support/LoopbackServer.h"
#include "support/PrivateTemp.h"
#include "support/Pooled.h"
#include "s/thread/Pool.h"

namespace {

using s::str::strbuffer::StrBuffer;
using s::system::network::win::DownloadFetcher;
using s::system::network::win::Downloader;
using tests::LoopbackServer;
using Mode = LoopbackServer::Mode;

// The "NEW" temporary files in this test's own temporary folder now.
std::vector<std::wstring> tempFiles() { return tests::tempFiles(L"NEW*.tmp"); }

// Waits up to ms for the temporary files to be as before.
bool tempFilesBackTo(const std::vector<std::wstring>& before, DWORD ms) {
    const DWORD begin = GetTickCount();
    while (tempFiles() != before) {
        if (GetTickCount() - begin > ms) return false;
        Sleep(50);
    }
    return true;
}

std::map<std::string, LoopbackServer::Case> cases() {
    return {{"/ok/check/", {200, "*1.24", Mode::kReply}},
            {"/same/check/", {200, "*1.23 is current", Mode::kReply}},
            {"/short/check/", {200, "*1.2", Mode::kReply}},
            {"/nostar/check/", {200, "1.24x", Mode::kReply}},
            {"/bytes/check/", {200, "\x80\xff", Mode::kReply}},
            {"/flood/check/", {200, "", Mode::kFlood}},
            {"/silent/check/", {200, "", Mode::kSilent}}};
}

// Each row uses a fresh fetcher with a 5000 ms limit and must come back done with the body as
// text. The last hit must be the row's own path, so the reply came from a request that reached the
// server.
TEST(Downloader, FetchesEachReplyAndLeavesNoFile) {
    const tests::PrivateTemp temp;
    ASSERT_TRUE(temp.ok());
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    const std::vector<std::wstring> before = tempFiles();
    struct Row {
        const char* path;
        bool done;
        std::wstring reply;
    } const rows[] = {
        {"/ok/check/", true, L"*1.24"},
        {"/same/check/", true, L"*1.23 is current"},
        {"/short/check/", true, L"*1.2"},
        {"/nostar/check/", true, L"1.24x"},
        {"/bytes/check/", true, std::wstring{wchar_t(0x80), wchar_t(0xFF)}},  // same values
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        DownloadFetcher fetcher;
        StrBuffer reply;
        EXPECT_EQ(fetcher.fetch(server.address(r.path).c_str(), 5000, &reply), r.done);
        // The bytes 0x80 and 0xFF come back as the wchar_t values 0x80 and 0xFF, so the reply is
        // widened byte by byte rather than decoded.
        EXPECT_EQ(tests::text(&reply), r.reply);
        ASSERT_FALSE(server.hits().empty());
        EXPECT_EQ(server.hits().back(), r.path);
    }
    // The check runs once after all rows: every NEW*.tmp file the fetches made must be gone within
    // 2 s.
    EXPECT_TRUE(tempFilesBackTo(before, 2000));
}

// The flood ends in success with a reply cut to kReplyCapBytes, while the agent path below refuses
// the same flood whole.
TEST(Downloader, AFloodIsCappedAndRemoved) {
    const tests::PrivateTemp temp;
    ASSERT_TRUE(temp.ok());
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    const std::vector<std::wstring> before = tempFiles();
    DownloadFetcher fetcher;
    StrBuffer reply;
    ASSERT_TRUE(fetcher.fetch(server.address("/flood/check/").c_str(), 8000, &reply));
    EXPECT_EQ(reply.length(), Downloader::kReplyCapBytes);
    EXPECT_TRUE(tempFilesBackTo(before, 2000));
}

// The server lives in an inner scope so that it is gone before the wait for the temporary files.
TEST(Downloader, ASilentServerEndsTheFetchWithinItsLimit) {
    const tests::PrivateTemp temp;
    ASSERT_TRUE(temp.ok());
    const std::vector<std::wstring> before = tempFiles();
    {
        LoopbackServer server(cases());
        ASSERT_TRUE(server.started());
        DownloadFetcher fetcher;
        StrBuffer reply;
        const DWORD begin = GetTickCount();
        EXPECT_FALSE(fetcher.fetch(server.address("/silent/check/").c_str(), 1000, &reply));
        // The elapsed time may exceed the 1000 ms limit only by a fixed margin.
        EXPECT_LT(GetTickCount() - begin, 1000u + 200u + 100u + 300u);
        EXPECT_EQ(reply.length(), 0u);
        // There is exactly one hit, so no second request is made within the limit.
        EXPECT_EQ(server.hits(), std::vector<std::string>{"/silent/check/"});
    }
    // The server is gone, so the parked download ends by itself and removes its file.
    EXPECT_TRUE(tempFilesBackTo(before, 10000));
}

// This takes the object from the pool directly, without the Pooled wrapper, so that its release
// and the next obtain can be compared by address.
TEST(Downloader, OneThatMissedItsLimitStaysOutOfThePoolWhileItRuns) {
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    Downloader* late = s::thread::Pool<Downloader>::obtain();
    ASSERT_NE(late, nullptr);
    late->setUrl(server.address("/silent/check/").c_str());
    // Option 1 is the mode whose reply the tests read through replyText; option 0 leaves a file at
    // targetPath.
    late->setOption(1);
    // After the 400 ms limit has passed, download reports failure while the transfer's thread goes
    // on.
    EXPECT_FALSE(late->download(400, 0, 0, nullptr));
    EXPECT_TRUE(late->isRunning());  // never killed: it ends when the transfer does
    late->releaseToPool();
    Downloader* next = s::thread::Pool<Downloader>::obtain();
    // While the released instance is still running, obtain hands out another object.
    EXPECT_NE(next, late);
    next->releaseToPool();
}

// With an agent and option 1, the short body is returned whole, but a body over the cap fails the
// download and leaves replyText empty.
TEST(Downloader, TheHttpPathTakesTheAgentAndCapsTheBody) {
    const tests::PrivateTemp temp;
    ASSERT_TRUE(temp.ok());
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    const std::vector<std::wstring> before = tempFiles();
    struct Row {
        const char* path;
        bool done;
        std::wstring reply;
    } const rows[] = {
        {"/ok/check/", true, L"*1.24"},
        {"/flood/check/", false, L""},  // over the cap: refused whole
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        tests::Pooled<Downloader> downloader;
        downloader->setUrl(server.address(r.path).c_str());
        downloader->setAgent(L"test agent");
        downloader->setOption(1);
        EXPECT_EQ(downloader->download(8000, 0, 0, nullptr), r.done);
        EXPECT_EQ(tests::text(downloader->replyText()), r.reply);
    }
    EXPECT_TRUE(tempFilesBackTo(before, 2000));
}

// The reply's cap is the update check's: a file fetched with an agent or a referrer comes whole.
TEST(Downloader, AFileThroughTheHttpPathIsNotCapped) {
    // Option 0 with an agent or a referrer writes the whole flood to a file, and replyText stays
    // empty.
    const tests::PrivateTemp temp;
    ASSERT_TRUE(temp.ok());
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    struct Row {
        const char* why;
        const wchar_t* agent;
        const wchar_t* referrer;
    } const rows[] = {
        {"with an agent", L"test agent", nullptr},
        {"with a referrer", nullptr, L"http://127.0.0.1/from"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        tests::Pooled<Downloader> downloader;
        downloader->setUrl(server.address("/flood/check/").c_str());
        // In each row exactly one of agent and referrer is null; the setters take nullptr for the
        // one not used.
        downloader->setAgent(r.agent);
        downloader->setReferrer(r.referrer);
        downloader->setOption(0);
        ASSERT_TRUE(downloader->download(20000, 0, 0, nullptr));
        const std::wstring target = tests::text(downloader->targetPath());
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ASSERT_TRUE(GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data));
        // A zero high part means the low part alone is the full size, 4 MiB, which is above the
        // cap.
        EXPECT_EQ(0u, data.nFileSizeHigh);
        EXPECT_GT(data.nFileSizeLow, Downloader::kReplyCapBytes);
        EXPECT_EQ(4u * 1024 * 1024, data.nFileSizeLow) << "the whole flood";
        EXPECT_EQ(0u, downloader->replyText()->length());
        DeleteFileW(target.c_str());  // option 0: the file is the caller's
    }
}

// When the IOnlineTest reports offline, fetch fails and the server records no hit, so the online
// check comes before any request.
TEST(Downloader, OfflineMakesNoRequest) {
    struct Offline final : s::system::network::IOnlineTest {
        bool isOnline() override { return false; }
    } offline;
    LoopbackServer server(cases());
    ASSERT_TRUE(server.started());
    DownloadFetcher fetcher(&offline);
    StrBuffer reply;
    EXPECT_FALSE(fetcher.fetch(server.address("/ok/check/").c_str(), 1000, &reply));
    EXPECT_TRUE(server.hits().empty());
}

// Where an object lives: the module whose image holds it, or null for the heap.
HMODULE moduleHolding(const void* object) {
    MEMORY_BASIC_INFORMATION region = {};
    // Only memory mapped from a module file has the type MEM_IMAGE. For such a region,
    // AllocationBase is the module's load address, which is what an HMODULE holds.
    if (!VirtualQuery(object, &region, sizeof region) || region.Type != MEM_IMAGE) return nullptr;
    return static_cast<HMODULE>(region.AllocationBase);
}

// Built by a static initialiser into the program's own image (that the program file itself
// holds it is read from the file by ProgramBuildsItsStaticNetworkTasks); its release only
// stops it, and the pool never hands it out.
TEST(Downloader, OneStaticInstanceStandsFromTheStartAndIsNoPools) {
    Downloader* shared = s::system::network::win::staticDownloader();
    ASSERT_NE(shared, nullptr);
    // GetModuleHandleW(nullptr) is the program's own base address, so the object lies in the
    // program image and not on the heap.
    EXPECT_EQ(GetModuleHandleW(nullptr), moduleHolding(shared));
    EXPECT_STREQ(shared->classId(), L"s_system_network_win_Downloader");
    EXPECT_FALSE(shared->isRunning()) << "nothing starts it";
    EXPECT_FALSE(shared->isDone());
    // The release must leave the object valid: classId is read again afterwards, and neither of
    // the two pooled instances may be this one.
    shared->releaseToPool();
    tests::Pooled<Downloader> first;
    tests::Pooled<Downloader> second;
    EXPECT_NE(first.get(), shared);
    EXPECT_NE(second.get(), shared);
    EXPECT_STREQ(shared->classId(), L"s_system_network_win_Downloader");
}

}  // namespace
