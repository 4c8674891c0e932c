// s/file/win/PathWinList.cpp
//
// Folder listings. One walk serves them all: FindFirstFileW on the API path with "\*",
// entries passed through the listing filter (ListingFilter.h), and with recursion a stack of
// open searches kept on the heap, so a deep tree cannot exhaust the thread's stack. A path
// that is itself a link, junction or mount point is never listed into: FindFirstFileW
// would list its target.
#include "s/file/win/PathWin.h"

#include <winternl.h>

#include <cstddef>
#include <cwchar>
#include <new>

#include "s/col/_array/ArrayP.h"
#include "s/file/IPathArray.h"
#include "s/file/win/ExplorerSettings.h"
#include "s/file/win/NtFile.h"
#include "s/file/win/PathArray.h"
#include "s/str/strarray/StrArray.h"
#include "s/thread/Pool.h"

namespace s::file::win {

namespace {

using s::col::_array::ArrayP;
using s::str::strarray::StrArray;
using s::str::strbuffer::StrBuffer;

// One open search of the walk.
struct Frame {
    HANDLE find = INVALID_HANDLE_VALUE;
    PathWin* folder = nullptr;  // pooled; null for the walk's own folder
    // The search's current result: FindFirstFileW fills it when the frame opens, and each
    // FindNextFileW overwrites it.
    WIN32_FIND_DATAW entry;
    bool pending = false;  // entry holds the first result, not yet handed out
};

// Builds "<api path>\<pattern>" and starts a search on it. With "*" every entry of the folder
// matches. On failure it returns INVALID_HANDLE_VALUE and leaves FindFirstFileW's error for
// GetLastError.
HANDLE findFirst(const PathWin& folder, const wchar_t* pattern, WIN32_FIND_DATAW* entry) {
    StrBuffer search;
    search.setText(folder.getApiPath());
    search.appendChar(L'\\');
    search.appendText(pattern);
    return FindFirstFileW(search.cString(), entry);
}

// Returns null only when the frame cannot be allocated. A frame whose search failed is still
// returned, with no pending entry, so walk can read GetLastError right after. `owned` passes to
// the frame, and closeFrame releases it.
Frame* openFrame(const PathWin& folder, PathWin* owned) {
    Frame* frame = new (std::nothrow) Frame();
    if (!frame) return nullptr;
    frame->folder = owned;
    frame->find = findFirst(folder, L"*", &frame->entry);
    frame->pending = frame->find != INVALID_HANDLE_VALUE;
    return frame;
}

// Closes the search, returns the owned folder path to its pool and frees the frame; the pointer is
// dead afterwards.
void closeFrame(Frame* frame) {
    if (frame->find != INVALID_HANDLE_VALUE) FindClose(frame->find);
    if (frame->folder) frame->folder->releaseToPool();
    delete frame;
}

// The first call hands out the result FindFirstFileW already stored; later calls advance. False
// means the end or an error, told apart by GetLastError (ERROR_NO_MORE_FILES at a normal end).
bool nextEntry(Frame* frame) {
    if (frame->pending) {
        frame->pending = false;
        return true;
    }
    return frame->find != INVALID_HANDLE_VALUE && FindNextFileW(frame->find, &frame->entry);
}

// With `all`, a default Visibility. Otherwise it is built from Explorer's hidden and super-hidden
// settings and from whether the folder's volume root equals windowsDriveRootText(), compared
// without case.
Visibility visibilityFor(PathWin& folder, bool all) {
    if (all) return Visibility();
    const bool onWindowsVolume = _wcsicmp(folder.getVolumeRoot(), windowsDriveRootText()) == 0;
    return visibilityFromSettings(explorerHiddenSetting(), explorerShowSuperHiddenSetting(), onWindowsVolume);
}

// A host name holding a backslash (Wine lists it whole, Wine 8.0, checked) makes a path that
// reads as another item's: the child is listed, but no operation may go through that path.
PathWin* entryPath(const PathWin& folder, const WIN32_FIND_DATAW& entry) {
    PathWin* path = pathFromFolderAndName(folder.getFullPath(), entry.cFileName);
    if (path) path->inheritVolume(folder);
    if (path && wcspbrk(entry.cFileName, L"\\/")) path->markUnreachable();
    return path;
}

struct PathListing {
    ArrayP* array;
    // Starts true; cleared by any entry that could not be made into a path or added.
    bool whole;  // every entry read made it into the array
};

// Always returns true, so one failed entry never ends the walk. A path that was made but not added
// goes back to the pool, and the listing is marked incomplete.
bool addPath(const PathWin& folder, const WIN32_FIND_DATAW& entry, void* context) {
    PathListing* listing = static_cast<PathListing*>(context);
    PathWin* path = entryPath(folder, entry);
    if (path && listing->array->add(path)) return true;
    if (path) path->releaseToPool();
    listing->whole = false;
    return true;
}

// An entry whose path cannot be made is dropped silently; this listing keeps no completeness mark.
bool pushPath(const PathWin& folder, const WIN32_FIND_DATAW& entry, void* context) {
    PathWin* path = entryPath(folder, entry);
    if (path) static_cast<s::file::IPathArray*>(context)->push(path);
    return true;
}

struct NameListing {
    StrArray* names;
    bool fullPaths;
};

bool addName(const PathWin& folder, const WIN32_FIND_DATAW& entry, void* context) {
    NameListing* listing = static_cast<NameListing*>(context);
    // fullPaths chooses the folder's full path joined to the name over the bare name.
    StrBuffer* name = listing->fullPaths ? s::str::strbuffer::newStrBufferPath(folder.getFullPath(), entry.cFileName)
                                         : s::str::strbuffer::newStrBuffer(entry.cFileName);
    listing->names->addBuffer(name);
    return true;
}

// Returning false ends the walk at the first entry visited, after the flag has been set.
bool stopAtFirst(const PathWin&, const WIN32_FIND_DATAW&, void* context) {
    *static_cast<bool*>(context) = true;
    return false;
}

}  // namespace

bool PathWin::walk(EntryKind kind, bool recurse, bool all, EntryVisitor visitor, void* context) {
    // A folder that is a reparse point, or a path that was not parsed, is refused outright.
    if (!m_parsed || isReparsePoint()) return false;
    const Visibility visibility = visibilityFor(*this, all);
    ArrayP frames;
    Frame* root = openFrame(*this, nullptr);
    if (!root) return false;
    // A root search failing with ERROR_FILE_NOT_FOUND counts as an empty folder read whole. Any
    // other failure makes the walk report an unreadable folder.
    bool readable = root->find != INVALID_HANDLE_VALUE || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!frames.add(root)) {
        closeFrame(root);
        return false;
    }
    bool going = true;
    // The last frame is the top of the stack, so the walk is depth-first. With root holding folder
    // A and file b, A's frame is pushed when A is seen, and all of A is read before b.
    while (going && frames.count()) {
        Frame* frame = static_cast<Frame*>(frames.last());
        if (!nextEntry(frame)) {
            // A search of this folder that ends on an error has not seen all of it.
            if (frame == root && frame->find != INVALID_HANDLE_VALUE && GetLastError() != ERROR_NO_MORE_FILES)
                readable = false;
            closeFrame(frame);
            frames.dropLast(1);
            continue;
        }
        const WIN32_FIND_DATAW& entry = frame->entry;
        // Entries the filter rejects are neither visited nor descended into.
        if (!isListedAs(entry.dwFileAttributes, entry.cFileName, all, visibility, kind)) continue;
        const PathWin& folder = frame->folder ? *frame->folder : *this;
        // The visitor sees only entries of the asked kind. A listed folder is still descended into
        // when the kind is Files.
        if (matchesKind(entry.dwFileAttributes, kind)) going = visitor(folder, entry, context);
        if (going && recurse && matchesKind(entry.dwFileAttributes, EntryKind::Folders)) {
            PathWin* sub = entryPath(folder, entry);
            // The subfolder's frame owns `sub`. If the frame cannot be pushed, closeFrame releases
            // it. If the frame could not be allocated, `sub` is released on the next line.
            Frame* next = sub ? openFrame(*sub, sub) : nullptr;
            if (next && !frames.add(next)) closeFrame(next);
            if (sub && !next) sub->releaseToPool();
        }
    }
    // Frames still open here were left when a visitor stopped the walk.
    for (uint32_t i = 0; i < frames.count(); ++i) closeFrame(static_cast<Frame*>(frames.get(i)));
    // Only the root's errors count; a subfolder that fails to open or read is skipped without
    // changing the result.
    return readable;
}

bool PathWin::hasChildren(bool all) {
    bool found = false;
    // The walk's result is ignored, so an unreadable folder reads as having no children.
    walk(EntryKind::Children, false, all, &stopAtFirst, &found);
    return found;
}

namespace {

StrArray* listNames(PathWin& folder, EntryKind kind, bool fullPaths, bool all) {
    // The name array comes from the thread pool; if none is obtained, null is returned and nothing
    // is walked.
    NameListing listing{s::thread::Pool<StrArray>::obtain(), fullPaths};
    if (listing.names) folder.walk(kind, false, all, &addName, &listing);
    return listing.names;
}

ArrayP* listPaths(PathWin& folder, EntryKind kind, bool recurse, ArrayP* given, bool all, bool* whole = nullptr) {
    PathListing listing{pathListArray(given), true};
    // The array is returned even when the walk fails, holding whatever was added before it
    // stopped.
    const bool read = listing.array && folder.walk(kind, recurse, all, &addPath, &listing);
    // whole is true only when the root was read to its end and every entry reached the array.
    if (whole) *whole = read && listing.whole;
    return listing.array;
}

s::file::IPathArray* pushPaths(PathWin& folder, EntryKind kind, bool recurse, s::file::IPathArray* given,
                               bool all) {
    // A new array is made only when none is given; a given one is appended to.
    s::file::IPathArray* array = given ? given : newPathArray();
    if (array) folder.walk(kind, recurse, all, &pushPath, array);
    return array;
}

}  // namespace

ArrayP* pathListArray(ArrayP* given) {
    ArrayP* array = given ? given : s::thread::Pool<ArrayP>::obtain();
    // An array without an element destructor is given the PathWin pool's, so the paths it holds go
    // back to that pool. A destructor already set is kept.
    if (array && !array->elementDestructor()) array->setElementDestructor(&s::thread::Pool<PathWin>::pooler());
    return array;
}

StrArray* PathWin::listChildNames(bool fullPaths, bool all) { return listNames(*this, EntryKind::Children, fullPaths, all); }
StrArray* PathWin::listFolderNames(bool fullPaths, bool all) { return listNames(*this, EntryKind::Folders, fullPaths, all); }
StrArray* PathWin::listFileNames(bool fullPaths, bool all) { return listNames(*this, EntryKind::Files, fullPaths, all); }

ArrayP* PathWin::listChildren(bool recurse, ArrayP* array, bool all) {
    return listPaths(*this, EntryKind::Children, recurse, array, all);
}
// Used by the walks that go down a whole tree: the volume is asked once, at the top. Its
// stream flag is asked before the children inherit it: a child whose stream query fails
// would ask the volume again.
ArrayP* PathWin::listEveryChild(bool* whole, bool withLinks) {
    detectFileSystem();
    clusterUnit();
    if (isNtfs()) volumeKeepsNoStreams();
    // Only the top folder is listed (no recursion), and `all` is true, so Explorer's hidden
    // settings never drop an entry.
    return listPaths(*this, withLinks ? EntryKind::ChildrenAndLinks : EntryKind::Children, false, nullptr, true, whole);
}
namespace {

// Size of the buffer one batch is read into; each record's name must end inside it.
constexpr uint32_t kListingBatchBytes = 65536;

// One record of a batch as the listing takes it: its attributes and its name, ended.
bool addRecord(const PathWin& folder, const FILE_DIRECTORY_INFORMATION& record, EntryKind kind, PathListing* listing) {
    WIN32_FIND_DATAW entry;
    // FileNameLength counts bytes: a 10-byte name is 5 wide characters. The name is not
    // terminated, so it is copied and ended below.
    const uint32_t units = record.FileNameLength / sizeof(wchar_t);
    // cFileName holds MAX_PATH characters, terminator included, so a name of MAX_PATH units or
    // more would not fit.
    if (units >= MAX_PATH) {
        listing->whole = false;  // no name of a folder entry is this long
        return true;
    }
    entry.dwFileAttributes = record.FileAttributes;
    for (uint32_t i = 0; i < units; ++i) entry.cFileName[i] = record.FileName[i];
    entry.cFileName[units] = 0;
    // Filtered as listEveryChild filters: `all` and a default Visibility.
    if (isListedAs(entry.dwFileAttributes, entry.cFileName, true, Visibility(), kind)) addPath(folder, entry, listing);
    return true;
}

}  // namespace

ArrayP* PathWin::listEveryChildThrough(HANDLE folder, bool* whole, bool withLinks) {
    const EntryKind kind = withLinks ? EntryKind::ChildrenAndLinks : EntryKind::Children;
    detectFileSystem();
    clusterUnit();
    if (isNtfs()) volumeKeepsNoStreams();
    PathListing listing{pathListArray(nullptr), true};
    // If the array or the buffer cannot be had, nothing is read, and *whole comes out false.
    uint8_t* batch = listing.array ? new (std::nothrow) uint8_t[kListingBatchBytes] : nullptr;
    bool read = batch != nullptr;
    for (bool restart = true; read;) {
        // `restart` is true only for the first batch. A negative result is an error and ends the
        // listing as incomplete; zero is the normal end.
        const int32_t got = listFolderBatch(folder, batch, kListingBatchBytes, restart);
        if (got < 0) read = false;
        if (got <= 0) break;
        restart = false;
        for (uint32_t at = 0;;) {
            const auto* record = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(batch + at);
            // A record whose name would run past the buffer stops this batch and any further
            // reading, and marks the listing incomplete.
            if (at + offsetof(FILE_DIRECTORY_INFORMATION, FileName) + record->FileNameLength > kListingBatchBytes) {
                read = false;
                break;
            }
            addRecord(*this, *record, kind, &listing);
            // A zero NextEntryOffset marks the last record of the batch.
            if (!record->NextEntryOffset) break;
            at += record->NextEntryOffset;
        }
    }
    delete[] batch;
    if (whole) *whole = read && listing.whole;
    return listing.array;
}

ArrayP* PathWin::listFolders(bool recurse, ArrayP* array, bool all) {
    return listPaths(*this, EntryKind::Folders, recurse, array, all);
}
ArrayP* PathWin::listFiles(bool recurse, ArrayP* array, bool all) {
    return listPaths(*this, EntryKind::Files, recurse, array, all);
}

// The same walks as the ArrayP listings, but each path is pushed into an IPathArray.
IPathArray* PathWin::listChildrenMatching(bool recurse, IPathArray* array, bool all) {
    return pushPaths(*this, EntryKind::Children, recurse, array, all);
}
IPathArray* PathWin::listFoldersMatching(bool recurse, IPathArray* array, bool all) {
    return pushPaths(*this, EntryKind::Folders, recurse, array, all);
}
IPathArray* PathWin::listFilesMatching(bool recurse, IPathArray* array, bool all) {
    return pushPaths(*this, EntryKind::Files, recurse, array, all);
}

// Wildcard search

namespace {

// Carries one pattern search through the walk's context pointer to searchInFolder.
struct PatternSearch {
    const wchar_t* pattern;
    EntryKind kind;
    bool all;
    Visibility visibility;
    ArrayP* found;
};

// Searches one folder, without recursion, for entries matching the pattern. A failed search is
// treated as no matches, and entries that could not be added are not reported.
void searchIn(const PathWin& folder, const PatternSearch& search) {
    if (folder.isReparsePoint()) return;
    WIN32_FIND_DATAW entry;
    HANDLE find = findFirst(folder, search.pattern, &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    PathListing listing{search.found, true};
    do {
        if (isListable(entry.dwFileAttributes, entry.cFileName, search.all, search.visibility) &&
            matchesKind(entry.dwFileAttributes, search.kind))
            addPath(folder, entry, &listing);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

// Each folder the walk visits is searched with the same pattern, and its path goes back to the
// pool afterwards.
bool searchInFolder(const PathWin& folder, const WIN32_FIND_DATAW& entry, void* context) {
    PathWin* sub = entryPath(folder, entry);
    if (sub) {
        searchIn(*sub, *static_cast<const PatternSearch*>(context));
        sub->releaseToPool();
    }
    return true;
}

}  // namespace

ArrayP* PathWin::listChildrenInto(ArrayP* array, bool recurse, bool all) {
    // Without withFolders only files are matched.
    return listChildrenInto(array, recurse, all, false);
}

ArrayP* PathWin::listChildrenInto(ArrayP* array, bool recurse, bool all, bool withFolders) {
    ArrayP* found = pathListArray(array);
    if (!found || !m_parsed) return found;
    StrBuffer pattern, folderText;
    // The path's name part becomes the pattern and its directory part the folder searched. With no
    // directory part, "." is searched.
    copyName(&pattern, false);
    copyDir(&folderText, false);
    PathWin folder;
    if (!folder.assignText(folderText.length() ? folderText.cString() : L".")) return found;
    PatternSearch search{pattern.cString(), withFolders ? EntryKind::Children : EntryKind::Files, all,
                         visibilityFor(folder, all), found};
    searchIn(folder, search);
    // The top folder was searched just above; the walk then reaches every folder below it.
    if (recurse) folder.walk(EntryKind::Folders, true, all, &searchInFolder, &search);
    return found;
}

}  // namespace s::file::win
