// s/file/win/PathWinChange.cpp
//
// Changing an item in place: writable and hidden bits, time stamps, creating folders and
// empty files, removing (now or at reboot) and the exclusive-access test. Each of these
// reads the item's attributes fresh before it acts, so that a link put in the item's place
// after it was listed is still never followed.
#include "s/file/win/PathWin.h"

#include <shlobj.h>

#include <new>

#include "s/col/_array/ArrayP.h"
#include "s/file/win/FolderWalk.h"
#include "s/file/win/IFolderVisitor.h"
#include "s/file/win/NtFile.h"
#include "s/file/win/ShellFileOperation.h"
#include "s/time/Time.h"

namespace s::file::win {

namespace {

using s::col::_array::ArrayP;

// Splits the 64-bit count from secondsToFileTime into FILETIME's low and high 32-bit halves.
// setTimes converts negative inputs too but never passes those results on.
FILETIME fileTimeOf(int64_t unixSeconds) {
    uint64_t units = s::time::secondsToFileTime(unixSeconds);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(units);
    time.dwHighDateTime = static_cast<DWORD>(units >> 32);
    return time;
}

// Both "file not found" and "path not found" count as already gone, so removing an absent item, or
// an absent child during a walk, counts as success.
bool isGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Null while the system's own DeleteFileW is the one: its address cannot tell, since a
// static initialiser takes the import library's stub and code the import table's entry
// (mingw-w64 i686, checked: the two compare unequal).
DeleteFunction g_delete = nullptr;

// Every delete by name in this file goes through here. While a function is installed it replaces
// DeleteFileW, and removeOnClose then deletes files by name instead of marking their handle.
BOOL deleteByName(const wchar_t* path) { return g_delete ? g_delete(path) : DeleteFileW(path); }

// Runs change(child) on every child (all of them, one level) and answers whether all succeeded;
// a folder that could not be listed to its end fails.
template <class Change>
bool forEachChild(PathWin& folder, Change change) {
    // Starts false: listEveryChild sets it only when the listing reached its end, and each child's
    // result is then ANDed in.
    bool all = false;
    ArrayP* children = folder.listEveryChild(&all);
    if (!children) return false;
    // change comes before && so that every child is still tried after one has failed.
    for (uint32_t i = 0; i < children->count(); ++i) all = change(*children->item<PathWin>(i)) && all;
    children->releaseToPool();
    return all;
}

}  // namespace

// The INVALID check matters because INVALID_FILE_ATTRIBUTES has every bit set and would otherwise
// look encrypted, compressed and sparse. checkExclusiveAccess uses this to skip its raw open for
// such files.
bool isRewrittenElsewhere(DWORD attributes) {
    constexpr DWORD kRewrittenElsewhere = FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SPARSE_FILE;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kRewrittenElsewhere);
}

// NORMAL is only kept when nothing else survives the mask. For example, a masked READONLY|NORMAL
// becomes READONLY, and a masked 0 becomes NORMAL.
DWORD settableAttributes(DWORD attributes) {
    DWORD value = attributes & kSettableAttributes;
    if (value & ~FILE_ATTRIBUTE_NORMAL) value &= ~FILE_ATTRIBUTE_NORMAL;
    return value ? value : FILE_ATTRIBUTE_NORMAL;
}

// Writable and hidden

bool PathWin::setWritable(bool on) {
    // Read fresh rather than from the cache, so the change applies to what is there now.
    DWORD attributes = readLiveAttributes();
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    DWORD value = settableAttributes(attributes);
    value = on ? value & ~FILE_ATTRIBUTE_READONLY : value | FILE_ATTRIBUTE_READONLY;
    // Normalised again because clearing READONLY can leave nothing. For example, READONLY with
    // on=true gives 0, which becomes NORMAL.
    return setAttributes(settableAttributes(value));
}

bool PathWin::setWritableLike() { return setWritable(isWritable()); }

bool PathWin::makeWritable() { return setWritable(true); }

bool PathWin::makeHidden() { return addAttributes(FILE_ATTRIBUTE_HIDDEN); }

// Time stamps

bool PathWin::setTimes(int64_t creation, int64_t write, int64_t access, bool applyNormal, bool applyReadOnly,
                       bool applyHidden, bool applySystem, bool recurse) {
    if (refusesChange()) return false;
    const DWORD attributes = readLiveAttributes();
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // The first bit found, in the order system, hidden, read-only, decides which flag applies. A
    // hidden read-only file, for example, follows applyHidden.
    const bool apply = (attributes & FILE_ATTRIBUTE_SYSTEM)     ? applySystem
                       : (attributes & FILE_ATTRIBUTE_HIDDEN)   ? applyHidden
                       : (attributes & FILE_ATTRIBUTE_READONLY) ? applyReadOnly
                                                                : applyNormal;
    // A skipped item counts as done, and a skipped folder's children are not visited either.
    if (!apply) return true;
    bool ok = true;
    // Children are stamped before the folder itself, and their results are ANDed into ok.
    if (recurse && !m_stream && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ok = forEachChild(*this, [&](PathWin& child) {
            return child.setTimes(creation, write, access, applyNormal, applyReadOnly, applyHidden, applySystem, true);
        });
    }
    const wchar_t* api = getApiPath();
    // The attributes are cleared so that a read-only item can be opened for writing. They are put
    // back at the end whatever happened, with any unsettable bits dropped.
    SetFileAttributesW(api, FILE_ATTRIBUTE_NORMAL);
    // Backup semantics is what lets this open a folder as well as a file.
    HANDLE h = openItem(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_FLAG_BACKUP_SEMANTICS);
    if (h == INVALID_HANDLE_VALUE) {
        ok = false;
    } else {
        FILETIME c = fileTimeOf(creation), w = fileTimeOf(write), a = fileTimeOf(access);
        // SetFileTime takes creation, access, write in that order. A negative time passes null,
        // which leaves that stamp as it was.
        ok = SetFileTime(h, creation < 0 ? nullptr : &c, access < 0 ? nullptr : &a, write < 0 ? nullptr : &w) && ok;
        CloseHandle(h);
    }
    SetFileAttributesW(api, settableAttributes(attributes));
    // Both caches are marked stale after the change.
    m_statLoaded = false;
    m_attributesLoaded = false;
    return ok;
}

// Creating

bool PathWin::createFolder(bool notify) {
    if (!m_parsed || isRootLike()) return false;
    // Tries directly first. Only if that fails does it create the missing ancestors and try once
    // more.
    bool made = CreateDirectoryW(getApiPath(), nullptr) || (ensureParentFolder() && CreateDirectoryW(getApiPath(), nullptr));
    if (made && notify) notifyShell(SHCNE_MKDIR, getFullPath());
    return made;
}

bool PathWin::createEmptyFile(bool notify) {
    if (!m_parsed || isRootLike()) return false;
    auto create = [this] {
        // CREATE_NEW fails on an existing item, so an existing file is never truncated and the
        // call then returns false.
        HANDLE h = CreateFileW(getApiPath(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        CloseHandle(h);
        return true;
    };
    bool made = create() || (ensureParentFolder() && create());
    if (made && notify) notifyShell(SHCNE_CREATE, getFullPath());
    return made;
}

bool PathWin::ensureParentFolder() {
    // With no parent there is nothing to create. The parent object is released to the pool before
    // returning.
    IPath* parent = parentPathOrNull();
    if (!parent) return true;
    PathWin* folder = static_cast<PathWin*>(parent);
    bool there = folder->exists();
    // Recurses first, so ancestors are created from the topmost missing one downwards. A missing
    // root-like parent cannot be created and fails. ERROR_ALREADY_EXISTS counts as success.
    if (!there && !folder->isRootLike() && folder->ensureParentFolder())
        there = CreateDirectoryW(folder->getApiPath(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    folder->releaseToPool();
    return there;
}

// Removing

bool PathWin::remove(bool notify, bool atReboot) { return removeChecked(notify, atReboot, true); }

// Without contents, a folder is removed only if it is already empty.
bool PathWin::removeItemOnly(bool notify) { return removeChecked(notify, false, false); }

bool PathWin::removeChecked(bool notify, bool atReboot, bool withContents) {
    if (!m_parsed || isRootLike()) return false;
    const DWORD attributes = readLiveAttributes();
    // An item already gone counts as removed, and any other failure to read it counts as not
    // removed.
    if (attributes == INVALID_FILE_ATTRIBUTES) return isGone(GetLastError());
    // Through a link Wine removes its target (RemoveDirectoryW empties nothing but takes an
    // empty target folder away; Wine 8.0, checked): a link is never removed through its path.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    // A stream is always removed as a file, even when its carrier is a folder.
    if (m_stream || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return removeFile(notify, atReboot);
    return removeFolder(notify, atReboot, withContents);
}

// Returns the previous function so that the caller can put it back. Passing null returns to
// DeleteFileW.
DeleteFunction installDeleteFunction(DeleteFunction remove) {
    DeleteFunction before = g_delete;
    g_delete = remove;
    return before;
}

bool PathWin::removeFile(bool notify, bool atReboot) {
    const wchar_t* api = getApiPath();
    bool done = deleteByName(api) != 0;
    if (!done) {
        DWORD error = GetLastError();
        if (isGone(error)) return true;
        // Access denied is retried once after clearing read-only.
        if (error == ERROR_ACCESS_DENIED && makeWritable()) done = deleteByName(api) != 0;
    }
    if (done) {
        if (notify) notifyShell(SHCNE_DELETE, getFullPath());
        return true;
    }
    // Scheduling happens only when both tries have failed, and the result is still false.
    if (atReboot) scheduleRemovalAtReboot();
    return false;
}

bool PathWin::removeOnClose(HANDLE item) {
    if (!m_parsed || isRootLike()) return false;
    const bool folder = !m_stream && isKnownFolder();
    // With a delete function installed, a file is removed by name at once, not through the handle.
    if (!folder && g_delete) return removeFile(false, false);
    if (deleteOnClose(item)) return true;
    // Only a file denied access gets a second try.
    if (folder || GetLastError() != ERROR_ACCESS_DENIED) return false;
    loadAttributesThrough(item);
    // The attributes are read through the handle, and unknown ones are treated as NORMAL. The
    // outer settableAttributes turns an empty result back into NORMAL after READONLY is cleared.
    const DWORD attributes = m_attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : m_attributes;
    return setAttributesThrough(item, settableAttributes(settableAttributes(attributes) & ~FILE_ATTRIBUTE_READONLY)) &&
           deleteOnClose(item);
}

namespace {

// Removal of a folder's contents, deepest first. A folder is tried empty before it is listed,
// so a tree costs one listing per folder that still holds something.
class RemovingVisitor final : public IFolderVisitor {
public:
    explicit RemovingVisitor(bool atReboot) : m_atReboot(atReboot) {}
    bool topRemoved = false;

    // Each child updates its parent's emptied. A link keeps its parent from being emptied and is
    // left alone. A folder that RemoveDirectoryW takes at once needs no state. A folder that still
    // holds something gets a new Folder, so its children are visited.
    void* enter(PathWin& item, void* parent, uint32_t, uint32_t) override {
        if (!parent) return &m_top;  // the caller found the top to be a folder that holds something
        Folder* folder = static_cast<Folder*>(parent);
        const DWORD attributes = item.readLiveAttributes();
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            folder->emptied = isGone(GetLastError()) && folder->emptied;
        } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            folder->emptied = false;
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            folder->emptied = item.removeFile(false, m_atReboot) && folder->emptied;
        } else if (!RemoveDirectoryW(item.getApiPath())) {
            Folder* inner = new (std::nothrow) Folder();
            // If allocation fails, the parent is marked as not emptied and a null state is
            // returned.
            if (!inner) folder->emptied = false;
            return inner;
        }
        return nullptr;
    }
    void* listingHandle(void*) override { return nullptr; }
    bool goOn(void*) override { return true; }
    void leave(PathWin& item, void* state, void* parent, bool whole) override {
        Folder* folder = static_cast<Folder*>(state);
        // A folder is removed only if every child went and its listing was whole.
        bool removed = folder && folder->emptied && whole && RemoveDirectoryW(item.getApiPath());
        if (!removed && m_atReboot) item.scheduleRemovalAtReboot();
        // m_top is a member, so it is never deleted. The result goes to the parent's emptied, or
        // to topRemoved for the top.
        if (folder != &m_top) delete folder;
        if (!parent)
            topRemoved = removed;
        else
            static_cast<Folder*>(parent)->emptied = removed && static_cast<Folder*>(parent)->emptied;
    }

private:
    struct Folder {
        bool emptied = true;  // every child so far is gone
    };
    // State for the top folder, returned by enter when there is no parent.
    Folder m_top;
    bool m_atReboot;
};

// Scheduling for reboot, children before their folder.
class SchedulingVisitor final : public IFolderVisitor {
public:
    bool all = true;

    void* enter(PathWin& item, void* parent, uint32_t, uint32_t) override {
        const DWORD attributes = item.readLiveAttributes();
        // A missing item, or a link below the top, is not scheduled and makes the result false.
        if (attributes == INVALID_FILE_ATTRIBUTES || (parent && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
            all = false;
            return nullptr;
        }
        // Returning a non-null state makes the walk list the folder. Its own entry is then made in
        // leave, after its children's.
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return this;
        all = item.scheduleRemovalAtReboot() && all;
        return nullptr;
    }
    void* listingHandle(void*) override { return nullptr; }
    bool goOn(void*) override { return true; }
    void leave(PathWin& item, void*, void*, bool) override { all = item.scheduleRemovalAtReboot() && all; }
};

}  // namespace

// A folder that keeps a child (a link is never listed, so never removed) stays.
bool PathWin::removeFolder(bool notify, bool atReboot, bool withContents) {
    // Tries an empty folder first, which spares a walk. With contents, the visitor does any reboot
    // scheduling, and the steps below are not reached.
    bool done = RemoveDirectoryW(getApiPath()) != 0;
    if (!done && withContents) {
        RemovingVisitor removing(atReboot);
        walkFolders(*this, removing);
        if (removing.topRemoved && notify) notifyShell(SHCNE_RMDIR, getFullPath());
        return removing.topRemoved;
    }
    if (done) {
        if (notify) notifyShell(SHCNE_RMDIR, getFullPath());
        return true;
    }
    if (atReboot) scheduleRemovalAtReboot();
    return false;
}

// A null target with DELAY_UNTIL_REBOOT registers the item for deletion at the next restart.
bool PathWin::scheduleRemovalAtReboot() { return MoveFileExW(getApiPath(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0; }

bool PathWin::removeAtReboot() {
    if (refusesChange()) return false;
    const DWORD attributes = readLiveAttributes();
    // Unlike removeChecked, an absent item here counts as a failure.
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (m_stream || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return scheduleRemovalAtReboot();
    SchedulingVisitor scheduling;
    walkFolders(*this, scheduling);
    return scheduling.all;
}

// The exclusive-access test: what the wiper will need, tried without writing anything.

bool PathWin::checkExclusiveAccess(bool, bool restoreAttributes, void* buffer, uint32_t bufferSize) {
    // The first argument is unused. buffer and bufferSize are only passed on to children and
    // streams.
    if (!m_parsed || isRootLike()) return false;
    const DWORD kept = readLiveAttributes();
    if (kept == INVALID_FILE_ATTRIBUTES || (kept & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    const bool folder = !m_stream && (kept & FILE_ATTRIBUTE_DIRECTORY);
    // A file that cannot hold data passes without being changed.
    if (!folder && !mayHoldData()) return true;
    // Resets the item to NORMAL, then adds not-content-indexed, plus the directory bit for a
    // folder.
    bool ok = setAttributes(FILE_ATTRIBUTE_NORMAL) &&
              addAttributes(FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | (kept & FILE_ATTRIBUTE_DIRECTORY));
    if (folder) {
        ok = forEachChild(*this, [&](PathWin& child) {
                 return child.checkExclusiveAccess(false, restoreAttributes, buffer, bufferSize);
             }) && ok;
    }
    if (!m_stream && isNtfs()) {
        ArrayP* streams = listStreams(nullptr);
        for (uint32_t i = 0; streams && i < streams->count(); ++i)
            ok = streams->item<PathWin>(i)->checkExclusiveAccess(false, restoreAttributes, buffer, bufferSize) && ok;
        if (streams) streams->releaseToPool();
    }
    if (!folder && !isRewrittenElsewhere(kept)) {
        // Share mode 0 fails while any other handle to the file is open, so this open tests for
        // exclusive access.
        HANDLE h = openItem(GENERIC_READ | GENERIC_WRITE, 0, FILE_FLAG_NO_BUFFERING | FILE_ATTRIBUTE_NORMAL);
        if (h == INVALID_HANDLE_VALUE)
            ok = false;
        else
            CloseHandle(h);
    }
    // Without restoring, the item keeps the attributes set above.
    if (restoreAttributes) setAttributes(settableAttributes(kept));
    return ok;
}

}  // namespace s::file::win
