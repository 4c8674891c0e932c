// s/file/win/RandomSource.cpp
#include "s/file/win/RandomSource.h"

#include <emmintrin.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <ctime>

#include "s/base/Lasting.h"

namespace s::file::win {

namespace {

std::atomic<uint32_t> s_seedCounter{0};

// The generator is msvcrt's own linear congruential one (state x 214013 + 2531011, a draw is
// bits 16-30 of the state), computed here with the state kept per thread, so a seed gives the
// same draws as srand() and rand() would. Calling rand() itself eight times per 15 bytes ran
// at about 200 MB/s under Wine and made random passes far slower than the disk (measured by
// bench/wipe-bench.sh); in place, one step after the other, at about 1 GB/s, and with the
// steps taken ahead (fillRandomFrom) at over 5 GB/s.
//
// msvcrt also keeps its state per thread and starts every thread at seed 1 (Wine 8.0: a new
// thread draws 41, 18467, 6334 ..., checked), so a process-wide "seeded" mark would leave
// every thread but the first on that fixed sequence: each thread seeds itself. The state
// and the mark live in two plain Win32 TLS slots: nothing to free when a thread ends, and
// it works on XP. Without slots every call seeds afresh, which is never a fixed sequence.
struct Slots {
    DWORD seeded = TlsAlloc();
    DWORD state = TlsAlloc();
    bool usable() const { return seeded != TLS_OUT_OF_INDEXES && state != TLS_OUT_OF_INDEXES; }
};

const Slots& slots() {
    static s::base::Lasting<Slots> shared;  // lives until the process ends
    return shared.get();
}

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

inline uint32_t step(uint32_t* state) {
    *state = *state * kMultiplier + kIncrement;
    return (*state >> 16) & 0x7FFFu;
}

// k steps at once: k steps from a state give state x jumpOf(k).multiplier + jumpOf(k).increment.
struct Jump {
    uint32_t multiplier;
    uint32_t increment;
};

constexpr Jump jumpOf(int steps) {
    Jump jump = {1, 0};
    for (int i = 0; i < steps; ++i)
        jump = {jump.multiplier * kMultiplier, jump.increment * kMultiplier + kIncrement};
    return jump;
}

template <int kSteps>
inline uint32_t stateAhead(uint32_t state) {
    constexpr Jump jump = jumpOf(kSteps);
    return state * jump.multiplier + jump.increment;
}

template <int kSteps>
inline uint32_t drawAhead(uint32_t state) {
    return (stateAhead<kSteps>(state) >> 16) & 0x7FFFu;
}

// The draws number kDraw (1 to 8) of four groups in a row, one group a lane: each lane steps
// from the first group's state by its own constants. SSE2 has no 32-bit lane multiply, so
// the even and the odd lanes are multiplied apart as 64-bit products, of which only bits
// 16-30 are kept, moved into the lane's own place.
template <int kDraw>
inline __m128i drawsOfFourGroups(__m128i state) {
    constexpr Jump j0 = jumpOf(kDraw), j1 = jumpOf(8 + kDraw), j2 = jumpOf(16 + kDraw), j3 = jumpOf(24 + kDraw);
    const __m128i keep = _mm_setr_epi32(0x7FFF0000, 0, 0x7FFF0000, 0);
    const __m128i even = _mm_add_epi32(_mm_mul_epu32(state, _mm_setr_epi32(j0.multiplier, 0, j2.multiplier, 0)),
                                       _mm_setr_epi32(j0.increment, 0, j2.increment, 0));
    const __m128i odd = _mm_add_epi32(_mm_mul_epu32(state, _mm_setr_epi32(j1.multiplier, 0, j3.multiplier, 0)),
                                      _mm_setr_epi32(j1.increment, 0, j3.increment, 0));
    return _mm_or_si128(_mm_srli_epi64(_mm_and_si128(even, keep), 16),
                        _mm_slli_epi64(_mm_and_si128(odd, keep), 16));
}

// Four groups of 15 bytes (32 draws) from `state` into out[0..63]; out[60..63] are written
// again by what follows.
inline void fillFourGroups(uint32_t state, uint8_t* out) {
    const __m128i first = _mm_set1_epi32(static_cast<int>(state));
    const __m128i d0 = drawsOfFourGroups<1>(first), d1 = drawsOfFourGroups<2>(first),
                  d2 = drawsOfFourGroups<3>(first), d3 = drawsOfFourGroups<4>(first),
                  d4 = drawsOfFourGroups<5>(first), d5 = drawsOfFourGroups<6>(first),
                  d6 = drawsOfFourGroups<7>(first), d7 = drawsOfFourGroups<8>(first);
    // Word w of every group at once, as in fillGroup.
    const __m128i w0 = _mm_or_si128(_mm_or_si128(d0, _mm_slli_epi32(d1, 15)), _mm_slli_epi32(d2, 30));
    const __m128i w1 = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(d2, 2), _mm_slli_epi32(d3, 13)), _mm_slli_epi32(d4, 28));
    const __m128i w2 = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(d4, 4), _mm_slli_epi32(d5, 11)), _mm_slli_epi32(d6, 26));
    const __m128i w3 = _mm_or_si128(_mm_srli_epi32(d6, 6), _mm_slli_epi32(d7, 9));
    // Turned so that each group's four words lie together, stored in order: each store's
    // sixteenth byte is the next group's first, which the next store writes right.
    const __m128i low01 = _mm_unpacklo_epi32(w0, w1), low23 = _mm_unpacklo_epi32(w2, w3);
    const __m128i high01 = _mm_unpackhi_epi32(w0, w1), high23 = _mm_unpackhi_epi32(w2, w3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 15), _mm_unpackhi_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 30), _mm_unpacklo_epi64(high01, high23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 45), _mm_unpackhi_epi64(high01, high23));
}

// One group of 15 bytes (8 draws) from `state` into out[0..15]; out[15] is written again by
// what follows.
inline void fillGroup(uint32_t state, uint8_t* out) {
    const uint32_t d0 = drawAhead<1>(state), d1 = drawAhead<2>(state), d2 = drawAhead<3>(state),
                   d3 = drawAhead<4>(state), d4 = drawAhead<5>(state), d5 = drawAhead<6>(state),
                   d6 = drawAhead<7>(state), d7 = drawAhead<8>(state);
    const uint32_t words[4] = {d0 | d1 << 15 | d2 << 30, d2 >> 2 | d3 << 13 | d4 << 28,
                               d4 >> 4 | d5 << 11 | d6 << 26, d6 >> 6 | d7 << 9};
    std::memcpy(out, words, sizeof words);
}

// A bijective 32-bit finaliser: inputs that differ in any bit give unrelated seeds.
uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

uint32_t freshSeed() {
    LARGE_INTEGER counter;
    if (!QueryPerformanceCounter(&counter)) counter.QuadPart = 0;
    uint32_t seed = mix(static_cast<uint32_t>(std::time(nullptr)));
    seed = mix(seed ^ GetTickCount());
    seed = mix(seed ^ GetCurrentThreadId());
    seed = mix(seed ^ GetCurrentProcessId());
    seed = mix(seed ^ counter.LowPart);
    return mix(seed + 0x9E3779B9u * (s_seedCounter.fetch_add(1, std::memory_order_relaxed) + 1));
}

}  // namespace

uint32_t RandomSource::loadState() {
    const Slots& tls = slots();
    if (!tls.usable()) return freshSeed();
    if (!TlsGetValue(tls.seeded)) {
        TlsSetValue(tls.seeded, reinterpret_cast<void*>(1));
        return freshSeed();
    }
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(TlsGetValue(tls.state)));
}

void RandomSource::storeState(uint32_t state) {
    const Slots& tls = slots();
    if (tls.usable()) TlsSetValue(tls.state, reinterpret_cast<void*>(static_cast<uintptr_t>(state)));
}

uint32_t RandomSource::state() {
    uint32_t state = loadState();
    storeState(state);  // a fresh seed is kept: the next draw continues from it
    return state;
}

void RandomSource::setState(uint32_t state) {
    const Slots& tls = slots();
    if (tls.usable()) TlsSetValue(tls.seeded, reinterpret_cast<void*>(1));
    storeState(state);
}

void RandomSource::seed(uint32_t seed) { setState(seed); }

int32_t RandomSource::draw() {
    uint32_t state = loadState();
    int32_t value = static_cast<int32_t>(step(&state));
    storeState(state);
    return value;
}

uint32_t RandomSource::draw32() {
    uint32_t a = static_cast<uint32_t>(draw());
    uint32_t b = static_cast<uint32_t>(draw());
    uint32_t c = static_cast<uint32_t>(draw());
    return (a << 30) | (b << 15) | c;
}

uint64_t RandomSource::random64() {
    uint64_t high = draw32();
    uint64_t low = draw32();
    return (high << 32) | low;
}

// A group of 15 bytes is the 120-bit little-endian number whose bits 0-14 are the first of
// eight draws and bits 105-119 the last, stored as four 32-bit words. Each draw is computed
// from the state of the first group in a run of four with its own step-ahead constants, not
// from the draw before it: the multiplications no longer wait on each other, and SSE2 does
// four groups at once (bench/overwrite_bench, Wine 8.0: 5.0-5.8 GB/s against 0.9-1.2 GB/s
// one step a draw).
uint32_t RandomSource::fillRandomFrom(uint32_t state, uint32_t length, uint8_t* buffer) {
    uint32_t at = 0;
    // A group is made only while 16 bytes are left, so lengths 16 to 30 get one group; the
    // 16th byte is room for each group's last word whole, and for the vectors' last store.
    for (; length - at >= 4 * 15 + 1; at += 4 * 15) {
        fillFourGroups(state, buffer + at);
        state = stateAhead<32>(state);
    }
    for (; length - at >= 16; at += 15) {
        fillGroup(state, buffer + at);
        state = stateAhead<8>(state);
    }
    for (; at < length; ++at) buffer[at] = static_cast<uint8_t>(step(&state));
    return state;
}

void RandomSource::fillRandom(uint32_t length, uint8_t* buffer) {
    storeState(fillRandomFrom(loadState(), length, buffer));
}

}  // namespace s::file::win
