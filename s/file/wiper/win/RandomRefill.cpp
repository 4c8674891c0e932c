// s/file/wiper/win/RandomRefill.cpp
#include "s/file/wiper/win/RandomRefill.h"

#include "s/file/win/RandomSource.h"

namespace s::file::wiper::win {

using s::file::win::RandomSource;

RandomRefill::RandomRefill(uint8_t* buffer, uint32_t size) : m_buffer(buffer), m_size(size), m_current(buffer) {}

// Waits first, so the pool thread is done with the event and the spare before they are freed.
RandomRefill::~RandomRefill() {
    waitAhead();
    if (m_done) CloseHandle(m_done);
    if (m_spare) VirtualFree(m_spare, 0, MEM_RELEASE);
}

void RandomRefill::beginPass() {
    waitAhead();
    m_ready = false;
    m_state = RandomSource::state();
}

uint8_t* RandomRefill::take(uint32_t length) {
    waitAhead();
    // A fill made ahead counts only for the very length asked; otherwise it is dropped and the
    // bytes are made now from m_state, into the buffer last taken.
    if (m_ready && m_aheadLength == length) {
        m_current = m_aheadBuffer;
        m_state = m_aheadState;
    } else {
        m_state = RandomSource::fillRandomFrom(m_state, length, m_current);
    }
    m_ready = false;
    // The caller's generator moves only here, once the bytes are taken.
    RandomSource::setState(m_state);
    return m_current;
}

// The work item is the pool's: a queue that cannot take it leaves the fill to take(). A
// fill of a 10 MB buffer takes a few milliseconds, far longer than handing it over.
void RandomRefill::startAhead(uint32_t length) {
    waitAhead();
    m_ready = false;
    if (length == 0 || !spareReady()) return;
    // The buffer not just taken, so the write of the current chunk reads bytes that the fill does
    // not touch.
    m_aheadBuffer = m_current == m_buffer ? m_spare : m_buffer;
    m_aheadLength = length;
    m_aheadState = m_state;
    // When the pool cannot take the item, m_running stays false, so waitAhead marks nothing ready
    // and take fills the chunk itself.
    m_running = QueueUserWorkItem(&RandomRefill::fillAhead, this, WT_EXECUTEDEFAULT) != FALSE;
}

void RandomRefill::waitAhead() {
    if (!m_running) return;
    WaitForSingleObject(m_done, INFINITE);
    m_running = false;
    // A fill is ready only once a wait has seen it end.
    m_ready = true;
}

DWORD WINAPI RandomRefill::fillAhead(void* self) {
    RandomRefill& refill = *static_cast<RandomRefill*>(self);
    refill.m_aheadState = RandomSource::fillRandomFrom(refill.m_aheadState, refill.m_aheadLength, refill.m_aheadBuffer);
    SetEvent(refill.m_done);
    return 0;
}

bool RandomRefill::spareReady() {
    // Auto-reset, so each wait consumes one SetEvent; made once and kept for later passes, as is
    // the spare, and a failure of either leaves every fill to take.
    if (!m_done) m_done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_spare) m_spare = static_cast<uint8_t*>(VirtualAlloc(nullptr, m_size, MEM_COMMIT, PAGE_READWRITE));
    return m_done && m_spare;
}

}  // namespace s::file::wiper::win
