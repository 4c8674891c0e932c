// tests/support/WiperRun.h
//
// What the wiper tests ask of a run and of the sandbox after it: start and wait for the end,
// the failure list as entries, the names a folder lists and a file's bytes; and a fixture
// holding a sandbox and a wiper from its pool, made ready with every change count set.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "s/file/wiper/win/Wiper.h"
#include "s/str/strbuffer/StrBuffer.h"
#include "s/thread/Pool.h"
#include "support/Sandbox.h"

namespace tests {

using WipeEntry = std::tuple<std::wstring, s::file::wiper::Survival, std::wstring>;  // path, why, name now

// False when the run did not start or was still going after 60 s.
inline bool runToEnd(s::file::wiper::win::Wiper* wiper) {
    if (!wiper->start()) return false;
    for (int waited = 0; waited < 60000 && wiper->isRunning(); waited += 10) Sleep(10);
    return !wiper->isRunning();
}

// The failure list, sorted so that a test can compare it whole.
inline std::vector<WipeEntry> sortedFailures(s::file::wiper::win::Wiper* wiper) {
    std::vector<WipeEntry> out;
    s::str::strbuffer::StrBuffer path, now;
    s::file::wiper::Survival why = s::file::wiper::Survival::kUnknown;
    for (uint32_t i = 0; wiper->getFailedEntry(i, &path, &why, &now); ++i)
        out.emplace_back(path.cString(), why, now.cString());
    std::sort(out.begin(), out.end());
    return out;
}

// The names a listing of a sandbox folder gives, whole and sorted (Wine shows a backslash in
// a host name).
inline std::vector<std::wstring> namesIn(const Sandbox& box, const std::wstring& relative) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((box.at(relative) + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string contentOf(const Sandbox& box, const std::wstring& relative) {
    std::string bytes;
    return box.readFile(relative, &bytes) ? bytes : "<missing>";
}

// A sandbox and a wiper; ready() makes the wiper ready for a run with the method given and
// every change of size, name, attributes and time stamps made `changes` times.
class WiperFixture : public ::testing::Test {
protected:
    using Wiper = s::file::wiper::win::Wiper;

    void SetUp() override {
        ASSERT_TRUE(box.ok());
        wiper = s::thread::Pool<Wiper>::obtain();
        ASSERT_NE(nullptr, wiper);
    }
    void TearDown() override {
        if (wiper) wiper->releaseToPool();
    }
    template <class Method>
    void ready(Method* method, uint32_t changes) {
        wiper->reset();
        ASSERT_TRUE(wiper->prepare());
        wiper->setMethod(method);
        for (auto set : {&Wiper::setSizeChangeCount, &Wiper::setRenameCount, &Wiper::setAttributeChangeCount,
                         &Wiper::setTimestampChangeCount})
            (wiper->*set)(changes);
    }
    bool runToEnd() { return tests::runToEnd(wiper); }
    std::vector<WipeEntry> entries() { return sortedFailures(wiper); }
    std::vector<std::wstring> namesIn(const std::wstring& relative) { return tests::namesIn(box, relative); }
    std::string contentOf(const std::wstring& relative) { return tests::contentOf(box, relative); }

    Sandbox box;
    Wiper* wiper = nullptr;
};

}  // namespace tests
