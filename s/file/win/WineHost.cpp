// s/file/win/WineHost.cpp
#include "s/file/win/WineHost.h"

#include <windows.h>

namespace s::file::win {

// Worked out on the first call and kept in a function-local static, so later calls do no lookup.
bool isUnderWine() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name") != nullptr;
    return wine;
}

}  // namespace s::file::win
