// s/file/wiper/win/PassLoop.cpp
#include "s/file/wiper/win/PassLoop.h"

#include <cstring>

#include "s/file/wiper/win/PatternBlock.h"

namespace s::file::wiper::win {

namespace {

constexpr uintptr_t kBufferAlignment = 4096;  // a page: enough for every sector size
constexpr uint64_t kSectorMultiple = 512;     // the smallest sector; real ones are multiples
constexpr int32_t kBufferSizeMultiple = 3 * 512;

// kUnknown is what bufferingOf answers when the mode cannot be read; bufferAccepted then checks
// the buffer's alignment and size but not the range ends.
enum class Buffering { kBuffered, kUnbuffered, kUnknown };

// The handle's mode tells whether it was opened with FILE_FLAG_NO_BUFFERING (NT's
// FILE_NO_INTERMEDIATE_BUFFERING). Wine 8.0 reports it too, though it does not enforce the
// alignment itself (checked).
Buffering bufferingOf(HANDLE file) {
    struct StatusBlock {
        LONG status;
        ULONG_PTR information;
    };
    using QueryInformationFile = LONG(WINAPI*)(HANDLE, StatusBlock*, void*, ULONG, ULONG);
    constexpr ULONG kFileModeInformation = 16;
    constexpr ULONG kNoIntermediateBuffering = 0x00000008;
    // Looked up once; GetModuleHandleW loads nothing, so without ntdll already loaded every handle
    // reads as kUnknown.
    static const QueryInformationFile query = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        FARPROC found = ntdll ? GetProcAddress(ntdll, "NtQueryInformationFile") : nullptr;
        return reinterpret_cast<QueryInformationFile>(reinterpret_cast<void (*)()>(found));
    }();
    if (!query) return Buffering::kUnknown;
    StatusBlock status = {};
    ULONG mode = 0;
    // A negative status is a failure, which also gives kUnknown.
    if (query(file, &status, &mode, sizeof mode, kFileModeInformation) < 0) return Buffering::kUnknown;
    return (mode & kNoIntermediateBuffering) ? Buffering::kUnbuffered : Buffering::kBuffered;
}

// The smaller of the two as a 32-bit count; b is cast only when it is below a, so it always fits.
uint32_t smaller(uint32_t a, uint64_t b) { return b < a ? static_cast<uint32_t>(b) : a; }

}  // namespace

// A buffer size of zero or less gives the refill a size of 0; bufferAccepted refuses such a buffer
// before any pass runs.
PassLoop::PassLoop(HANDLE file, uint64_t end, void* buffer, int32_t bufferSize, float progressFrom,
                   float progressTo, std::atomic<float>* progress, std::atomic<bool>* stop,
                   int64_t offset)
    : m_io(OverwriteIo::active()),
      m_file(file),
      m_end(end),
      m_buffer(static_cast<uint8_t*>(buffer)),
      m_bufferSize(bufferSize),
      m_from(progressFrom),
      m_to(progressTo),
      m_progress(progress),
      m_stop(stop),
      m_offset(offset),
      m_refill(m_buffer, bufferSize > 0 ? static_cast<uint32_t>(bufferSize) : 0) {}

bool PassLoop::run(const Pass* passes, int32_t passCount, uint32_t randomFillGranule) {
    // An offset past the end fails; one equal to it leaves a length of 0, which succeeds before
    // the buffer is even checked.
    if (m_offset < 0 || static_cast<uint64_t>(m_offset) > m_end) return false;
    const uint64_t length = m_end - static_cast<uint64_t>(m_offset);
    if (length == 0) return true;
    if (!bufferAccepted()) return false;
    // With no passes the total is 0, but then no chunk is written, so reportProgress never divides
    // by it.
    m_total = static_cast<double>(passCount) * static_cast<double>(length);
    m_written = 0;
    bool result = true;
    // Stops at the first failed pass or at a stop; a stop seen between passes still returns true,
    // since every pass run so far completed.
    for (int32_t p = 0; p < passCount && result && !stopRequested(); ++p)
        result = writePass(passes[p], randomFillGranule);
    return result;
}

bool PassLoop::bufferAccepted() const {
    if (!m_buffer || m_bufferSize <= 0) return false;
    Buffering buffering = bufferingOf(m_file);
    if (buffering == Buffering::kBuffered) return true;
    // From here the handle is unbuffered or not known to be buffered: the buffer must be page
    // aligned and a multiple of 1536 bytes.
    if (reinterpret_cast<uintptr_t>(m_buffer) % kBufferAlignment != 0) return false;
    if (m_bufferSize % kBufferSizeMultiple != 0) return false;
    if (buffering == Buffering::kUnknown) return true;
    // Only a handle known to be unbuffered also needs both ends of the range on 512-byte
    // boundaries.
    return static_cast<uint64_t>(m_offset) % kSectorMultiple == 0 && m_end % kSectorMultiple == 0;
}

// A failed seek or flush ends the pass as a failed write does: a pass written at the wrong
// place, or not known to have reached the disk, did not complete.
bool PassLoop::writePass(const Pass& pass, uint32_t randomFillGranule) {
    if (!m_io.seek(m_file, m_offset)) return false;
    uint64_t remaining = m_end - static_cast<uint64_t>(m_offset);
    // Chunks are the buffer's size, then the rest: a buffer of 1536 and a range of 4000 give 1536,
    // 1536 and 928.
    uint32_t chunk = smaller(static_cast<uint32_t>(m_bufferSize), remaining);
    // Byte and triple patterns are laid out once per pass, as writing never changes the buffer; a
    // random pass takes fresh bytes for each chunk.
    if (pass.kind == Pass::kByte) std::memset(m_buffer, pass.bytes[0], chunk);
    if (pass.kind == Pass::kTriple) PatternBlock::copyInto(pass.bytes, m_buffer, chunk);
    if (pass.kind == Pass::kRandom) m_refill.beginPass();
    while (!stopRequested() && remaining != 0) {
        const uint8_t* bytes = m_buffer;
        if (pass.kind == Pass::kRandom) {
            bytes = m_refill.take(randomFillLength(chunk, randomFillGranule));
            if (stopRequested()) break;
            // The chunk after this one: with 4000 left and a chunk of 1536 it is 1536; on the last
            // chunk it is 0 and no fill starts.
            const uint32_t next = smaller(chunk, remaining - chunk);
            m_refill.startAhead(next ? randomFillLength(next, randomFillGranule) : 0);
        }
        uint32_t written = 0;
        // A short write counts as a failure, and each chunk is flushed before the next one is
        // written.
        const bool done = m_io.write(m_file, bytes, chunk, &written) && written == chunk && m_io.flush(m_file);
        // Waited for on failure too, so no fill is still writing into a buffer once the pass
        // returns.
        m_refill.waitAhead();
        if (!done) break;
        remaining -= chunk;
        m_written += chunk;
        reportProgress();
        chunk = smaller(chunk, remaining);
    }
    // A stop or a failed write leaves bytes unwritten, so the pass answers false.
    return remaining == 0;
}

uint32_t PassLoop::randomFillLength(uint32_t chunk, uint32_t granule) const {
    if (granule <= 1) return chunk;
    // Rounded up to the granule but never past the buffer: a chunk of 928 with a granule of 64
    // fills 960, while only the 928 are written.
    uint64_t rounded = (static_cast<uint64_t>(chunk) + granule - 1) / granule * granule;
    return smaller(static_cast<uint32_t>(m_bufferSize), rounded);
}

void PassLoop::reportProgress() {
    if (!m_progress) return;
    // Linear across the call: from 0.2 to 0.4 with two passes of 1000 bytes, 500 written gives 0.2
    // + 0.2 * 500 / 2000 = 0.25.
    double value = static_cast<double>(m_from) + (static_cast<double>(m_to) - m_from) *
                                                     static_cast<double>(m_written) / m_total;
    // Never above the end of this call's range.
    if (value > m_to) value = m_to;
    m_progress->store(static_cast<float>(value), std::memory_order_relaxed);
}

}  // namespace s::file::wiper::win
