// tests/support/gui/GuiHarness.cpp
#include "support/gui/GuiHarness.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "s/col/_array/ArrayU08.h"
#include "s/image/png/win/Png.h"
#include "s/image/win/BufferedImage.h"
#include "s/system/monitor/win/ScreenCapture.h"

namespace tests::gui {

namespace {

// The process exit code the watchdog uses when it ends a hung test.
constexpr UINT kHungExitCode = 4;
// kAnswerLimitMs bounds every message sent to a box or menu, so a stuck window holds the watcher
// thread for at most 2 s per message.
constexpr DWORD kScanStepMs = 20;
constexpr DWORD kAnswerLimitMs = 2000;

// Written by the test thread through phase() and read by the watchdog thread; currentPhase returns
// a copy so the text stays valid after the lock is released.
std::mutex g_phaseLock;
std::string g_phase = "start";

std::string currentPhase() {
    std::lock_guard<std::mutex> lock(g_phaseLock);
    return g_phase;
}

// The class name is cut to 63 characters, which is enough to compare it with "#32770" or "#32768".
std::wstring windowClass(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Without a message to the window: the watcher must not hang on a window that is stuck.
std::wstring captionOf(HWND window) {
    wchar_t text[512] = {};
    InternalGetWindowText(window, text, 512);
    return text;
}

// Reads the text of the box's item with id 0xFFFF without sending a message; a box without that
// item gives an empty text.
std::wstring boxText(HWND box) {
    wchar_t text[2048] = {};
    HWND item = GetDlgItem(box, 0xFFFF);
    if (item) InternalGetWindowText(item, text, 2048);
    return text;
}

// An EnumWindows callback over top-level windows that keeps the visible dialog-class windows of
// this process; it always returns TRUE so the enumeration goes on.
BOOL CALLBACK collectBox(HWND window, LPARAM boxes) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        windowClass(window) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
    return TRUE;
}

BOOL CALLBACK collectMenu(HWND window, LPARAM menus) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && windowClass(window) == L"#32768")
        reinterpret_cast<std::vector<HWND>*>(menus)->push_back(window);
    return TRUE;
}

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<uint32_t*>(count);
    return TRUE;
}

// Counts each top-level window of this process plus every window below it, because
// EnumChildWindows visits all descendants: a window holding two buttons adds 3.
BOOL CALLBACK countWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<uint32_t*>(count);
    EnumChildWindows(window, &countChild, count);
    return TRUE;
}

// The snapshot lists the threads of every process, so entries are filtered by owner; a failed
// snapshot gives 0.
uint32_t threadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    uint32_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

// The kind of object a handle stands for ("Event", "Thread", ...), as the system names it.
std::wstring objectType(HANDLE handle) {
    using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kObjectTypeInformation = 2;
    // Looked up once; when ntdll has no such export, `query` stays null and every handle's type
    // comes back empty.
    static const QueryObject query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    // A counted name (length in bytes, then the characters) heads the answer.
    alignas(8) unsigned char answer[512];
    ULONG size = 0;
    // A nonzero status, as when the answer does not fit in 512 bytes, gives an empty type.
    if (!query || query(handle, kObjectTypeInformation, answer, sizeof answer, &size) != 0) return L"";
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(answer);
    // Length is in bytes, so it is halved to get characters; the characters lie inside `answer`
    // and are copied out before it goes away.
    return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
}

// Wine 8.0 answers 0 to GetProcessHandleCount and GetGuiResources (checked): kernel
// handles are counted by asking the system about every handle value in turn instead.
void countHandles(ProcessCounts* counts) {
    // Probes 4, 8, … 0xFFFC, which are 16383 values on the multiple-of-4 grid that handle values
    // use. GetHandleInformation fails on values that are not open, so each success is one handle;
    // handles at or above 0x10000 are not counted.
    constexpr uintptr_t kLastProbed = 0x10000;
    DWORD flags = 0;
    for (uintptr_t value = 4; value < kLastProbed; value += 4) {
        HANDLE handle = reinterpret_cast<HANDLE>(value);
        if (!GetHandleInformation(handle, &flags)) continue;
        ++counts->handles;
        if (objectType(handle) == L"Event") ++counts->events;
    }
}

// CREATE_ALWAYS replaces an existing file. The result is false when the file cannot be opened or
// fewer bytes than asked were written, and the handle is closed either way.
bool writeFile(const std::wstring& path, const uint8_t* bytes, uint32_t count) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool done = WriteFile(file, bytes, count, &written, nullptr) && written == count;
    CloseHandle(file);
    return done;
}

// With no separator in the path, find_last_of gives npos and npos + 1 is 0, so the folder becomes
// a relative "screenshots". A failed CreateDirectoryW, as when the folder already exists, is
// ignored.
std::wstring screenshotFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder = folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

void phase(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_phaseLock);
    g_phase = text;
}

// The event is manual-reset and starts unsignalled. The phase is reset before the thread starts,
// so a hang is never reported with an earlier test's phase.
Watchdog::Watchdog(const char* test, uint32_t limitMs)
    : m_test(test), m_limitMs(limitMs), m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    phase("start");
    m_thread = CreateThread(nullptr, 0, &run, this, 0, nullptr);
}

// Waiting for the thread after signalling keeps run from reading m_test or m_limitMs once the
// object is gone.
Watchdog::~Watchdog() {
    SetEvent(m_done);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    CloseHandle(m_done);
}

// The thread returns quietly if the event is signalled within the limit. Otherwise it flushes both
// streams before TerminateProcess, which ends the process without flushing them.
DWORD WINAPI Watchdog::run(void* self) {
    auto* dog = static_cast<Watchdog*>(self);
    if (WaitForSingleObject(dog->m_done, dog->m_limitMs) == WAIT_OBJECT_0) return 0;
    std::fprintf(stderr, "watchdog: %s still running after %u ms, last phase: %s\n",
                 dog->m_test.c_str(), dog->m_limitMs, currentPhase().c_str());
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kHungExitCode);
    return 0;
}

// m_answer is set by the initializer list before the thread starts, so the first scan already sees
// it.
ModalWatcher::ModalWatcher(int answer) : m_answer(answer) {
    m_thread = CreateThread(nullptr, 0, &run, this, 0, nullptr);
}

// run checks m_stop once per scan, so the destructor waits up to one scan plus a 20 ms sleep.
ModalWatcher::~ModalWatcher() {
    m_stop = true;
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
}

void ModalWatcher::setAnswer(int answer) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_answer = answer;
}

void ModalWatcher::setBeforeAnswer(void (*hook)(HWND)) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_beforeAnswer = hook;
}

std::vector<SeenBox> ModalWatcher::boxes() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
}

// m_done counts boxes clicked or held, so with kHold this returns once the boxes are only seen.
bool ModalWatcher::waitForBoxes(size_t count, uint32_t limitMs) {
    return eventually(
        [&] {
            std::lock_guard<std::mutex> lock(m_lock);
            return m_done >= count;
        },
        limitMs);
}

DWORD WINAPI ModalWatcher::run(void* self) {
    auto* watcher = static_cast<ModalWatcher*>(self);
    while (!watcher->m_stop) {
        watcher->scan();
        Sleep(kScanStepMs);
    }
    return 0;
}

// A box whose handle is already in m_seen is never answered again, even if it is still shown at
// the next scan. The lookup is made under the lock, but the answering is done outside it because
// it sends messages and runs the hook.
void ModalWatcher::scan() {
    struct {
        std::vector<HWND> boxes;
    } found;
    EnumWindows(&collectBox, reinterpret_cast<LPARAM>(&found.boxes));
    for (HWND box : found.boxes) {
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (const SeenBox& seen : m_seen) known = known || seen.box == box;
        }
        if (!known) answer(box);
    }
    std::vector<HWND> menus;
    EnumWindows(&collectMenu, reinterpret_cast<LPARAM>(&menus));
    answerMenus(menus);
}

void ModalWatcher::setMenuAnswer(int pick) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_menuAnswer = pick;
}

std::vector<SeenMenu> ModalWatcher::menus() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_menus;
}

bool ModalWatcher::waitForMenus(size_t count, uint32_t limitMs) {
    return eventually([&] { return menus().size() >= count; }, limitMs);
}

// A menu window's handle may come back for the next menu, so a menu counts as new when it
// was not open at the last scan.
void ModalWatcher::answerMenus(const std::vector<HWND>& open) {
    std::vector<HWND> fresh;
    int answer;
    void (*before)(HWND);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (HWND menu : open) {
            bool known = false;
            for (HWND seen : m_openMenus) known = known || seen == menu;
            if (!known) fresh.push_back(menu);
        }
        m_openMenus = open;
        answer = m_menuAnswer;
        before = m_beforeAnswer;
    }
    for (HWND menu : fresh) {
        DWORD_PTR handle = 0;
        // On a timeout `handle` stays 0, so the recorded menu is null.
        SendMessageTimeoutW(menu, MN_GETHMENU, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &handle);
        SeenMenu seen = {menu, reinterpret_cast<HMENU>(handle), GetWindowThreadProcessId(menu, nullptr), answer};
        if (before) before(menu);
        pick(menu, answer);
        std::lock_guard<std::mutex> lock(m_lock);
        m_menus.push_back(seen);
    }
}

// The menu loop reads keys from its thread's queue whatever window they were posted to
// (Wine 8.0). A first VK_DOWN selects the first selectable entry; separators are skipped.
void ModalWatcher::closeOpenMenus() {
    std::vector<HWND> open;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        open = m_openMenus;
    }
    for (HWND menu : open) pick(menu, kMenuClose);
}

// The keys are posted, not sent, so pick never waits on the menu's thread. A pick n posts n + 1
// downs and then Return: pick 0 posts one VK_DOWN, landing on the first selectable entry, and pick
// 2 lands on the third.
void ModalWatcher::pick(HWND menu, int answer) {
    if (answer == kMenuHold) return;
    if (answer < 0) {
        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    for (int i = 0; i <= answer; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

// Caption, text, owner and thread are read before any message is sent. answeredWith is worked out
// before the click, so the record is complete the moment it is listed.
void ModalWatcher::answer(HWND box) {
    SeenBox seen = {box, captionOf(box), boxText(box), GetWindow(box, GW_OWNER),
                    GetWindowThreadProcessId(box, nullptr), 0};
    int answer;
    void (*before)(HWND);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        answer = m_answer;
        before = m_beforeAnswer;
    }
    if (before) before(box);
    seen.answeredWith = answer == kHold ? kHold : clickedWith(box, answer);
    {
        // Noted before the click: the box's caller goes on once it is answered, and may look
        // at once (under load the watcher was not yet back from the click then).
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.push_back(seen);
        // A held box counts as done at once, since waitForBoxes also waits for boxes that are only
        // seen.
        if (answer == kHold) ++m_done;
    }
    if (answer == kHold) return;
    // m_done rises only after the click has returned or timed out.
    click(box, answer);
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_done;
}

// Only a positive id whose button exists in the box counts as clicked; anything else records 0,
// matching click's fallback to WM_CLOSE. For example, IDYES on a box with only OK records 0 and
// the box is closed.
int ModalWatcher::clickedWith(HWND box, int answer) {
    return answer > 0 && GetDlgItem(box, answer) ? answer : 0;
}

void ModalWatcher::click(HWND box, int answer) {
    DWORD_PTR ignored = 0;
    HWND button = answer > 0 ? GetDlgItem(box, answer) : nullptr;
    if (button)
        SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &ignored);
    else
        SendMessageTimeoutW(box, WM_CLOSE, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &ignored);
}

// Records are collected and relabelled under the lock, but clicked outside it, so a box's reaction
// cannot wait on the watcher's lock.
void ModalWatcher::answerHeld(int answer) {
    std::vector<HWND> held;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (SeenBox& seen : m_seen)
            if (seen.answeredWith == kHold) {
                held.push_back(seen.box);
                seen.answeredWith = answer;
            }
    }
    for (HWND box : held) click(box, answer);
}

namespace {

// The window is captured at most 1500 / 40 + 1 = 38 times before the last capture is taken as it
// is.
constexpr DWORD kSettleStepMs = 40;
constexpr DWORD kSettleLimitMs = 1500;

// Pixels are taken as 4 bytes each and compared row by row; pictures of different sizes never
// match.
bool samePixels(const s::image::win::BufferedImage* a, const s::image::win::BufferedImage* b) {
    if (a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()) return false;
    const size_t rowBytes = static_cast<size_t>(a->getWidth()) * 4;
    for (int32_t y = 0; y < a->getHeight(); ++y)
        if (std::memcmp(a->getRow(y), b->getRow(y), rowBytes) != 0) return false;
    return true;
}

// The window as it stands once its thread has shown everything due: a window just made may
// still be making its children, and a paint asked from another thread may return before the
// window's own thread has drawn (it may have taken the invalid area from its queue first).
// Two captures a step apart that agree are the window at rest; a blinking caret or a running
// animation never agrees, and then the last capture is taken.
s::image::win::BufferedImage* captureAtRest(HWND window) {
    s::image::win::BufferedImage* last = nullptr;
    for (DWORD waited = 0; waited <= kSettleLimitMs; waited += kSettleStepMs) {
        if (waited) Sleep(kSettleStepMs);
        DWORD_PTR ignored = 0;
        // Returns once the window's thread has handled everything queued before it, or after 200
        // ms; SMTO_ABORTIFHUNG returns at once for a thread the system deems hung.
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSettleStepMs * 5, &ignored);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        s::image::win::BufferedImage* now = s::system::monitor::win::captureWindow(window);
        // A failed capture ends the loop and the previous capture, or null, is returned.
        if (!now) break;
        const bool atRest = last && samePixels(last, now);
        // Only the newest capture is kept, and the caller owns it and must release it to the pool.
        if (last) last->releaseToPool();
        last = now;
        if (atRest) break;
    }
    return last;
}

// Two points, the rectangle's corners, are mapped from the child's client area to the screen.
RECT clientOnScreen(HWND child) {
    RECT r = {};
    GetClientRect(child, &r);
    MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

// The PNG is released before the file is written. `name` is the file stem, so a second shot with
// the same name replaces the first, and any encode or write failure gives "".
std::wstring writePng(const s::image::win::BufferedImage* image, const wchar_t* name) {
    s::image::png::win::Png* png =
        s::image::png::win::newPngFromImage(image, false, false, 255, 255, 255);
    if (!png) return L"";
    s::col::_array::ArrayU08 bytes;
    bool encoded = png->encode(&bytes);
    png->releaseToPool();
    std::wstring path = screenshotFolder() + L"\\" + name + L".png";
    if (!encoded || !writeFile(path, bytes.data(), bytes.count())) return L"";
    return path;
}

std::wstring saveScreenshot(HWND window, const wchar_t* name) {
    s::image::win::BufferedImage* image = captureAtRest(window);
    if (!image) return L"";
    const std::wstring path = writePng(image, name);
    image->releaseToPool();
    return path;
}

// The window's place is read before the settle loop. When capture fails the shot has no pixels and
// size 0, so `at` answers CLR_INVALID everywhere.
Screenshot takeScreenshot(HWND window, const wchar_t* name) {
    Screenshot shot;
    RECT r = {};
    GetWindowRect(window, &r);
    s::image::win::BufferedImage* image = captureAtRest(window);
    if (!image) return shot;
    shot.left = r.left;
    shot.top = r.top;
    shot.width = image->getWidth();
    shot.height = image->getHeight();
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (int32_t y = 0; y < shot.height; ++y) {
        const uint32_t* row = image->getRow(y);
        for (int32_t x = 0; x < shot.width; ++x)
            shot.pixels.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
    }
    shot.path = writePng(image, name);
    image->releaseToPool();
    return shot;
}

COLORREF Screenshot::at(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return pixels[static_cast<size_t>(y) * width + x];
}

// Goes through screen coordinates: with the client area at screen (120, 80) and the shot's corner
// at (100, 50), client point (5, 5) is picture point (25, 35).
COLORREF Screenshot::atClient(HWND child, int32_t x, int32_t y) const {
    const RECT r = clientOnScreen(child);
    return at(r.left - left + x, r.top - top + y);
}

int32_t Screenshot::countInClient(HWND child, COLORREF colour) const {
    return countUnlike(child, colour, -1);
}

// A negative tolerance counts the pixels equal to the colour instead.
int32_t Screenshot::countUnlike(HWND child, COLORREF colour, int32_t tolerance) const {
    const RECT r = clientOnScreen(child);
    int32_t n = 0;
    for (int32_t y = 0; y < r.bottom - r.top; ++y) {
        for (int32_t x = 0; x < r.right - r.left; ++x) {
            const COLORREF c = atClient(child, x, y);
            if (c == CLR_INVALID) continue;
            // `apart` is the largest difference over the three channels; with tolerance 10, a
            // pixel whose red differs by 11 is counted. Pixels outside the picture are skipped.
            const int32_t apart = std::max({std::abs(GetRValue(c) - GetRValue(colour)),
                                            std::abs(GetGValue(c) - GetGValue(colour)),
                                            std::abs(GetBValue(c) - GetBValue(colour))});
            if (tolerance < 0 ? apart == 0 : apart > tolerance) ++n;
        }
    }
    return n;
}

ProcessCounts processCounts() {
    ProcessCounts counts = {};
    counts.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    counts.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    EnumWindows(&countWindow, reinterpret_cast<LPARAM>(&counts.windows));
    counts.threads = threadCount();
    countHandles(&counts);
    return counts;
}

namespace {

// Each of the three channels must be strictly below `below`, and a pixel outside the picture is
// never dark.
bool isDark(COLORREF c, int32_t below) {
    return c != CLR_INVALID && GetRValue(c) < below && GetGValue(c) < below && GetBValue(c) < below;
}

}  // namespace

// `part` is given in the child's client coordinates and is moved onto the screen by the client
// area's corner.
int32_t Screenshot::countDark(HWND child, const RECT& part, int32_t below) const {
    const RECT client = clientOnScreen(child);
    RECT onScreen = part;
    OffsetRect(&onScreen, client.left, client.top);
    return countDarkOnScreen(onScreen, below);
}

int32_t Screenshot::countDarkOnScreen(const RECT& screenPart, int32_t below) const {
    int32_t n = 0;
    for (int32_t y = screenPart.top; y < screenPart.bottom; ++y)
        for (int32_t x = screenPart.left; x < screenPart.right; ++x) n += isDark(at(x - left, y - top), below);
    return n;
}

// Each row of `part` is tested as a rectangle one pixel high; a row counts once however many dark
// pixels it holds.
int32_t Screenshot::darkRows(HWND child, const RECT& part, int32_t below) const {
    int32_t rows = 0;
    for (int32_t y = part.top; y < part.bottom; ++y) {
        const RECT row = {part.left, y, part.right, y + 1};
        rows += countDark(child, row, below) > 0;
    }
    return rows;
}

}  // namespace tests::gui
