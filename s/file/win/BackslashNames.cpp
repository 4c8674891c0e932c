// s/file/win/BackslashNames.cpp
#include "s/file/win/BackslashNames.h"

#include <windows.h>

#include <cwchar>

#include "s/file/win/PathText.h"
#include "s/file/win/WineHost.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace s::file::win {

namespace {

using s::str::strbuffer::StrBuffer;

constexpr uint32_t kPlainMaskLimit = 250;  // longer masks go through the "\\?\" form
constexpr uint32_t kClimbedLevels = 2;     // see mayBeClimbedTo

bool isListed(const s::str::strarray::StrArray& list, const StrBuffer& text, bool ignoreCase) {
    for (uint32_t i = 0; i < list.count(); ++i) {
        const StrBuffer* entry = list.at(i);
        if (!entry || entry->length() != text.length()) continue;
        if ((ignoreCase ? _wcsicmp : wcscmp)(entry->cString(), text.cString()) == 0) return true;
    }
    return false;
}

// The key of a name found in a folder: the folder's text as given, "|" (no name holds one
// under Wine's reading), the name.
bool makeKey(const wchar_t* folder, uint32_t folderLength, const wchar_t* name, uint32_t length, StrBuffer* out) {
    out->clear();
    return out->append(folder, static_cast<int32_t>(folderLength)) && out->appendChar(L'|') &&
           out->append(name, static_cast<int32_t>(length));
}

// "folder\*", through the long form where the plain one is too long. The long form takes
// "." and ".." as names, so they are resolved in it first, as the wiper reads such a path.
bool makeMask(const wchar_t* folder, uint32_t folderLength, StrBuffer* out) {
    const bool endsInSeparator = folderLength && isPathSeparator(folder[folderLength - 1]);
    if (!out->append(folder, static_cast<int32_t>(folderLength))) return false;
    if (!endsInSeparator && !out->appendChar(L'\\')) return false;
    if (!out->appendChar(L'*')) return false;
    const bool verbatim = hasVerbatimPrefix(out->cString(), out->length());
    if (out->length() < kPlainMaskLimit && !verbatim) return true;
    if (!verbatim) {
        StrBuffer plain;
        if (!plain.setStr(out) || !out->setText(L"\\\\?\\") || !out->appendStr(&plain)) return false;
    }
    const uint32_t resolved = collapseDotComponents(out->chars(), out->length());
    if (!resolved) return false;
    out->setLength(resolved);
    return true;
}

// `text` as Wine reads a plain path: made whole, "." and ".." resolved, dots and spaces that
// end the path trimmed (GetFullPathNameW does all of it, Wine 8.0), then repeated separators
// made one and trailing ones dropped (Wine's look-up skips empty components). False for a
// path read as no item of a drive (a device).
bool readAsWine(const wchar_t* text, StrBuffer* out) {
    const DWORD room = GetFullPathNameW(text, 0, nullptr, nullptr);
    if (!room || !out->reserve(room + 1)) return false;
    const DWORD length = GetFullPathNameW(text, room, out->chars(), nullptr);
    if (!length || length >= room) return false;
    out->setLength(length);
    const uint32_t root = rootLength(out->cString(), length);
    if (!root) return false;
    uint32_t kept = root;
    for (uint32_t i = root; i < length; ++i) {
        const wchar_t c = out->charAt(i) == L'/' ? L'\\' : out->charAt(i);
        if (c == L'\\' && (kept == root || out->charAt(kept - 1) == L'\\')) continue;
        out->chars()[kept++] = c;
    }
    while (kept > root && out->charAt(kept - 1) == L'\\') --kept;
    out->setLength(kept);
    return true;
}

// Whether `inner` is `outer` or lies inside it, ignoring case as Windows reads a path.
bool isWithin(const StrBuffer& inner, const StrBuffer& outer) {
    const uint32_t n = outer.length();
    if (!n || inner.length() < n || _wcsnicmp(inner.cString(), outer.cString(), n) != 0) return false;
    return inner.length() == n || inner.charAt(n) == L'\\' || outer.charAt(n - 1) == L'\\';
}

// A folder that is not there, or is no folder, holds no names: nothing to read.
bool isAbsence(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
           error == ERROR_NO_MORE_FILES;
}

}  // namespace

bool BackslashNames::mayNameAnother(const wchar_t* path, uint32_t length) {
    if (!path || !isUnderWine()) return false;
    const bool verbatim = hasVerbatimPrefix(path, length);
    auto separates = [verbatim](wchar_t c) { return c == L'\\' || (!verbatim && c == L'/'); };
    const uint32_t root = rootLength(path, length);
    if (!root) return false;
    length = lengthWithoutTrailingSeparators(path, length);
    for (uint32_t start = root; start < length;) {
        while (start < length && separates(path[start])) ++start;
        uint32_t end = start;
        while (end < length && !separates(path[end])) ++end;
        uint32_t folderLength = start;
        while (folderLength > root && separates(path[folderLength - 1])) --folderLength;
        // A Linux name runs on across backslashes only: a slash is a separator there too.
        for (uint32_t at = end; at < length && path[at] == L'\\';) {
            uint32_t next = at;
            while (next < length && path[next] == L'\\') ++next;
            uint32_t stop = next;
            while (stop < length && !separates(path[stop])) ++stop;
            if (stop > next && holdsName(path, folderLength, path + start, stop - start)) return true;
            at = stop;
        }
        start = end;
    }
    return mayBeClimbedTo(path, root, length, verbatim) || (!verbatim && mayBeReadFrom(path, length));
}

// The path as Wine reads it may be what a name holding a backslash reads as, or lie inside
// it: such a name is looked for in every folder along the path and one folder below each
// (never below a drive's root, see mayBeClimbedTo), read as Wine reads it.
bool BackslashNames::mayBeReadFrom(const wchar_t* path, uint32_t length) {
    StrBuffer given, full, folder;
    if (!given.append(path, static_cast<int32_t>(length))) return true;
    // A path Wine reads as no item of a drive (a device name, "T:\\x\\COM3") comes from no drop.
    if (!readAsWine(given.cString(), &full)) return false;
    const uint32_t root = rootLength(full.cString(), full.length());
    for (uint32_t end = root; end < full.length(); ++end) {
        if (end > root && full.charAt(end) != L'\\') continue;
        folder.clear();
        if (!folder.append(full.cString(), static_cast<int32_t>(end))) return true;
        if (holdsNameReadInto(folder, full, true)) return true;
        if (end == root) continue;
        StrBuffer key;
        if (!key.appendStr(&folder) || !key.appendChar(L'|')) return true;
        if (!isListed(m_subfoldersRead, key, false) && !readSubfolders(folder.cString(), folder.length())) return true;
        StrBuffer inside;
        for (uint32_t i = 0; i < m_subfolders.count(); ++i) {
            const StrBuffer* entry = m_subfolders.at(i);
            if (!entry || entry->length() <= key.length() ||
                wcsncmp(entry->cString(), key.cString(), key.length()) != 0)
                continue;
            inside.clear();
            if (!inside.appendStr(&folder) || !inside.appendChar(L'\\') ||
                !inside.appendText(entry->cString() + key.length()) || holdsNameReadInto(inside, full, false))
                return true;
        }
    }
    return false;
}

// Whether `folder` holds a name holding a backslash that reads as `path` or as a folder of
// it; with `unreadIsClash`, also where its listing could not be read. A folder beside the path
// that cannot be listed is taken to hold none: no drop comes from a folder that nothing could
// list, and the walk would else refuse every path below one folder closed to the user.
bool BackslashNames::holdsNameReadInto(const StrBuffer& folder, const StrBuffer& path, bool unreadIsClash) {
    if (!isListed(m_folders, folder, false) && !readFolder(folder.cString(), folder.length())) return true;
    if (isListed(m_unread, folder, false)) return unreadIsClash;
    StrBuffer key, joined, read;
    if (!makeKey(folder.cString(), folder.length(), L"", 0, &key)) return true;
    const bool endsInSeparator = folder.length() && folder.charAt(folder.length() - 1) == L'\\';
    for (uint32_t i = 0; i < m_names.count(); ++i) {
        const StrBuffer* entry = m_names.at(i);
        if (!entry || entry->length() <= key.length() || wcsncmp(entry->cString(), key.cString(), key.length()) != 0)
            continue;
        joined.clear();
        if (!joined.appendStr(&folder) || (!endsInSeparator && !joined.appendChar(L'\\')) ||
            !joined.appendText(entry->cString() + key.length()))
            return true;
        if (!readAsWine(joined.cString(), &read)) continue;  // climbs out of the root: no item
        if (isWithin(path, read)) return true;
    }
    return false;
}

void BackslashNames::forget() {
    m_folders.reset();
    m_names.reset();
    m_unread.reset();
    m_subfolders.reset();
    m_subfoldersRead.reset();
}

// Wine resolves "..": a host name "..\docs\thesis.doc" in a folder beside "docs", dropped on a
// window from an X client, arrives as the path of "docs\thesis.doc" itself (Wine 8.0, checked),
// and nothing in the text tells the two apart. Such a name is looked for in the folders one
// level below the item's own folder and below the folder above that, never below a drive's
// root; one that climbs further from deeper down is not (it may lie anywhere on the drive).
bool BackslashNames::mayBeClimbedTo(const wchar_t* path, uint32_t root, uint32_t length, bool verbatim) {
    auto separates = [verbatim](wchar_t c) { return c == L'\\' || (!verbatim && c == L'/'); };
    uint32_t cut = length;
    for (uint32_t level = 0; level < kClimbedLevels && cut > root; ++level) {
        uint32_t start = cut;
        while (start > root && !separates(path[start - 1])) --start;
        uint32_t folderLength = start;
        while (folderLength > root && separates(path[folderLength - 1])) --folderLength;
        // Not below a drive's root: under Wine that may be the host's root, with /proc.
        if (folderLength <= root) break;
        StrBuffer name;
        if (!name.setText(L"..\\") || !name.append(path + start, static_cast<int32_t>(length - start))) return true;
        for (uint32_t i = 0; i < name.length(); ++i)
            if (name.charAt(i) == L'/') name.chars()[i] = L'\\';
        if (holdsClimbingName(path, folderLength, name)) return true;
        cut = folderLength;
    }
    return false;
}

// Whether a folder directly inside `folder` holds `name`.
bool BackslashNames::holdsClimbingName(const wchar_t* folder, uint32_t folderLength, const StrBuffer& name) {
    StrBuffer key, inside;
    if (!key.append(folder, static_cast<int32_t>(folderLength)) || !key.appendChar(L'|')) return true;
    if (!isListed(m_subfoldersRead, key, false) && !readSubfolders(folder, folderLength)) return true;
    for (uint32_t i = 0; i < m_subfolders.count(); ++i) {
        const StrBuffer* entry = m_subfolders.at(i);
        if (!entry || entry->length() <= key.length() || wcsncmp(entry->cString(), key.cString(), key.length()) != 0)
            continue;
        inside.clear();
        const bool endsInSeparator = folderLength && isPathSeparator(folder[folderLength - 1]);
        if (!inside.append(folder, static_cast<int32_t>(folderLength)) || (!endsInSeparator && !inside.appendChar(L'\\')) ||
            !inside.appendText(entry->cString() + key.length()))
            return true;
        if (holdsName(inside.cString(), inside.length(), name.cString(), name.length())) return true;
    }
    return false;
}

// The folders inside `folder` (links aside: their contents lie elsewhere), kept as
// "folder|name"; false only when nothing could be kept (no memory, or a listing that failed
// for another reason than the folder's absence).
bool BackslashNames::readSubfolders(const wchar_t* folder, uint32_t folderLength) {
    StrBuffer mask, key;
    if (!key.append(folder, static_cast<int32_t>(folderLength)) || !key.appendChar(L'|') ||
        !m_subfoldersRead.addString(key.cString()) || !makeMask(folder, folderLength, &mask))
        return false;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(mask.cString(), &entry);
    if (find == INVALID_HANDLE_VALUE) return isAbsence(GetLastError());
    const uint32_t keyLength = key.length();
    bool kept = true;
    do {
        const DWORD attributes = entry.dwFileAttributes;
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (!wcscmp(entry.cFileName, L".") || !wcscmp(entry.cFileName, L"..") || wcschr(entry.cFileName, L'\\'))
            continue;
        key.setLength(keyLength);
        kept = key.appendText(entry.cFileName) && m_subfolders.addString(key.cString());
    } while (kept && FindNextFileW(find, &entry));
    const DWORD error = kept ? GetLastError() : ERROR_OUTOFMEMORY;
    FindClose(find);
    return error == ERROR_NO_MORE_FILES;
}

// Names are compared ignoring case, as Windows reads a path: whichever of two case twins
// the text reaches, it may be read as the other item too.
bool BackslashNames::holdsName(const wchar_t* folder, uint32_t folderLength, const wchar_t* name, uint32_t length) {
    StrBuffer key;
    if (!key.append(folder, static_cast<int32_t>(folderLength))) return true;
    if (!isListed(m_folders, key, false) && !readFolder(folder, folderLength)) return true;
    if (isListed(m_unread, key, false)) return true;
    return !makeKey(folder, folderLength, name, length, &key) || isListed(m_names, key, true);
}

// False only when nothing could be kept of it (no memory).
bool BackslashNames::readFolder(const wchar_t* folder, uint32_t folderLength) {
    StrBuffer mask, key;
    if (!key.append(folder, static_cast<int32_t>(folderLength)) || !m_folders.addString(key.cString()))
        return false;
    if (!makeMask(folder, folderLength, &mask)) return m_unread.addString(key.cString());
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(mask.cString(), &entry);
    if (find == INVALID_HANDLE_VALUE) return isAbsence(GetLastError()) || m_unread.addString(key.cString());
    bool kept = true;
    do {
        const uint32_t length = static_cast<uint32_t>(wcslen(entry.cFileName));
        if (!wcschr(entry.cFileName, L'\\')) continue;
        kept = makeKey(folder, folderLength, entry.cFileName, length, &key) && m_names.addString(key.cString());
    } while (kept && FindNextFileW(find, &entry));
    const DWORD error = kept ? GetLastError() : ERROR_OUTOFMEMORY;
    FindClose(find);
    if (error == ERROR_NO_MORE_FILES) return true;
    key.clear();
    key.append(folder, static_cast<int32_t>(folderLength));
    return m_unread.addString(key.cString());
}

}  // namespace s::file::win
