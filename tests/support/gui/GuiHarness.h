// tests/support/gui/GuiHarness.h
//
// What every GUI test stands on:
//   - Watchdog: a thread that ends the process with a failure (exit code 4) and the last
//     phase the test named, once the test has run longer than its limit, so a deadlock is
//     a failing test with a place and never a stuck run;
//   - ModalWatcher: a thread that finds the process's message boxes ("#32770"), reads their
//     caption, text and owner, and answers them;
//   - saveScreenshot: a PNG of a window as it is on the screen, under the build folder
//     (screenshots\ beside the test programs);
//   - object counts of the process, to show that nothing leaked.
#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace s::image::win { class BufferedImage; }

namespace tests::gui {

class Watchdog {
public:
    Watchdog(const char* test, uint32_t limitMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static DWORD WINAPI run(void* self);
    std::string m_test;
    uint32_t m_limitMs;
    HANDLE m_done;
    HANDLE m_thread;
};

// The phase the watchdog reports if the test hangs; a short literal or text.
void phase(const std::string& text);

struct SeenBox {
    HWND box;
    std::wstring caption;
    std::wstring text;
    HWND owner;
    DWORD threadId;
    int answeredWith;  // the button id clicked, or 0 for a close
};

// A pop-up menu ("#32768") the watcher saw open and how it answered it.
struct SeenMenu {
    HWND window;
    HMENU menu;
    DWORD threadId;
    int answeredWith;  // the pick's position among the selectable entries, or kMenuClose
};

class ModalWatcher {
public:
    // answer: IDOK, IDYES, IDNO or IDCANCEL clicks that button; 0 closes the box instead.
    explicit ModalWatcher(int answer = IDOK);
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    void setAnswer(int answer);
    // kHold: boxes are recorded but left open, until answerHeld answers them all.
    static constexpr int kHold = -1;
    void answerHeld(int answer);
    // Runs just before a box is answered (e.g. a screenshot of it); on the watcher thread.
    void setBeforeAnswer(void (*hook)(HWND box));
    // Waits until at least count boxes were answered (or, held, seen); false after limitMs.
    // boxes() lists a box from the moment it is clicked: its caller may look at once.
    bool waitForBoxes(size_t count, uint32_t limitMs);
    std::vector<SeenBox> boxes();

    // Open menus are answered by keys on their own thread's queue, as a user would: the
    // n-th selectable entry (0 first) is picked, or kMenuClose closes the menu. Menus are
    // closed unless a test picks, so a menu left open never hangs a test.
    static constexpr int kMenuClose = -1;
    // Menus are recorded and left open, until closeOpenMenus.
    static constexpr int kMenuHold = -2;
    void setMenuAnswer(int pick);
    void closeOpenMenus();
    bool waitForMenus(size_t count, uint32_t limitMs);
    std::vector<SeenMenu> menus();

private:
    static DWORD WINAPI run(void* self);
    void scan();
    void answer(HWND box);
    void answerMenus(const std::vector<HWND>& open);
    // The button id a click with `answer` presses in the box, or 0 for its close.
    static int clickedWith(HWND box, int answer);
    static void click(HWND box, int answer);
    static void pick(HWND menu, int answer);

    std::mutex m_lock;
    std::vector<SeenBox> m_seen;
    size_t m_done = 0;  // boxes answered, or held
    std::vector<SeenMenu> m_menus;
    std::vector<HWND> m_openMenus;  // answered and still shown
    int m_menuAnswer = kMenuClose;
    int m_answer;
    void (*m_beforeAnswer)(HWND) = nullptr;
    volatile bool m_stop = false;
    HANDLE m_thread;
};

// The file's path, or an empty text when the window could not be captured or written.
std::wstring saveScreenshot(HWND window, const wchar_t* name);
// A PNG of an image drawn off the screen, saved the same way; its path, or "" when not saved.
std::wstring writePng(const s::image::win::BufferedImage* image, const wchar_t* name);

// A screenshot kept to be read: the pixels saveScreenshot wrote, row by row from the
// window's top left corner (its frame included), and where that corner stood on the screen.
struct Screenshot {
    std::wstring path;  // empty when the window could not be captured or written
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<COLORREF> pixels;

    // CLR_INVALID outside the picture.
    COLORREF at(int32_t x, int32_t y) const;
    // The pixel at (x, y) of a window shown in the picture (a child's client area).
    COLORREF atClient(HWND child, int32_t x, int32_t y) const;
    // How many pixels of the child's client area have the colour.
    int32_t countInClient(HWND child, COLORREF colour) const;
    // How many pixels of the child's client area differ from the colour by more than
    // `tolerance` in some channel.
    int32_t countUnlike(HWND child, COLORREF colour, int32_t tolerance) const;
    // Ink: pixels of a part of the child's client area whose three channels all lie below
    // `below`; and the number of its rows that hold any.
    int32_t countDark(HWND child, const RECT& part, int32_t below) const;
    int32_t countDarkOnScreen(const RECT& screenPart, int32_t below) const;
    int32_t darkRows(HWND child, const RECT& part, int32_t below) const;
};
Screenshot takeScreenshot(HWND window, const wchar_t* name);

struct ProcessCounts {
    uint32_t gdiObjects;   // as the system reports them; Wine 8.0 reports 0
    uint32_t userObjects;
    uint32_t windows;   // top-level and child windows of the process
    uint32_t threads;
    uint32_t handles;
    uint32_t events;  // of the handles, those of events
};
ProcessCounts processCounts();

// Polls a condition every 10 ms; the calling thread must own no windows.
template <class Condition>
bool eventually(Condition condition, uint32_t limitMs) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs) return condition();
        Sleep(10);
    }
    return true;
}

}  // namespace tests::gui
