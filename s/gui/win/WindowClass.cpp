// s/gui/win/WindowClass.cpp
#include "s/gui/win/WindowClass.h"

#include <mutex>

#include "s/gui/win/Messages.h"
#include "s/gui/win/PopupMenu.h"

namespace s::gui::win {

namespace {

// Guards g_registered so that concurrent callers register the class only once.
std::mutex g_registration;
// Stays false after a failed registration, so the next call tries again.
bool g_registered = false;

// Maps a control's notification code to a private message sent back to that control. When answered
// is true, the control's reply is returned to the sender.
struct Reflection {
    int code;
    UINT message;
    bool answered;
};

// Matched against the HIWORD of a WM_COMMAND's wParam, compared as unsigned.
const Reflection kCommands[] = {
    {0, WM_APP + 0x04, false},      // BN_CLICKED
    {1, WM_APP + 0x0A, false},      // CBN_SELCHANGE
    {5, WM_APP + 0x05, false},      // BN_DOUBLECLICKED
    {7, WM_APP + 0x0F, false},      // CBN_DROPDOWN
    {8, WM_APP + 0x10, false},      // CBN_CLOSEUP
    {0x200, WM_APP + 0x15, false},  // EN_KILLFOCUS
    {0x300, WM_APP + 0x0C, false},  // EN_CHANGE
};

// Matched against NMHDR::code. Only entries marked answered pass the control's result back.
const Reflection kNotifies[] = {
    {-101, WM_APP + 0x06, false}, {-115, WM_APP + 0x07, false}, {-109, WM_APP + 0x08, false},
    {-176, WM_APP + 0x09, true},  {-551, WM_APP + 0x0B, true},  {-108, WM_APP + 0x0D, true},
    {-12, WM_APP + 0x0E, true},   {-310, WM_APP + 0x11, true},  {-311, WM_APP + 0x12, true},
    {-100, WM_APP + 0x13, true},
};

// Colour messages carry the control's handle in lParam, which lets the control choose its own
// colours.
bool isControlColour(UINT message) {
    return message == 0x19 || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// The menu's own window data, when it names a window.
HWND menuDataWindow(HMENU menu) {
    // A null menu, a failed query or a handle that is no longer a window all give nullptr.
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    if (!menu || !GetMenuInfo(menu, &info)) return nullptr;
    auto window = reinterpret_cast<HWND>(info.dwMenuData);
    return window && IsWindow(window) ? window : nullptr;
}

}  // namespace

// Returns the first match, or 0 when the code is not listed, which callers read as "not
// reflected".
UINT reflectedCommand(UINT notifyCode) {
    for (const Reflection& r : kCommands)
        if (static_cast<UINT>(r.code) == notifyCode) return r.message;
    return 0;
}

// Sets *answered on every path, so the caller's flag is defined on a miss too. The pointer must
// not be null.
UINT reflectedNotify(int notifyCode, bool* answered) {
    for (const Reflection& r : kNotifies) {
        if (r.code != notifyCode) continue;
        *answered = r.answered;
        return r.message;
    }
    *answered = false;
    return 0;
}

bool registerWindowClass() {
    std::lock_guard<std::mutex> lock(g_registration);
    if (g_registered) return true;
    WNDCLASSEXW type = {};
    type.cbSize = sizeof type;
    type.style = CS_GLOBALCLASS;
    type.lpfnWndProc = &messageWindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kWindowClassName;
    // An existing class of the same name counts as success.
    g_registered = RegisterClassExW(&type) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return g_registered;
}

LRESULT CALLBACK messageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (isControlColour(message) && lParam)
        return SendMessageW(reinterpret_cast<HWND>(lParam), kReflectColour, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // A nonzero lParam marks a control as the sender. Only then is there a window to reflect
        // to.
        if (lParam) {
            UINT reflected = reflectedCommand(HIWORD(wParam));
            if (!reflected) break;
            SendMessageW(reinterpret_cast<HWND>(lParam), reflected, wParam, lParam);
            return 0;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        bool answered = false;
        UINT reflected = header ? reflectedNotify(static_cast<int>(header->code), &answered) : 0;
        if (!reflected) break;
        LRESULT answer = SendMessageW(header->hwndFrom, reflected, wParam, lParam);
        // Replies to unanswered notifications are dropped and 0 is returned.
        return answered ? answer : 0;
    }
    case WM_HSCROLL:
        if (lParam) return SendMessageW(reinterpret_cast<HWND>(lParam), message, wParam, lParam);
        break;
    case WM_SETCURSOR:
        // DefWindowProcW returns TRUE when it set the cursor itself. Otherwise the arrow is set,
        // since the class registers no cursor.
        if (DefWindowProcW(window, message, wParam, lParam)) return TRUE;
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    case WM_INITMENU:
    case WM_LBUTTONDOWN:
        // The window sends itself a click activation, then still falls through to default
        // processing.
        SendMessageW(window, WM_ACTIVATE, WA_CLICKACTIVE, 0);
        break;
    // A menu the window tracks (its context or tray menu) may hold entries the program draws.
    case WM_MEASUREITEM:
        if (PopupMenu::measureOwnEntry(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_DRAWITEM:
        if (PopupMenu::drawOwnEntry(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_INITMENUPOPUP:
        // A popup whose menu data names another live window is initialised by that window, and its
        // answer is returned.
        if (HWND target = menuDataWindow(reinterpret_cast<HMENU>(wParam)); target && target != window)
            return SendMessageW(target, message, wParam, lParam);
        break;
    case kCloseInvisible:
        // Runs the default close handling, which destroys the window, without a WM_CLOSE being
        // dispatched to this procedure.
        return DefWindowProcW(window, WM_CLOSE, 0, 0);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace s::gui::win
