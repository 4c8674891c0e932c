// s/file/win/BackslashNames.h
//
// Whether the text of a path may name another item than the one Windows reads it as. A
// Linux name may hold a backslash ("report\final.txt", "..\docs2", from archives made on
// Windows), and Wine hands a Windows program the DOS form of its path, in which that
// backslash reads as a separator: "T:\dir\report\final.txt" is then both the dropped file
// and the file "final.txt" of the folder "report", and "T:\dir\..\docs2" climbs to a folder
// beside "dir" (Wine 8.0, checked: a listing shows such a name whole, backslash and all). No
// call can tell which of the two the text meant, so such a text must change nothing. Wine
// resolves the ".." of a host path it hands over by a drop, so "T:\docs2" itself may be a drop
// of "dir/..\docs2": names that climb so from one folder down are looked for too. More
// generally, a drop hands over the path as Wine reads it, which keeps no trace of the host
// name: a name ending in a backslash ("report\") reads as the folder "report", one starting
// with one ("\lead") as "lead", and the files inside a folder "..\docs" read as the files of
// "docs". So every name holding a backslash in a folder along the path, or one folder
// below one, is read as Wine reads it too, and the path is unclear where that reading is
// the path or a folder of it.
//
// Only under Wine (see WineHost.h): a Windows name never holds a backslash. The listings
// read are kept, so the items of one drop share the reading of their folders. One thread
// at a time; failures of a listing count as a possible clash.
#pragma once
#include <cstdint>

#include "s/str/strarray/StrArray.h"

namespace s::str::strbuffer { class StrBuffer; }

namespace s::file::win {

class BackslashNames {
public:
    BackslashNames() = default;
    BackslashNames(const BackslashNames&) = delete;
    BackslashNames& operator=(const BackslashNames&) = delete;

    // True when some folder along `path` (absolute, as given: "." and ".." unresolved)
    // holds, or may hold as far as its listing could be read, an item whose own name is the
    // path's next components with the backslashes between them; or when a folder inside the
    // item's folder, or inside the folder above it, holds a name "..\" and the rest of the
    // path from there. False elsewhere than under Wine, and for a path without a root.
    bool mayNameAnother(const wchar_t* path, uint32_t length);
    // Forgets the listings read (the folders may have changed).
    void forget();

private:
    bool holdsName(const wchar_t* folder, uint32_t folderLength, const wchar_t* name, uint32_t length);
    bool readFolder(const wchar_t* folder, uint32_t folderLength);
    bool mayBeClimbedTo(const wchar_t* path, uint32_t root, uint32_t length, bool verbatim);
    bool holdsClimbingName(const wchar_t* folder, uint32_t folderLength, const s::str::strbuffer::StrBuffer& name);
    bool readSubfolders(const wchar_t* folder, uint32_t folderLength);
    bool mayBeReadFrom(const wchar_t* path, uint32_t length);
    bool holdsNameReadInto(const s::str::strbuffer::StrBuffer& folder, const s::str::strbuffer::StrBuffer& path,
                           bool unreadIsClash);

    s::str::strarray::StrArray m_folders;  // the folders read, as their text was given
    s::str::strarray::StrArray m_names;    // each name holding a backslash found there: folder "|" name
    s::str::strarray::StrArray m_unread;   // folders whose listing failed
    s::str::strarray::StrArray m_subfolders;      // folder "|" the name of a folder inside it
    s::str::strarray::StrArray m_subfoldersRead;  // folder "|" for each folder whose folders were read
};

}  // namespace s::file::win
