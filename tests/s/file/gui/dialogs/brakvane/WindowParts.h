// tests/s/file/gui/dialogs/brakvane/WindowParts.h
//
// The product's window read from outside: whether every control shown lies inside the
// client area, where a child lies in it, and the status bar's grip.
#pragma once
#include <windows.h>

#include <cwchar>
#include <string>

#include <gmock/gmock.h>

#include "s/gui/IComponent.h"
#include "s/gui/win/Button.h"

namespace tests::product {

struct OutsideSearch {
    HWND top;
    RECT client;
    std::wstring outside;
};

inline BOOL CALLBACK findOutside(HWND child, LPARAM context) {
    auto* s = reinterpret_cast<OutsideSearch*>(context);
    if (!IsWindowVisible(child)) return TRUE;
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, s->top, reinterpret_cast<POINT*>(&r), 2);
    if (r.left >= 0 && r.top >= 0 && r.right <= s->client.right && r.bottom <= s->client.bottom) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    s->outside = std::wstring(name) + L" at " + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"-" +
                 std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
    return FALSE;
}

// Every control shown lies inside the window's client area; else the first outside.
inline testing::AssertionResult everyControlInside(HWND top) {
    OutsideSearch search = {top, {}, L""};
    GetClientRect(top, &search.client);
    EnumChildWindows(top, &findOutside, reinterpret_cast<LPARAM>(&search));
    if (search.outside.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(search.outside) << " outside the client of "
                                       << search.client.right << " x " << search.client.bottom;
}

inline s::gui::IComponent* findGrip(s::gui::IComponent* in) {
    if (!in) return nullptr;
    if (auto* button = dynamic_cast<s::gui::win::Button*>(in))
        if (wcscmp(button->getText(), L"#Resizer") == 0) return in;
    for (uint32_t i = 0; i < in->getChildCount(); ++i)
        if (s::gui::IComponent* found = findGrip(in->getChild(i))) return found;
    return nullptr;
}

// A child's rectangle in the top window's client area.
inline RECT inClientOf(HWND top, HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline bool wholeInClient(HWND top, HWND child) {
    RECT client = {};
    GetClientRect(top, &client);
    const RECT r = inClientOf(top, child);
    return IsWindowVisible(child) && r.left >= 0 && r.top >= 0 && r.right <= client.right &&
           r.bottom <= client.bottom;
}

}  // namespace tests::product
