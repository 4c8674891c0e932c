// s/gui/dialogs/dragndrop/OutputFolder.cpp
#include "s/gui/dialogs/dragndrop/OutputFolder.h"

#include <cwchar>

#include "s/file/IPath.h"
#include "s/file/win/PathWin.h"
#include "s/file/win/StreamQuery.h"

namespace s::gui::dialogs::dragndrop {

namespace {

bool isDriveDesignator(const wchar_t* path) { return path && wcslen(path) == 2 && path[1] == L':'; }

bool isReadWritableFolder(s::file::IPath* folder) {
    return folder->exists() && folder->isDirectory() && folder->isReadWritable();
}

// A drive ("X:") is asked through its root: a letter no volume answers to has none, and a
// volume that takes no writes (a disc, a write-protected medium) says so in its flags,
// while its root folder passes the access test like any folder. Flags that cannot be read
// refuse nothing: the root answered.
bool isUsableDrive(const wchar_t* designator) {
    const wchar_t rootText[] = {designator[0], L':', L'\\', 0};
    s::file::win::PathWin* root = s::file::win::pathFromString(rootText);
    if (!root) return false;
    const bool there = isReadWritableFolder(root);
    root->releaseToPool();
    DWORD flags = 0;
    const bool readOnly = s::file::win::readVolumeFlags(rootText, &flags) && (flags & FILE_READ_ONLY_VOLUME);
    return there && !readOnly;
}

// A folder that exists (a directory or a drive), readable and writable.
bool isUsableFolder(s::file::IPath* folder) {
    if (!folder) return false;
    if (isDriveDesignator(folder->getFullPath())) return isUsableDrive(folder->getFullPath());
    return isReadWritableFolder(folder);
}

// The folder an item lies in; null for none.
s::file::win::PathWin* folderOf(const wchar_t* itemPath) {
    s::file::win::PathWin* item = s::file::win::pathFromString(itemPath ? itemPath : L"");
    if (!item) return nullptr;
    s::file::IPath* parent = item->parentFolder();
    item->releaseToPool();
    return dynamic_cast<s::file::win::PathWin*>(parent);
}

}  // namespace

void OutputFolder::release() {
    if (m_folder) m_folder->releaseToPool();
    m_folder = nullptr;
}

void OutputFolder::reset() {
    release();
    m_mode = kBesideItem;
    m_custom.setText(L"");
}

s::file::win::PathWin* OutputFolder::resolve(const wchar_t* firstPath, const wchar_t* subfolderName) {
    release();
    if (m_mode == kDesktop) {
        m_folder = s::file::win::getDesktopFolder();
    } else if (m_mode == kCustom && m_custom.length()) {
        m_folder = s::file::win::pathFromString(m_custom.cString());
    } else if (m_mode == kSubfolder && subfolderName && *subfolderName) {
        s::file::win::PathWin* beside = folderOf(firstPath);
        if (beside) {
            s::str::strbuffer::StrBuffer path;
            beside->copyFullPathSlash(&path, false);
            path.append(subfolderName);
            m_folder = s::file::win::pathFromString(path.cString());
            beside->releaseToPool();
        }
    } else {
        m_folder = folderOf(firstPath);
    }
    return m_folder;
}

bool OutputFolder::check(bool createMissing) {
    if (!m_folder) return false;
    const bool drive = isDriveDesignator(m_folder->getFullPath());
    if (createMissing && !drive && !m_folder->exists()) m_folder->createFolder(true);
    if (isUsableFolder(m_folder)) return true;
    if (drive || m_folder->exists()) return false;
    s::file::IPath* above = m_folder->parentFolder();
    const bool usable = isUsableFolder(above);
    if (above) above->releaseToPool();
    return usable;
}

}  // namespace s::gui::dialogs::dragndrop
