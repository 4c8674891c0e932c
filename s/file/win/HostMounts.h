// s/file/win/HostMounts.h
//
// The mount points of the host under Wine. Wine shows a Linux mount point (a bind mount of
// another folder, another file system) inside a drive as a plain folder: no reparse
// attribute, no reparse tag, the same volume serial and file system as its folder, and a
// final path inside the drive (Wine 8.0, checked). Its item number is the mounted folder's
// own (for a bind mount: the same as the outside folder's), so nothing on the handle tells
// it apart. The host's own table does: Wine opens host paths by the "\\?\unix\" form, and
// /proc/self/mountinfo names every mount point. A folder is a mount point when a mount
// point of the table has its name and opens on the very item the folder's handle is on,
// inside the very folder its parent's handle is on.
//
// On Windows the table is empty: a mounted folder is a reparse point there, which the
// attributes already tell. Loaded by one thread, which alone asks it afterwards. Failures:
// a table that cannot be read holds nothing.
#pragma once
#include <windows.h>

#include <cstdint>

#include "s/str/strarray/StrArray.h"

namespace s::file::win {

class PathWin;

class HostMounts {
public:
    HostMounts() = default;
    HostMounts(const HostMounts&) = delete;
    HostMounts& operator=(const HostMounts&) = delete;

    // Reads the table afresh (mounts come and go between runs); false, and none known, when
    // it could not be read or there is none (not under Wine).
    bool load();
    void clear() { m_points.reset(); }
    uint32_t count() const { return m_points.count(); }

    // Whether the folder `item`, open as `folder`, is a mount point of the table; the same
    // for a file (a host file may be bound on a file). `parent` is an open handle on the
    // folder that holds it; either handle invalid: opened by the item's path for the question.
    bool isMountPoint(const PathWin& item, HANDLE folder, HANDLE parent) const;

    // The mount point field of one line of /proc/self/mountinfo (its fifth, "\ooo" escapes
    // undone), UTF-8 as the bytes are; false for a line without one.
    static bool mountPointOf(const char* line, uint32_t length, char* out, uint32_t room, uint32_t* outLength);

private:
    bool addPoint(const char* utf8, uint32_t length);
    bool sameItems(uint32_t index, HANDLE folder, HANDLE parent) const;

    s::str::strarray::StrArray m_points;  // host paths, "/" separated, as Windows texts
};

}  // namespace s::file::win
