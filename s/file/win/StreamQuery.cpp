// s/file/win/StreamQuery.cpp
#include "s/file/win/StreamQuery.h"

#include <winternl.h>

#include <cstring>
#include <new>

#include "s/base/Lasting.h"
#include "s/system/win/DllLocater.h"
#include "s/thread/ObjLocker.h"

namespace s::file::win {

namespace {

// The three statuses that wantsMoreRoom treats as a buffer too small; kBufferOverflow is also
// refused after the loop, so a cut-short listing is never walked.
constexpr NTSTATUS kBufferOverflow = static_cast<NTSTATUS>(0x80000005);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
constexpr NTSTATUS kBufferTooSmall = static_cast<NTSTATUS>(0xC0000023);
// The FILE_INFORMATION_CLASS value passed to NtQueryInformationFile to ask for stream records.
constexpr ULONG kFileStreamInformation = 22;
constexpr uint32_t kFirstBufferBytes = 1024;
// Growth stops once the buffer is larger than this: the try made with that size is the last,
// whatever it answers.
constexpr uint32_t kLargestBufferBytes = 10000000;

using QueryInformationFile = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);
using StatusToDosError = ULONG(NTAPI*)(NTSTATUS);
using FsControlFile = NTSTATUS(NTAPI*)(HANDLE, HANDLE, PVOID, PVOID, PIO_STATUS_BLOCK, ULONG, PVOID, ULONG, PVOID, ULONG);

// Each pointer stays null when ntdll or its export is not found; only queryInformationFile decides
// streamQueryAvailable, and statusToDosError is tested before its one use.
struct NtEntryPoints {
    QueryInformationFile queryInformationFile = nullptr;
    StatusToDosError statusToDosError = nullptr;
    FsControlFile fsControlFile = nullptr;
};

template <class F>
F entryPoint(const s::system::win::DllLocater& module, const char* name) {
    // The export is converted through void* to the exact function type F it is called through.
    return reinterpret_cast<F>(reinterpret_cast<void*>(module.function(name)));
}

// ntdll is held by a locater that lives as long as the process (never destroyed).
const NtEntryPoints& entryPoints() {
    // Built on the first call as a function-local static, then shared by every thread.
    static const NtEntryPoints points = [] {
        NtEntryPoints p;
        // Allocated with nothrow and never deleted, so the module stays held; a failed allocation
        // or load leaves every entry point null.
        const s::system::win::DllLocater* ntdll = new (std::nothrow) s::system::win::DllLocater(L"ntdll.dll");
        if (!ntdll || !ntdll->isLoaded()) return p;
        p.queryInformationFile = entryPoint<QueryInformationFile>(*ntdll, "NtQueryInformationFile");
        p.statusToDosError = entryPoint<StatusToDosError>(*ntdll, "RtlNtStatusToDosError");
        p.fsControlFile = entryPoint<FsControlFile>(*ntdll, "NtFsControlFile");
        return p;
    }();
    return points;
}

// The shared record buffer and its lock, made once and never freed.
struct RecordBuffer {
    s::thread::ObjLocker lock;
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

RecordBuffer& recordBuffer() {
    static s::base::Lasting<RecordBuffer> buffer;
    return buffer.get();
}

// The new block is allocated before the old one is freed, so a failed allocation leaves the buffer
// and its size as they were; old bytes are not copied, since every query refills from the start.
bool growTo(RecordBuffer& buffer, uint32_t size) {
    uint8_t* bytes = new (std::nothrow) uint8_t[size];
    if (!bytes) return false;
    delete[] buffer.bytes;
    buffer.bytes = bytes;
    buffer.size = size;
    return true;
}

bool wantsMoreRoom(NTSTATUS status) {
    return status == kBufferOverflow || status == kInfoLengthMismatch || status == kBufferTooSmall;
}

bool systemVolumeFlags(const wchar_t* root, DWORD* flags) {
    // An empty root becomes null, which GetVolumeInformationW takes as the root of the current
    // directory; only the flags are asked for.
    return GetVolumeInformationW(root && *root ? root : nullptr, nullptr, 0, nullptr, nullptr, flags, nullptr, 0) != 0;
}

VolumeFlagsReader activeVolumeFlagsReader = &systemVolumeFlags;

}  // namespace

bool readVolumeFlags(const wchar_t* root, DWORD* flags) { return activeVolumeFlagsReader(root, flags); }

VolumeFlagsReader installVolumeFlagsReader(VolumeFlagsReader reader) {
    VolumeFlagsReader before = activeVolumeFlagsReader;
    // Null is never installed: it brings back the system reader, so readVolumeFlags always has one
    // to call.
    activeVolumeFlagsReader = reader ? reader : &systemVolumeFlags;
    return before;
}

bool enableBackupPrivilege() {
    // Tried once; the outcome, success or failure, is kept and never retried.
    static const bool enabled = [] {
        HANDLE token;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) return false;
        TOKEN_PRIVILEGES privileges;
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // AdjustTokenPrivileges answers success even when it assigns nothing, leaving
        // ERROR_NOT_ALL_ASSIGNED as the last error, so only ERROR_SUCCESS counts as enabled.
        bool done = LookupPrivilegeValueW(nullptr, L"SeBackupPrivilege", &privileges.Privileges[0].Luid) &&
                    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                    GetLastError() == ERROR_SUCCESS;
        CloseHandle(token);
        return done;
    }();
    return enabled;
}

bool streamQueryAvailable() {
    static const bool available = [] {
        bool found = entryPoints().queryInformationFile != nullptr;
        // The privilege's outcome is ignored: availability rests on the entry point alone.
        if (found) enableBackupPrivilege();
        return found;
    }();
    return available;
}

bool queryStreams(HANDLE file, StreamVisitor visitor, void* context) {
    if (!streamQueryAvailable() || file == INVALID_HANDLE_VALUE) return false;
    RecordBuffer& buffer = recordBuffer();
    // Held through the query and the walk, so the visitor runs under the lock and another thread's
    // query waits until it returns.
    s::thread::Lock lock(buffer.lock);
    // The first query in the process makes the 1024-byte buffer; later ones reuse the buffer as
    // far as it has grown.
    if (!buffer.bytes && !growTo(buffer, kFirstBufferBytes)) return false;
    IO_STATUS_BLOCK io;
    NTSTATUS status;
    for (;;) {
        // Before every try, as a buffer just grown is fresh, uninitialised memory.
        std::memset(buffer.bytes, 0, 24);  // the first record's name length among them
        std::memset(&io, 0, sizeof io);
        status = entryPoints().queryInformationFile(file, &io, buffer.bytes, buffer.size, kFileStreamInformation);
        // Ends on any status that does not ask for more room, or once the buffer has passed the
        // largest size.
        if (!wantsMoreRoom(status) || buffer.size > kLargestBufferBytes) break;
        // Grows by half each time: 1024, 1536, 2304, 3456 and so on.
        if (!growTo(buffer, buffer.size + buffer.size / 2)) return false;
    }
    if (!NT_SUCCESS(status) || status == kBufferOverflow) {
        // Where the conversion was not found, the last error is left as it was.
        if (entryPoints().statusToDosError) SetLastError(entryPoints().statusToDosError(status));
        return false;
    }
    // Clamped so the walk never reads past the buffer, whatever length the call reports.
    const uint32_t returned = io.Information < buffer.size ? static_cast<uint32_t>(io.Information) : buffer.size;
    walkStreamRecords(buffer.bytes, returned, visitor, context);
    return true;
}

}  // namespace s::file::win
