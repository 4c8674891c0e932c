// s/file/win/HostMounts.cpp
#include "s/file/win/HostMounts.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "s/file/win/HandleCheck.h"
#include "s/file/win/NtFile.h"
#include "s/file/win/PathWin.h"
#include "s/file/win/WineHost.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace s::file::win {

namespace {

using s::str::strbuffer::StrBuffer;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr wchar_t kTable[] = L"\\\\?\\unix\\proc\\self\\mountinfo";
constexpr uint32_t kFirstRoom = 64 * 1024;
constexpr uint32_t kMostRoom = 16 * 1024 * 1024;  // a table longer than this is read no further

bool isOpen(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

// The whole of a file that tells no size (a /proc file reads as empty by its size). The
// caller frees *out with delete[].
bool readWhole(HANDLE file, char** out, uint32_t* length) {
    uint32_t room = kFirstRoom, used = 0;
    char* data = new (std::nothrow) char[room];
    for (DWORD got = 1; data && got;) {
        if (used == room) {
            if (room >= kMostRoom) break;
            char* bigger = new (std::nothrow) char[room * 2];
            if (bigger) memcpy(bigger, data, used);
            delete[] data;
            data = bigger;
            room *= 2;
            if (!data) break;
        }
        if (!ReadFile(file, data + used, room - used, &got, nullptr)) got = 0;
        used += got;
    }
    *out = data;
    *length = used;
    return data != nullptr;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The last name of a host path ("/a/b" gives "b").
const wchar_t* lastName(const StrBuffer& point) {
    const wchar_t* slash = wcsrchr(point.cString(), L'/');
    return slash ? slash + 1 : point.cString();
}

// "\\?\unix" and the host path with Windows separators: how a Windows program under Wine
// opens a host path.
bool hostForm(const wchar_t* point, uint32_t length, StrBuffer* out) {
    if (!out->setText(L"\\\\?\\unix") || !out->append(point, static_cast<int32_t>(length))) return false;
    for (uint32_t i = 0; i < out->length(); ++i)
        if (out->charAt(i) == L'/') out->chars()[i] = L'\\';
    return true;
}

bool sameItem(const StrBuffer& hostPath, HANDLE handle) {
    HANDLE h = CreateFileW(hostPath.cString(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LONGLONG mine = 0, theirs = 0;
    const bool same = readItemNumber(h, &mine) && readItemNumber(handle, &theirs) && mine == theirs;
    CloseHandle(h);
    return same;
}

}  // namespace

bool HostMounts::load() {
    clear();
    if (!isUnderWine()) return false;
    HANDLE table = CreateFileW(kTable, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (table == INVALID_HANDLE_VALUE) return false;
    char* data = nullptr;
    uint32_t length = 0;
    const bool read = readWhole(table, &data, &length);
    CloseHandle(table);
    if (!read) return false;
    char* point = new (std::nothrow) char[length + 1];
    for (uint32_t start = 0; point && start < length;) {
        uint32_t end = start;
        while (end < length && data[end] != '\n') ++end;
        uint32_t pointLength = 0;
        if (mountPointOf(data + start, end - start, point, length + 1, &pointLength)) addPoint(point, pointLength);
        start = end + 1;
    }
    delete[] point;
    delete[] data;
    return count() > 0;
}

// "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS ...": spaces part the fields, and a space,
// tab, newline or backslash inside one is written "\ooo".
bool HostMounts::mountPointOf(const char* line, uint32_t length, char* out, uint32_t room, uint32_t* outLength) {
    uint32_t at = 0;
    for (int field = 0; field < 4; ++field) {
        while (at < length && line[at] != ' ') ++at;
        while (at < length && line[at] == ' ') ++at;
    }
    if (at >= length) return false;
    uint32_t used = 0;
    for (; at < length && line[at] != ' ' && used < room; ++used) {
        if (line[at] == '\\' && at + 3 < length && isOctal(line[at + 1]) && isOctal(line[at + 2]) &&
            isOctal(line[at + 3])) {
            out[used] = static_cast<char>(((line[at + 1] - '0') << 6) | ((line[at + 2] - '0') << 3) | (line[at + 3] - '0'));
            at += 4;
        } else {
            out[used] = line[at++];
        }
    }
    *outLength = used;
    return used > 0 && out[0] == '/';
}

// The host's root is every drive's outermost folder, never one met inside a drop.
bool HostMounts::addPoint(const char* utf8, uint32_t length) {
    if (length < 2) return false;
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), nullptr, 0);
    StrBuffer point;
    if (units <= 0 || !point.reserve(static_cast<uint32_t>(units) + 1)) return false;
    MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), point.chars(), units);
    point.setLength(static_cast<uint32_t>(units));
    return m_points.addString(point.cString());
}

bool HostMounts::isMountPoint(const PathWin& item, HANDLE folder, HANDLE parent) const {
    if (!count()) return false;
    StrBuffer name;
    item.copyName(&name, false);
    if (!name.length()) return false;
    HANDLE own = isOpen(folder) ? folder : item.openItem(FILE_READ_ATTRIBUTES, kShareAll, FILE_FLAG_BACKUP_SEMANTICS);
    HANDLE above = isOpen(parent) ? parent : openFolderOf(item, FILE_READ_ATTRIBUTES);
    bool mounted = false;
    // Wine finds a name in any case: so does the match of names; the items decide.
    for (uint32_t i = 0; i < count() && !mounted; ++i)
        mounted = _wcsicmp(lastName(*m_points.at(i)), name.cString()) == 0 && sameItems(i, own, above);
    if (own != folder && isOpen(own)) CloseHandle(own);
    if (above != parent && isOpen(above)) CloseHandle(above);
    return mounted;
}

bool HostMounts::sameItems(uint32_t index, HANDLE folder, HANDLE parent) const {
    if (!isOpen(folder) || !isOpen(parent)) return false;
    const StrBuffer& point = *m_points.at(index);
    const uint32_t folderEnd = static_cast<uint32_t>(lastName(point) - point.cString());
    StrBuffer host;
    if (!hostForm(point.cString(), point.length(), &host) || !sameItem(host, folder)) return false;
    // The folder above: "/a" for "/a/b", "/" for "/b".
    return hostForm(point.cString(), folderEnd > 1 ? folderEnd - 1 : 1, &host) && sameItem(host, parent);
}

}  // namespace s::file::win
