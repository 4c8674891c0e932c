// tests/s/file/wiper/win/Method_PseudorandomTest.cpp
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "MethodCases.h"
#include "RecordingIo.h"
#include "s/file/win/RandomSource.h"
#include "s/file/wiper/win/Method_Pseudorandom.h"

namespace {

TEST(Method_Pseudorandom, OnePassOfRandomBytesRefilledForEveryChunk) {
    tests::PageBuffer buffer(3072);
    tests::RecordingIo io;
    s::file::wiper::win::Method_Pseudorandom once;
    tests::seedKnown(7);
    ASSERT_TRUE(once.overwrite(tests::kFakeFile, 3 * 3072, buffer.data(), buffer.size(), 0, 1,
                               nullptr, nullptr, 0));
    std::vector<tests::PassRecord> passes = io.passes();
    ASSERT_EQ(1u, passes.size());
    ASSERT_EQ(3u, passes[0].chunks.size());
    s::file::win::RandomSource::seed(7);
    std::string expected(3 * 3072, '\0');
    for (int c = 0; c < 3; ++c)
        s::file::win::RandomSource::fillRandom(3072, reinterpret_cast<uint8_t*>(&expected[c * 3072]));
    EXPECT_EQ(expected, passes[0].bytes);
    EXPECT_NE(expected.substr(0, 3072), expected.substr(3072, 3072));
}

// The run-time's bytes for one fill of `length`, drawn with rand(): groups of 15 bytes from
// eight draws while 16 bytes are left (a little-endian stream of 15 bits a draw), then one
// draw's low byte a byte.
std::string modelFill(uint32_t length) {
    std::string out;
    uint32_t at = 0;
    for (; length - at >= 16; at += 15) {
        uint64_t bits = 0;
        int held = 0;
        for (int d = 0; d < 8; ++d) {
            bits |= uint64_t(std::rand()) << held;
            for (held += 15; held >= 8; held -= 8, bits >>= 8) out.push_back(char(bits & 0xFF));
        }
    }
    for (; at < length; ++at) out.push_back(char(std::rand() & 0xFF));
    return out;
}

// The next chunk's bytes may be made while this one is written, but a pass that ends early
// must leave the wiper's generator where one fill per chunk written would: the draws after
// it (a cut, a random name) are those the pass would have left without the early start.
TEST(Method_Pseudorandom, ThePassLeavesTheGeneratorAfterTheChunksItFilled) {
    struct Row {
        uint64_t end;
        int stopAtWrite, failWriteAt, failFlushAt;
        std::vector<uint32_t> filled;  // the fills the pass used, in order
        const char* why;
    } rows[] = {
        {3 * 3072, -1, -1, -1, {3072, 3072, 3072}, "the whole pass"},
        {2 * 3072 + 100, -1, -1, -1, {3072, 3072, 100}, "a short last chunk"},
        {3 * 3072, 0, -1, -1, {3072}, "a stop raised by the first write"},
        {3 * 3072, 1, -1, -1, {3072, 3072}, "a stop raised by the second write"},
        {3 * 3072, -1, 1, -1, {3072, 3072}, "the second write fails"},
        {3 * 3072, -1, -1, 0, {3072}, "the first flush fails"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::srand(31337);
        std::string expectedBytes;
        for (uint32_t length : row.filled) expectedBytes += modelFill(length);
        const int expectedNext = std::rand();

        tests::PageBuffer buffer(3072);
        tests::RecordingIo io;
        std::atomic<bool> stop{false};
        io.stop = &stop;
        io.stopAtWrite = row.stopAtWrite;
        io.failWriteAt = row.failWriteAt;
        io.failFlushAt = row.failFlushAt;
        s::file::wiper::win::Method_Pseudorandom once;
        tests::seedKnown(31337);
        once.overwrite(tests::kFakeFile, row.end, buffer.data(), buffer.size(), 0, 1, nullptr, &stop, 0);
        std::vector<tests::PassRecord> passes = io.passes();
        ASSERT_EQ(1u, passes.size());
        EXPECT_TRUE(passes[0].bytes == expectedBytes.substr(0, passes[0].bytes.size())) << "the bytes written";
        EXPECT_EQ(expectedNext, s::file::win::RandomSource::draw()) << "the draw after the pass";
    }
}

}  // namespace
