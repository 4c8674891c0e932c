// tests/support/Sandbox.cpp
#include "support/Sandbox.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace tests {

namespace {

std::wstring sandboxRoot() {
    // The root is used only if S_SANDBOX_ROOT is set and holds a plain file named "sandbox.root".
    // Otherwise the empty result leaves every Sandbox without a folder.
    const wchar_t* root = _wgetenv(L"S_SANDBOX_ROOT");
    if (!root || !*root) return L"";
    std::wstring r = root;
    if (r.back() != L'\\') r += L'\\';
    DWORD marker = GetFileAttributesW((r + L"sandbox.root").c_str());
    if (marker == INVALID_FILE_ATTRIBUTES || (marker & FILE_ATTRIBUTE_DIRECTORY)) return L"";
    return r;
}

// Any readable attributes count as existing, for a file or a folder alike.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Wine removes no link itself (see tools/wine-session): the session does, on request.
void removeLink(const std::wstring& link) {
    // The request file is created empty and directly, not through a draft. The wait of up to 5 s
    // in 10 ms steps ends when the session takes the file away, and the outcome is not checked.
    HANDLE h = CreateFileW((link + L".rmlink").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    CloseHandle(h);
    for (int waited = 0; waited < 5000 && exists(link + L".rmlink"); waited += 10) Sleep(10);
}

// Wine shows a link to a file as a plain file (Wine 8.0, checked); a handle on it shows
// where it leads: anywhere but its own path, its case told (a link may lead to its case twin
// beside it, "secret.txt" to "Secret.txt"; the drive letter aside).
bool leadsElsewhere(const std::wstring& item) {
    using Final = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
    // The function is looked up once and kept. Where it is absent, every item counts as not
    // leading elsewhere.
    static const Final final = reinterpret_cast<Final>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!final) return false;
    // FILE_FLAG_BACKUP_SEMANTICS lets folders be opened as well as files.
    HANDLE h = CreateFileW(item.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    wchar_t path[4096] = {};
    // A flags value of 0 asks for a normalized DOS path in the "\\?\X:" form, which is why the
    // item carries the same prefix.
    const DWORD got = final(h, path, 4096, 0);
    CloseHandle(h);
    constexpr size_t kDrive = 6;  // "\\?\X:"
    // A return of 4096 or more is the size the buffer would need, so it counts as no answer. Take
    // "\\?\c:\box\secret.txt" leading to "\\?\C:\box\Secret.txt": the paths match when case is
    // ignored, but they differ from offset 6 onward, so the result is true.
    return got && got < 4096 &&
           (_wcsicmp(path, item.c_str()) != 0 || (got > kDrive && wcscmp(path + kDrive, item.c_str() + kDrive) != 0));
}

// Removes a tree without ever following a link. Through the long form, so that a file
// named like a device ("COM1") that a test left is removed, not the device reached.
void removeTree(const std::wstring& path, bool listed) {
    // The "\\?\" prefix also makes leadsElsewhere compare like with like.
    const std::wstring item = L"\\\\?\\" + path;
    DWORD attributes = GetFileAttributesW(item.c_str());
    // A name that was listed but reads as missing is a link whose target went first.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // The root itself is passed with listed false, so a missing root just returns.
        if (listed) removeLink(path);
        return;
    }
    // A link is handed to the session, and the walk never descends through it.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || leadsElsewhere(item)) {
        removeLink(path);
        return;
    }
    // Clearing read-only lets DeleteFileW and RemoveDirectoryW succeed.
    SetFileAttributesW(item.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(item.c_str());
        return;
    }
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((item + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                // Children are passed as listed, so a child that reads as missing is treated as a
                // dangling link.
                if (name != L"." && name != L"..") removeTree(path + L"\\" + name, true);
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
    }
    // The folder is removed only after its entries have been.
    RemoveDirectoryW(item.c_str());
}

}  // namespace

Sandbox::Sandbox() {
    // The counter is shared by every Sandbox in the process. Together with the process id, it
    // gives each folder a new name.
    static std::atomic<unsigned> serial{0};
    std::wstring root = sandboxRoot();
    if (root.empty()) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring path = root + L"box-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(serial++);
        // CreateDirectoryW fails when the name exists, so the loop moves on to the next serial,
        // for up to 100 tries. If all fail, m_path is never set.
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            m_path = path;
            return;
        }
    }
}

Sandbox::~Sandbox() {
    // Only the sandbox's own folder is removed.
    if (ok()) removeTree(m_path, false);
}

bool Sandbox::makeFolder(const std::wstring& relative) const {
    return ok() && CreateDirectoryW(at(relative).c_str(), nullptr);
}

bool Sandbox::writeFile(const std::wstring& relative, const std::string& bytes) const {
    if (!ok()) return false;
    HANDLE h = CreateFileW(at(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // For empty bytes WriteFile is skipped, and written stays 0, which equals the size, so an
    // empty file counts as written.
    BOOL good = bytes.empty() ||
                WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return good && written == bytes.size();
}

bool Sandbox::readFile(const std::wstring& relative, std::string* bytes) const {
    if (!ok()) return false;
    HANDLE h = CreateFileW(at(relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes->append(buffer, got);
    CloseHandle(h);
    return true;
}

bool Sandbox::makeLink(const std::wstring& link, const std::wstring& target) const {
    return linkRequest(link, target, L".mklink");
}

bool Sandbox::makeHardLink(const std::wstring& link, const std::wstring& target) const {
    return linkRequest(link, target, L".mkhardlink");
}

bool Sandbox::linkRequest(const std::wstring& link, const std::wstring& target, const wchar_t* kind) const {
    std::string request;
    // Each unit of the target is cast to char, and backslashes become forward slashes.
    for (wchar_t c : target) request += c == L'\\' ? '/' : static_cast<char>(c);
    // Written whole under another name first, as every request: read while it was still
    // empty, it was refused and removed.
    const std::wstring draft = link + kind + L".draft";
    // Renaming the finished draft means the session only ever sees a complete request.
    if (!writeFile(draft, request + "\n") || !MoveFileW(at(draft).c_str(), at(link + kind).c_str()))
        return false;
    for (int waited = 0; waited < 5000; waited += 10) {
        // The session takes the request away once handled, and the link must then exist for
        // success.
        if (!exists(link + kind)) return exists(link);
        Sleep(10);
    }
    return false;
}

bool Sandbox::makeHostFile(const std::wstring& folder, const std::string& utf8Name) const {
    return hostRequest(folder, utf8Name, L"name.mkname");
}

bool Sandbox::makeHostFifo(const std::wstring& folder, const std::string& utf8Name) const {
    return hostRequest(folder, utf8Name, L"name.mkfifo");
}

bool Sandbox::makeHostFolder(const std::wstring& folder, const std::string& utf8Name) const {
    return hostRequest(folder, utf8Name, L"name.mkfolder");
}

bool Sandbox::hostRequest(const std::wstring& folder, const std::string& utf8Name, const wchar_t* kind) const {
    // An empty folder puts the request at the top of the sandbox.
    return sendRequest((folder.empty() ? L"" : folder + L"\\") + kind, utf8Name);
}

bool Sandbox::makeBindMount(const std::wstring& point, const std::wstring& target) const {
    std::string request;
    for (wchar_t c : target) request += c == L'\\' ? '/' : static_cast<char>(c);
    // A bind counts as made only when the point exists and is not an empty folder.
    return sendRequest(point + L".mkbind", request) && exists(point) && !isEmptyFolder(point);
}

bool Sandbox::removeBindMount(const std::wstring& point) const {
    // After removal the point must read as an empty folder again.
    return sendRequest(point + L".rmbind", "") && isEmptyFolder(point);
}

bool Sandbox::makeFileBindMount(const std::wstring& point, const std::wstring& target) const {
    std::string request, shown, wanted;
    for (wchar_t c : target) request += c == L'\\' ? '/' : static_cast<char>(c);
    // This keeps the point's folder with its trailing backslash, or an empty string at the top.
    // For example, point "a\b.txt" with target "c.txt" reads "a\c.txt" and compares it with what
    // the point shows.
    std::wstring folder = point.substr(0, point.rfind(L'\\') == std::wstring::npos ? 0 : point.rfind(L'\\') + 1);
    return sendRequest(point + L".mkbind", request) && readFile(point, &shown) && readFile(folder + target, &wanted) &&
           shown == wanted;
}

bool Sandbox::removeFileBindMount(const std::wstring& point, const std::string& before) const {
    std::string shown;
    // The file must show its contents from before the bind again.
    return sendRequest(point + L".rmbind", "") && readFile(point, &shown) && shown == before;
}

// Written whole under another name first; true once the session took it away (within 5 s).
bool Sandbox::sendRequest(const std::wstring& request, const std::string& line) const {
    const std::wstring draft = request + L".draft";
    // True only means the session took the request; the result of the request is checked by the
    // callers.
    if (!writeFile(draft, line + "\n") || !MoveFileW(at(draft).c_str(), at(request).c_str())) return false;
    for (int waited = 0; waited < 5000; waited += 10) {
        if (!exists(request)) return true;
        Sleep(10);
    }
    return false;
}

bool Sandbox::isEmptyFolder(const std::wstring& relative) const {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((at(relative) + L"\\*").c_str(), &found);
    // A path that cannot be listed, missing or not a folder, is not empty. The loop stops at the
    // first real entry.
    if (find == INVALID_HANDLE_VALUE) return false;
    bool empty = true;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") empty = false;
    } while (empty && FindNextFileW(find, &found));
    FindClose(find);
    return empty;
}

// The tests:: prefix calls the free helper on the full path instead of this member.
bool Sandbox::exists(const std::wstring& relative) const { return ok() && tests::exists(at(relative)); }

}  // namespace tests
