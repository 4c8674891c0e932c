// s/file/win/ListingFilter.cpp
#include "s/file/win/ListingFilter.h"

#include <cwchar>

namespace s::file::win {

namespace {

// Both bits in one mask, so matchesKind can test with a single comparison that the directory bit
// is set while the reparse bit is clear, or that both are clear.
constexpr DWORD kFolderOrLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

// Only the exact names "." and ".." match; ".git" or "..x" do not. Each later unit is read only
// when the one before it matched, so the read never passes the terminator of a one-unit name.
bool isDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace

Visibility visibilityFromSettings(DWORD hidden, DWORD showSuperHidden, bool onWindowsVolume) {
    Visibility visibility;
    // Any value other than 2 shows hidden entries: a missing value passed as 1, or 0, gives true.
    visibility.showHidden = hidden != 2;
    visibility.showSystem = showSuperHidden != 0;
    visibility.onWindowsVolume = onWindowsVolume;
    return visibility;
}

bool isListable(DWORD attributes, const wchar_t* name, bool all, const Visibility& visibility) {
    // A reparse entry is refused before `all` is looked at, so even `all` never lists a link,
    // junction or mount point.
    if (!name || isDotEntry(name) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    if (all) return true;
    if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !visibility.showHidden) return false;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !visibility.showSystem) return false;
    // Example: hidden shown and system not shown on the Windows volume, so both boot files are
    // dropped even when their own attributes carry neither bit.
    if (visibility.onWindowsVolume && !(visibility.showHidden && visibility.showSystem) &&
        (_wcsicmp(name, L"AUTOEXEC.BAT") == 0 || _wcsicmp(name, L"CONFIG.SYS") == 0))
        return false;
    return true;
}

bool isListedAs(DWORD attributes, const wchar_t* name, bool all, const Visibility& visibility, EntryKind kind) {
    // Reparse entries are accepted here before isListable would refuse them, and so skip the
    // hidden and system checks whatever `all` is.
    if (kind == EntryKind::ChildrenAndLinks && name && !isDotEntry(name) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    return isListable(attributes, name, all, visibility);
}

bool matchesKind(DWORD attributes, EntryKind kind) {
    switch (kind) {
        case EntryKind::Folders: return (attributes & kFolderOrLink) == FILE_ATTRIBUTE_DIRECTORY;
        case EntryKind::Files: return (attributes & kFolderOrLink) == 0;
        default: return true;
    }
}

}  // namespace s::file::win
