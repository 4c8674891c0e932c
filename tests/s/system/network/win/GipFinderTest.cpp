// tests/s/system/network/win/GipFinderTest.cpp
#include <gtest/gtest.h>

#include <windows.h>

#include "s/str/strbuffer/StrBuffer.h"
#include "s/system/network/win/GipFinder.h"
#include "support/LoopbackServer.h"
#include "support/Pooled.h"

namespace {

using s::system::network::win::GipFinder;
using tests::LoopbackServer;

bool waitFound(GipFinder& finder, DWORD ms) {
    const DWORD begin = GetTickCount();
    while (!finder.isFound() && GetTickCount() - begin < ms) Sleep(50);
    return finder.isFound();
}

// The asked path names a file with an extension: Wine's URLDownloadToCacheFileW makes the
// cache file's name from the address's last segment and answers E_FAIL when that has no
// extension, as for "/ip/" or "/ip/seen.txt" (Wine 8.0, checked).
TEST(GipFinder, KeepsTheFirst32BytesOfTheReply) {
    LoopbackServer server({{"/ip/seen.txt", {200, "127.0.0.1 is what the service saw, and more",
                                     LoopbackServer::Mode::kReply}}});
    ASSERT_TRUE(server.started());
    const std::wstring address = server.address("/ip/seen.txt");
    tests::Pooled<GipFinder> finder;
    finder->setAddress(address.c_str());
    s::str::strbuffer::StrBuffer text;
    EXPECT_FALSE(finder->copyAddress(&text));
    finder->start();
    ASSERT_TRUE(waitFound(*finder, 8000));
    ASSERT_TRUE(finder->copyAddress(&text));
    EXPECT_EQ(tests::text(&text), L"127.0.0.1 is what the service sa");
    finder->resetFound();
    EXPECT_FALSE(finder->copyAddress(&text));
    EXPECT_EQ(server.hits(), std::vector<std::string>{"/ip/seen.txt"});
}

TEST(GipFinder, AStopEndsTheRetryWaitAtOnce) {
    std::wstring address;
    {
        // A loopback port nobody listens on any more: the fetch fails and the task waits.
        LoopbackServer gone({});
        ASSERT_TRUE(gone.started());
        address = gone.address("/ip/");
    }
    tests::Pooled<GipFinder> finder;
    finder->setAddress(address.c_str());
    finder->start();
    Sleep(500);
    const DWORD begin = GetTickCount();
    finder->stop(true);
    EXPECT_LT(GetTickCount() - begin, 1000u);
    EXPECT_FALSE(finder->isFound());
}

}  // namespace

namespace {

using s::system::network::win::GipFinder;

// Where an object lives: the module whose image holds it, or null for the heap.
HMODULE moduleHolding(const void* object) {
    MEMORY_BASIC_INFORMATION region = {};
    if (!VirtualQuery(object, &region, sizeof region) || region.Type != MEM_IMAGE) return nullptr;
    return static_cast<HMODULE>(region.AllocationBase);
}

// Built by a static initialiser into the program's own image, not taken from the pool or
// the heap on first use. (That the program file itself holds it is read from the file by
// ProgramBuildsItsStaticNetworkTasks.)
TEST(GipFinder, OneStaticInstanceStandsFromTheStartAndIsNoPools) {
    GipFinder* shared = s::system::network::win::staticGipFinder();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), moduleHolding(shared));
    EXPECT_STREQ(shared->classId(), L"s_system_network_win_GipFinder");
    EXPECT_FALSE(shared->isFound()) << "nothing starts it";
    s::str::strbuffer::StrBuffer text;
    EXPECT_FALSE(shared->copyAddress(&text));
    shared->releaseToPool();  // stops it, and keeps it out of the pool
    tests::Pooled<GipFinder> pooled;
    EXPECT_NE(pooled.get(), shared);
    EXPECT_FALSE(shared->isFound());
}

}  // namespace
