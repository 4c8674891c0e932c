// s/file/win/HandleCheck.cpp
#include "s/file/win/HandleCheck.h"

#include <cwchar>

#include "s/file/win/NtFile.h"
#include "s/file/win/PathText.h"
#include "s/file/win/PathWin.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace s::file::win {

namespace {

using s::str::strbuffer::StrBuffer;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kNormalisedDosName = 0;  // FILE_NAME_NORMALIZED | VOLUME_NAME_DOS
constexpr DWORD kFirstFinalPathRoom = 1024;

using CompareOrdinalFunction = int(WINAPI*)(LPCWSTR, int, LPCWSTR, int, BOOL);

template <class F>
F kernelFunction(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

FinalPathFunction& installedFinalPath() {
    static FinalPathFunction function = kernelFunction<FinalPathFunction>("GetFinalPathNameByHandleW");
    return function;
}

// The file system's own comparison where the system offers it (Vista on); XP, which never
// reads a final path, would fold each unit by itself.
bool sameIgnoringCase(const wchar_t* a, const wchar_t* b, uint32_t length) {
    static const CompareOrdinalFunction compare = kernelFunction<CompareOrdinalFunction>("CompareStringOrdinal");
    if (compare) return compare(a, static_cast<int>(length), b, static_cast<int>(length), TRUE) == CSTR_EQUAL;
    for (uint32_t i = 0; i < length; ++i) {
        const auto upper = [](wchar_t c) {
            return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
        };
        if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool startsWith(const wchar_t* text, uint32_t length, const wchar_t* prefix) {
    const uint32_t n = static_cast<uint32_t>(wcslen(prefix));
    return length >= n && sameIgnoringCase(text, prefix, n);
}

// The plain form of a path as the units that matter: the "\\?\" prefix dropped ("\\?\UNC\"
// read as "\\", whose first separator *doubled tells), trailing separators aside.
struct PlainForm {
    const wchar_t* rest;
    uint32_t length;
    bool unc;  // the rest follows "\\"
};

PlainForm plainForm(const wchar_t* path, uint32_t length) {
    length = lengthWithoutTrailingSeparators(path, length);
    if (startsWith(path, length, L"\\\\?\\UNC\\")) return {path + 8, length - 8, true};
    if (startsWith(path, length, L"\\\\?\\")) return {path + 4, length - 4, false};
    if (length >= 2 && path[0] == L'\\' && path[1] == L'\\') return {path + 2, length - 2, true};
    return {path, length, false};
}

// Where the last separator of a plain form is, or its length when it has none.
uint32_t nameStartOf(const PlainForm& form) {
    for (uint32_t i = form.length; i-- > 0;)
        if (isPathSeparator(form.rest[i])) return i + 1;
    return 0;
}

bool sameUnits(const wchar_t* a, const wchar_t* b, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i)
        if (a[i] != b[i] && !(isPathSeparator(a[i]) && isPathSeparator(b[i]))) return false;
    return true;
}

// What the item's folder lists under the item's name as given: whether exactly that name,
// and how many names equal to it ignoring case. Read only where the place differs in the
// case of the name alone, which a plain item never does (names come from the listing, or
// from a shell that lists them so).
void listNameAsGiven(const PathWin& item, bool* exact, uint32_t* twins) {
    *exact = false;
    *twins = 0;
    StrBuffer dir, name;
    item.copyDir(&dir, false);
    item.copyName(&name, false);
    PathWin folder;
    if (!dir.length() || !folder.assignPath(&dir)) return;
    StrBuffer pattern;
    pattern.setText(folder.isRootLike() ? dir.cString() : folder.getApiPath());
    pattern.setLength(lengthWithoutTrailingSeparators(pattern.chars(), pattern.length()));
    pattern.appendText(L"\\*");
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(pattern.cString(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const uint32_t length = static_cast<uint32_t>(wcslen(entry.cFileName));
        if (length != name.length() || !sameIgnoringCase(entry.cFileName, name.chars(), length)) continue;
        ++*twins;
        if (wcscmp(entry.cFileName, name.cString()) == 0) *exact = true;
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

// Whether a final path is the item's own place `own`: exactly, or with the name in another
// case than given where the folder holds no other name that the handle could have reached.
bool isOwnPlace(const PathWin& item, const StrBuffer& final, const StrBuffer& own) {
    switch (matchPlace(final.chars(), final.length(), own.chars(), own.length())) {
    case PlaceMatch::kExact: return true;
    case PlaceMatch::kNameCaseOnly: {
        bool exact = false;
        uint32_t twins = 0;
        listNameAsGiven(item, &exact, &twins);
        return !exact && twins == 1;
    }
    default: return false;
    }
}

// The item's last name as it is stored: a short (8.3) name, which always holds a "~" where it
// differs from its long one, is expanded.
void longNameOf(const PathWin& item, StrBuffer* name) {
    item.copyName(name, false);
    uint32_t tilde = 0;
    if (!name->indexOf(L'~', &tilde)) return;
    const wchar_t* api = item.getApiPath();
    DWORD needed = GetLongPathNameW(api, nullptr, 0);
    StrBuffer expanded;
    if (!needed || !expanded.reserve(needed + 1)) return;
    DWORD got = GetLongPathNameW(api, expanded.chars(), needed + 1);
    if (!got || got > needed) return;
    expanded.setLength(got);
    uint32_t separator = 0;
    if (expanded.lastIndexOf(L'\\', &separator) && separator + 1 < expanded.length())
        name->setText(expanded.cString() + separator + 1);
}

// A folder's place, a separator and a name.
void joinPlace(const wchar_t* folderPlace, const StrBuffer& name, StrBuffer* out) {
    out->setText(folderPlace ? folderPlace : L"");
    out->setLength(lengthWithoutTrailingSeparators(out->chars(), out->length()));
    out->appendChar(L'\\');
    out->appendStr(&name);
}

// The attributes and the count of names of an open handle. Two ntdll queries answer what
// Wine's GetFileInformationByHandle asks its server for in several round trips (Wine 8.0:
// 2.8 ms against 0.1 ms per handle in a folder of 5,000 files, measured); the kernel32
// call stays where ntdll lacks them.
void readHandleFacts(HANDLE handle, HandleFacts* facts) {
    if (handle == INVALID_HANDLE_VALUE || !handle) return;
    NtFileBasics basics;
    DWORD names = 0;
    if (ntFileCallsAvailable()) {
        if (readBasics(handle, &basics) && readLinkCount(handle, &names, nullptr)) {
            facts->informed = true;
            facts->attributes = basics.attributes;
            facts->names = names;
        }
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle, &info)) {
        facts->informed = true;
        facts->attributes = info.dwFileAttributes;
        facts->names = info.nNumberOfLinks;
    }
}

}  // namespace

HandleVerdict judgeHandle(const HandleFacts& facts, bool folder) {
    if (!facts.informed) return HandleVerdict::kUnknown;
    if (facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) return HandleVerdict::kThroughLink;
    if (facts.placeKnown && !facts.atOwnPlace) return HandleVerdict::kThroughLink;
    if (!folder && facts.names > 1) return HandleVerdict::kOtherNames;
    return HandleVerdict::kItself;
}

bool isSamePlace(const wchar_t* a, uint32_t aLength, const wchar_t* b, uint32_t bLength) {
    if (!a || !b) return false;
    const PlainForm x = plainForm(a, aLength), y = plainForm(b, bLength);
    if (x.unc != y.unc || x.length != y.length || x.length == 0) return false;
    for (uint32_t i = 0; i < x.length; ++i)
        if (isPathSeparator(x.rest[i]) != isPathSeparator(y.rest[i])) return false;
    return sameIgnoringCase(x.rest, y.rest, x.length);
}

PlaceMatch matchPlace(const wchar_t* final, uint32_t finalLength, const wchar_t* own, uint32_t ownLength) {
    if (!isSamePlace(final, finalLength, own, ownLength)) return PlaceMatch::kElsewhere;
    const PlainForm x = plainForm(final, finalLength), y = plainForm(own, ownLength);
    if (sameUnits(x.rest, y.rest, x.length)) return PlaceMatch::kExact;
    const uint32_t start = nameStartOf(x);
    return sameUnits(x.rest, y.rest, start) ? PlaceMatch::kNameCaseOnly : PlaceMatch::kElsewhere;
}

FinalPathFunction finalPathFunction() { return installedFinalPath(); }

FinalPathFunction installFinalPathFunction(FinalPathFunction f) {
    FinalPathFunction before = installedFinalPath();
    installedFinalPath() = f;
    return before;
}

bool readFinalPath(HANDLE handle, StrBuffer* out) {
    out->clear();
    FinalPathFunction final = finalPathFunction();
    if (!final || handle == INVALID_HANDLE_VALUE || !handle) return false;
    // Into room for most paths at once, asked again only when that was short: each call
    // costs a look at every folder of the path (Wine 8.0: 27 ms at depth 1,000, measured).
    DWORD room = out->capacity() > kFirstFinalPathRoom ? out->capacity() : kFirstFinalPathRoom;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!out->reserve(room)) return false;
        const DWORD got = final(handle, out->chars(), room, kNormalisedDosName);
        if (!got) return false;
        if (got < room) {
            out->setLength(got);
            return true;
        }
        room = got + 1;  // too short: got is the length with its terminator
    }
    return false;
}

HANDLE openFolderOf(const PathWin& item, DWORD access) {
    StrBuffer dir;
    item.copyDir(&dir, false);
    PathWin folder;
    if (!dir.length() || !folder.assignPath(&dir)) return INVALID_HANDLE_VALUE;
    // A root opens with its separator ("X:" alone is the drive's current folder).
    if (folder.isRootLike()) dir.appendChar(L'\\');
    const wchar_t* api = folder.isRootLike() ? dir.cString() : folder.getApiPath();
    return CreateFileW(api, access | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool readFolderPlace(const PathWin& item, StrBuffer* out) {
    out->clear();
    HANDLE h = openFolderOf(item, FILE_READ_ATTRIBUTES);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool read = readFinalPath(h, out);
    CloseHandle(h);
    return read;
}

void ownPlace(const PathWin& item, const wchar_t* folderPlace, StrBuffer* out) {
    StrBuffer name;
    longNameOf(item, &name);
    joinPlace(folderPlace, name, out);
}

HandleVerdict checkHandle(HANDLE handle, const PathWin& item, const wchar_t* folderPlace, bool folder,
                          StrBuffer* final) {
    HandleFacts facts;
    readHandleFacts(handle, &facts);
    StrBuffer local;
    StrBuffer* path = final ? final : &local;
    const bool finalRead = (folderPlace || final) && readFinalPath(handle, path);
    if (finalRead && folderPlace) {
        // The name as given first: only where that differs can a short name be the cause,
        // and expanding one looks up every folder of the path.
        StrBuffer name, own;
        item.copyName(&name, false);
        joinPlace(folderPlace, name, &own);
        facts.placeKnown = true;
        facts.atOwnPlace = isOwnPlace(item, *path, own);
        if (!facts.atOwnPlace) {
            ownPlace(item, folderPlace, &own);
            facts.atOwnPlace = isOwnPlace(item, *path, own);
        }
    }
    return judgeHandle(facts, folder);
}

}  // namespace s::file::win
