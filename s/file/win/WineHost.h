// s/file/win/WineHost.h
//
// Whether the program runs under Wine, whose host file system allows what Windows never
// shows: names holding a backslash, and mount points that look like plain folders. Told
// by Wine's own export wine_get_unix_file_name (kernel32; Windows has none), looked up at
// run time once. Any thread.
#pragma once

namespace s::file::win {

bool isUnderWine();

}  // namespace s::file::win
