// s/file/wiper/win/RandomRefill.h
//
// The random bytes of a random pass, chunk by chunk, with the next chunk's bytes made on a
// system pool thread while the caller writes this one. The bytes and every draw are those of
// RandomSource::fillRandom called once per chunk on the caller's thread: the fill made ahead
// starts from the state the last fill used left, and the caller's generator moves on only
// when a chunk's bytes are taken, so a pass that ends early leaves it where a fill in turn
// would. Owned by one pass loop and used from its thread; the pool thread touches only the
// spare buffer and the fields of the fill under way, between startAhead and waitAhead. A fill
// takes milliseconds, far less than the wiper waits before it ends a stuck worker by force.
#pragma once
#include <windows.h>

#include <cstdint>

namespace s::file::wiper::win {

class RandomRefill {
public:
    // `buffer` (the caller's) and a spare made on first need take turns; both hold `size`
    // bytes, page aligned.
    RandomRefill(uint8_t* buffer, uint32_t size);
    ~RandomRefill();  // waits for a fill under way, frees the spare
    RandomRefill(const RandomRefill&) = delete;
    RandomRefill& operator=(const RandomRefill&) = delete;

    void beginPass();  // forgets a fill made ahead: a pass starts from the generator's state

    // The next chunk's `length` random bytes: the ones made ahead when there are, else filled
    // now. This thread's generator moves past them.
    uint8_t* take(uint32_t length);

    // Starts making the `length` bytes that follow the last taken ones in the other buffer.
    // Nothing starts when length is 0, or without a spare or a pool thread: take fills then.
    void startAhead(uint32_t length);
    void waitAhead();  // before the caller's buffer is used for anything else

private:
    static DWORD WINAPI fillAhead(void* self);
    bool spareReady();

    uint8_t* const m_buffer;
    const uint32_t m_size;
    uint8_t* m_spare = nullptr;
    HANDLE m_done = nullptr;     // auto-reset: set by the pool thread when a fill ends
    uint8_t* m_current;          // where the last taken bytes are
    uint32_t m_state = 0;        // the generator after the last taken bytes
    bool m_running = false;      // a fill under way
    bool m_ready = false;        // a fill made ahead, not taken yet
    // The fill under way or made ahead: its buffer, length and the state after it.
    uint8_t* m_aheadBuffer = nullptr;
    uint32_t m_aheadLength = 0;
    uint32_t m_aheadState = 0;
};

}  // namespace s::file::wiper::win
