// s/gui/win/MenuEx.cpp
//
// The menu bar: its entries measured and painted by its drawer, hover and press, and the
// drop-downs it tracks with its own window as their owner (so their commands, and the
// entries the program draws itself, come back here). Owns its items and pop-ups; runs on
// its window's UI thread.
#include "s/gui/win/MenuEx.h"

#include <windowsx.h>

#include "mfc/CClientDC.h"
#include "s/gui/IWindow.h"
#include "s/gui/ITextLocalizer.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/drawer/menu/win/Basic.h"
#include "s/gui/menuitem/MenuItem.h"
#include "s/gui/win/Font.h"
#include "s/gui/win/Messages.h"
#include "s/gui/win/PopupMenu.h"
#include "s/gui/win/OnUiThread.h"
#include "s/gui/win/MessageBoxW.h"
#include "s/thread/Pool.h"

namespace s::gui::win {

using s::gui::drawer::menu::win::Basic;
using s::gui::menuitem::MenuItem;

// Creation goes through the base class first. Only when that fails is the creation-failed notice
// shown, and then false goes back to the caller.
bool MenuEx::createNativeWindow(HWND parent) {
    if (ComponentBase::createNativeWindow(parent)) return true;
    showCreationFailed();
    return false;
}

MenuEx* MenuEx::obtain() { return s::thread::Pool<MenuEx>::obtain(); }

void MenuEx::releaseToPool() { s::thread::Pool<MenuEx>::release(this); }

// Tearing down runs the same reset as reuse: items and pop-ups go back to their pools, and the bar
// stops listening to its localizer and skinner.
MenuEx::~MenuEx() { resetForReuse(); }

// The bar leaves its localizer and skinner before anything else is cleared, so neither can call
// back into a half-reset bar. The bar owns every entry's item or pop-up and hands each back to its
// pool. After this the spacing is 6 by 3, the minimum width is zero and no command is chosen.
void MenuEx::resetForReuse() {
    leaveLocalizer();
    followSkinner(nullptr);
    ComponentBase::resetForReuse();
    for (Entry& entry : m_entries) {
        if (entry.item) entry.item->releaseToPool();
        if (entry.popup) entry.popup->releaseToPool();
    }
    m_entries.clear();
    m_hovered = -1;
    m_pressed = m_open = m_switchRequested = m_closedOnce = false;
    m_lastClose = 0;
    m_collapsedBar = m_lastRightAligned = m_lastAsLink = m_openOnHover = false;
    m_zeroMinWidth = true;
    m_spacingX = 6;
    m_spacingY = 3;
    m_chosen = -1;
    m_commandListeners.clear();
    m_retextListeners.clear();
    m_dropDownListeners.clear();
    // Dropping the drawer also releases both fonts. The next measure or paint takes the default
    // drawer again through makeFonts.
    setDrawer(nullptr, false);
}

// Called before any localizer change, so the bar is never on two localizers' listener lists.
void MenuEx::leaveLocalizer() {
    if (m_localizer) m_localizer->removeListener(this);
    m_localizer = nullptr;
}

// Without a drawer of its own the bar paints with the reset look of the menu drawer.
void MenuEx::setDrawer(s::gui::drawer::IMenu* drawer, bool owned) {
    m_drawer.set(drawer, owned);
    // The fonts are made from the drawer's font settings, so they are remade lazily for the new
    // drawer. Measuring and repainting happen only once a window exists.
    releaseFonts();
    if (m_hWnd) {
        measure();
        redraw();
    }
}

void MenuEx::releaseFonts() {
    if (m_normalFont) m_normalFont->releaseToPool();
    if (m_highlightFont) m_highlightFont->releaseToPool();
    m_normalFont = m_highlightFont = nullptr;
}

// On the first measure with a window, setDrawer here calls measure, which calls makeFonts again.
// That inner call finds the drawer, makes both fonts and measures. Back here, both fonts are
// already set and nothing is made twice.
void MenuEx::makeFonts() {
    if (!m_drawer) setDrawer(Basic::obtain(), true);
    // If no default drawer could be obtained, the bar stays without fonts; measure and
    // paintContent check for that and do nothing.
    if (!m_drawer) return;
    if (!m_normalFont) m_normalFont = m_drawer->getNormalFont()->makeFont();
    if (!m_highlightFont) m_highlightFont = m_drawer->getHighlightFont()->makeFont();
}

void MenuEx::setParent(s::gui::IComponent* parent) {
    if (!parent) {
        // SendMessageW waits, so the window's timer and capture are ended before the bar leaves
        // its localizer, skinner and parent.
        if (m_hWnd) ::SendMessageW(m_hWnd, kDestroyOwnWindow, 0, 0);
        leaveLocalizer();
        followSkinner(nullptr);
        ComponentBase::setParent(nullptr);
        return;
    }
    s::gui::IWindow* window = parent->getWindow();
    s::gui::ITextLocalizer* localizer = window ? window->getLocalizer() : nullptr;
    // The localizer is swapped only when it differs, so re-parenting within one window does not
    // add the bar as a listener twice.
    if (localizer != m_localizer) {
        leaveLocalizer();
        m_localizer = localizer;
        if (localizer) localizer->addListener(this);
    }
    followSkinner(window ? window->getSkinner() : nullptr);
    retextCaptions();
    ComponentBase::setParent(parent);
    measure();
}

void MenuEx::addItemByTextId(MenuItem* item) {
    if (!item) return;
    // The caption starts empty and is filled from the item by retextCaptions before measuring.
    m_entries.push_back(Entry{item, nullptr, L"", RECT{}});
    retextCaptions();
    measure();
}

void MenuEx::addItem(s::gui::IPopupMenu* menu) {
    // Only the library's PopupMenu can be an entry; any other IPopupMenu is ignored and nothing is
    // added.
    auto* popup = dynamic_cast<PopupMenu*>(menu);
    if (!popup) return;
    m_entries.push_back(Entry{nullptr, popup, L"", RECT{}});
    popup->setHost(this);
    retextCaptions();
    measure();
}

// Each entry's caption is copied out of its item or pop-up; measure and paint use only these
// copies. Without a localizer, entries keep whatever localizer they already had.
void MenuEx::retextCaptions() {
    for (Entry& entry : m_entries) {
        if (entry.item) {
            if (m_localizer) entry.item->setLocalizer(m_localizer);
            entry.caption = entry.item->getCaption();
        } else {
            if (m_localizer) entry.popup->setLocalizer(m_localizer);
            entry.caption = entry.popup->getTitle();
        }
    }
}

// Plain entries are compared directly and drop-downs are searched through their own items. The
// first entry that matches decides the answer.
bool MenuEx::hasCommand(int32_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.item && entry.item->getCommandId() == id) return true;
        if (entry.popup && entry.popup->hasCommand(id)) return true;
    }
    return false;
}

bool MenuEx::isItemChecked(int32_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.item && entry.item->getCommandId() == id) return entry.item->isChecked();
        if (entry.popup && entry.popup->hasCommand(id)) return entry.popup->isItemChecked(id);
    }
    return false;
}

// For a plain entry, the comma gives true after setChecked. A pop-up answers false when it lacks
// the id, so the search goes on to the next entry.
bool MenuEx::setItemChecked(int32_t id, bool checked) {
    for (Entry& entry : m_entries) {
        if (entry.item && entry.item->getCommandId() == id) return entry.item->setChecked(checked), true;
        if (entry.popup && entry.popup->setItemChecked(id, checked)) return true;
    }
    return false;
}

void MenuEx::chooseCommand(int32_t id) {
    // The id is stored before the listeners fire, so they see the command just chosen.
    m_chosen = id;
    m_commandListeners.fire(this, 0);
}

void MenuEx::setSpacing(int32_t x, int32_t y) {
    m_spacingX = x;
    m_spacingY = y;
    measure();
}

void MenuEx::setCollapsed(bool collapsed) {
    // A collapsed bar counts its whole area as entry 0 in entryAt.
    m_collapsedBar = collapsed;
    measure();
    redraw();
}

void MenuEx::relocalize() {
    retextCaptions();
    measure();
    redraw();
}

void MenuEx::onEvent(void* source, int32_t code) {
    // Only events from the current localizer count; a null source is ignored even while there is
    // no localizer.
    if (!source || source != static_cast<void*>(m_localizer)) return;
    // When passToUiThread takes the event, the call ends here. Otherwise captions are re-read, the
    // retext listeners hear of it, and then the bar re-measures and repaints.
    if (passToUiThread(this, source, code)) return;
    retextCaptions();
    m_retextListeners.fire(this, 0);
    measure();
    redraw();
}

void MenuEx::followSkinner(s::gui::drawer::Skinner* skinner) {
    // Following the same skinner again is a no-op, so the bar is never added twice to its list.
    if (skinner == m_skinner) return;
    if (m_skinner) m_skinner->removeListener(this);
    m_skinner = skinner;
    if (!skinner) return;
    skinner->addListener(this);
    takeSkinDrawer();
}

// Until a skin gives one, the bar keeps the drawer it has (its own default at first).
void MenuEx::takeSkinDrawer() {
    s::gui::drawer::ISkin* skin = m_skinner ? m_skinner->getCurrentSkin() : nullptr;
    // The skin keeps ownership of its menu drawer. A skin without one leaves the current drawer in
    // place.
    if (skin && skin->getMenuDrawer()) setDrawer(skin->getMenuDrawer(), false);
}

// A skin chosen on another thread is taken on the bar's UI thread, where it paints.
void MenuEx::onEvent(s::gui::drawer::Skinner* source, int32_t) {
    if (source != m_skinner) return;
    // onUiThread waits with kWaitForever until the UI thread has taken the drawer. Without a
    // window, on the bar's own thread, or when onUiThread fails, the drawer is taken right here.
    if (m_hWnd && m_window && !isOnOwnThread() &&
        onUiThread(*m_window, [this] { takeSkinDrawer(); }, kWaitForever))
        return;
    takeSkinDrawer();
}

void MenuEx::fontsChanged() {
    // The fonts are remade from the drawer's changed settings on the next measure or paint.
    releaseFonts();
    measure();
    redraw();
}

void MenuEx::setFontSize(int32_t points) {
    // makeFonts first makes sure a drawer exists to hold the setting. The normal and highlight
    // fonts always get the same value.
    makeFonts();
    if (!m_drawer) return;
    m_drawer->getNormalFont()->setPointSize(points);
    m_drawer->getHighlightFont()->setPointSize(points);
    fontsChanged();
}

void MenuEx::setFontBold(bool bold) {
    makeFonts();
    if (!m_drawer) return;
    m_drawer->getNormalFont()->setBold(bold);
    m_drawer->getHighlightFont()->setBold(bold);
    fontsChanged();
}

void MenuEx::setFontUnderline(bool underline) {
    makeFonts();
    if (!m_drawer) return;
    m_drawer->getNormalFont()->setUnderline(underline);
    m_drawer->getHighlightFont()->setUnderline(underline);
    fontsChanged();
}

void MenuEx::measure() {
    makeFonts();
    if (!m_drawer || !m_normalFont) return;
    std::vector<const wchar_t*> captions;
    std::vector<RECT> rects(m_entries.size());
    for (const Entry& entry : m_entries) captions.push_back(entry.caption.c_str());
    // The drawer measures against a screen DC, fills one rectangle per entry and returns the bar's
    // least and wanted size. The caption pointers stay valid only while m_entries is not changed.
    const s::gui::drawer::MenuMeasure size =
        m_drawer->measure(CClientDC(nullptr), captions.data(), rects.data(), static_cast<int32_t>(m_entries.size()),
                          m_normalFont, m_spacingX, m_spacingY, m_collapsedBar);
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rect = rects[i];
    // While m_zeroMinWidth is set (the default after a reset), the bar may be made narrower than
    // its entries.
    setMinimumSize(m_zeroMinWidth ? 0 : size.minWidth, size.minHeight);
    setTargetSize(size.targetWidth, size.targetHeight);
}

RECT MenuEx::placedRect(uint32_t index) const {
    RECT r = m_entries[index].rect;
    // Only the last entry moves, so that its right edge meets the bar's. For example, with m_width
    // 300 and a rectangle from 200 to 240, the offset is 60 and the entry lies from 260 to 300.
    if (m_lastRightAligned && index + 1 == m_entries.size()) OffsetRect(&r, m_width - r.right, 0);
    return r;
}

int32_t MenuEx::entryAt(int32_t x, int32_t y) const {
    if (m_entries.empty()) return -1;
    const POINT p = {x, y};
    // Collapsed, any point inside the client area means entry 0. PtInRect leaves out the right and
    // bottom edges.
    if (m_collapsedBar) {
        const RECT all = {0, 0, m_width, m_height};
        return PtInRect(&all, p) ? 0 : -1;
    }
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
        const RECT r = placedRect(i);
        if (PtInRect(&r, p)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Over the background paintBuffered laid down: the entries, as the drawer paints them.
void MenuEx::paintContent(HDC dc, int32_t width, int32_t height) {
    makeFonts();
    if (m_drawer && m_normalFont) {
        std::vector<const wchar_t*> captions;
        std::vector<RECT> rects;
        for (const Entry& entry : m_entries) {
            captions.push_back(entry.caption.c_str());
            rects.push_back(entry.rect);
        }
        s::gui::drawer::MenuState state;
        state.hovered = m_hovered;
        // An open drop-down keeps its entry painted as pressed.
        state.pressed = m_pressed || m_open;
        state.collapsed = m_collapsedBar;
        state.lastRightAligned = m_lastRightAligned;
        state.lastAsLink = m_lastAsLink;
        m_drawer->drawEntries(dc, 0, 0, width, height, captions.data(), rects.data(),
                              static_cast<int32_t>(m_entries.size()), m_normalFont, m_highlightFont, m_spacingX,
                              m_spacingY, state);
    }
}

void MenuEx::onMouseMove(int32_t x, int32_t y) {
    const int32_t entry = entryAt(x, y);
    // The bar captures the mouse over an entry so that it also sees the cursor leave. It lets the
    // capture go off the entries only when nothing is open or pressed.
    if (entry >= 0 && ::GetCapture() != m_hWnd && !m_open) ::SetCapture(m_hWnd);
    if (entry < 0 && !m_open && !m_pressed && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (entry == m_hovered) return;
    // While a menu is open, only another drop-down entry switches menus. Plain entries and empty
    // space leave the hover as it is.
    if (m_open && entry >= 0 && m_entries[entry].popup) {
        // The open menu closes and the loop in openDropDowns opens the hovered one next.
        m_hovered = entry;
        m_switchRequested = true;
        ::EndMenu();
        redraw();
        return;
    }
    if (m_open) return;
    m_hovered = entry;
    redraw();
    if (m_openOnHover && entry >= 0 && m_entries[entry].popup) openDropDowns();
}

void MenuEx::onButtonDown(int32_t x, int32_t y) {
    const int32_t entry = entryAt(x, y);
    if (entry < 0) return;
    m_hovered = entry;
    m_pressed = true;
    ::SetCapture(m_hWnd);
    redraw();
    // A click on the bar while a menu is open only closes that menu; openDropDowns then clears the
    // press.
    if (m_open) {
        ::EndMenu();
        return;
    }
    // A press that comes within kReopenGuardMs of a menu closing does not open a drop-down again,
    // so a click that just closed a menu does not reopen it.
    if (m_closedOnce && ::GetTickCount() - m_lastClose < kReopenGuardMs) return;
    if (m_entries[entry].popup) openDropDowns();
}

void MenuEx::onButtonUp() {
    // Only a press that started on the bar ends here.
    if (!m_pressed) return;
    m_pressed = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The command is the entry under the cursor at release, as onMouseMove kept it. A release off
    // the entries has -1 and chooses nothing. The bounds check covers entries removed while the
    // button was down.
    const int32_t entry = m_hovered;
    m_hovered = -1;
    if (entry >= 0 && entry < static_cast<int32_t>(m_entries.size()) && m_entries[entry].item)
        chooseCommand(m_entries[entry].item->getCommandId());
    redraw();
}

namespace {
// The bar whose drop-down the menu loop of this thread runs, for the keys the loop leaves.
thread_local MenuEx* t_tracking = nullptr;
}  // namespace

void MenuEx::openByKey(wchar_t key) {
    int32_t chosen = -1;
    // Only drop-down entries are looked at. Key 0 picks the first of them; otherwise the first
    // caption letter must match the key ignoring case. CharUpperW with a pointer whose high word
    // is zero upper-cases that single character.
    for (uint32_t i = 0; i < m_entries.size() && chosen < 0; ++i) {
        if (!m_entries[i].popup) continue;
        const wchar_t first = m_entries[i].caption.empty() ? 0 : m_entries[i].caption[0];
        if (key == 0 || (first && ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(first))) ==
                                      ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key)))))
            chosen = static_cast<int32_t>(i);
    }
    if (chosen < 0 || m_open) return;
    m_hovered = chosen;
    redraw();
    openDropDowns();
}

// The next drop-down entry after (step 1) or before (step -1) an entry, wrapping round.
int32_t MenuEx::neighbourDropDown(int32_t from, int32_t step) const {
    const int32_t count = static_cast<int32_t>(m_entries.size());
    for (int32_t n = 1; n <= count; ++n) {
        // Adding count before the second modulo keeps a negative step in range. With 4 entries,
        // from 0 and step -1, (0 - 1) % 4 is -1, -1 + 4 is 3, and 3 % 4 is 3.
        const int32_t at = ((from + step * n) % count + count) % count;
        if (m_entries[at].popup) return at;
    }
    // When no entry is a drop-down, the starting entry comes back. When it is the only drop-down,
    // the loop reaches it itself at n equal to count.
    return from;
}

// The menu loop gives Left and Right of a drop-down without sub-menus to nobody: they walk
// the bar here, as they walk a system menu bar.
LRESULT CALLBACK MenuEx::menuKeys(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    MenuEx* bar = t_tracking;
    // Every Left or Right key-down that the loop filters while a bar entry is hovered is taken
    // here. Returning TRUE keeps the loop from handling it, and EndMenu ends the track so
    // openDropDowns opens the neighbour.
    if (code == MSGF_MENU && bar && message && message->message == WM_KEYDOWN &&
        (message->wParam == VK_LEFT || message->wParam == VK_RIGHT) && bar->m_hovered >= 0) {
        bar->m_hovered = bar->neighbourDropDown(bar->m_hovered, message->wParam == VK_RIGHT ? 1 : -1);
        bar->m_switchRequested = true;
        ::EndMenu();
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MenuEx::openDropDowns() {
    // Each pass tracks one drop-down, and TrackPopupMenu blocks until it closes. A switch
    // requested meanwhile by onMouseMove or menuKeys sets m_hovered, and the loop opens that entry
    // next. A close without a switch ends the loop.
    m_switchRequested = true;
    while (m_switchRequested) {
        m_switchRequested = false;
        if (m_hovered < 0 || !m_entries[m_hovered].popup) break;
        PopupMenu* popup = m_entries[m_hovered].popup;
        const RECT r = placedRect(static_cast<uint32_t>(m_hovered));
        POINT at = {r.left, r.bottom};
        ::ClientToScreen(m_hWnd, &at);
        // Set before every track: a stale value could name a window that is gone.
        MENUINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIM_MENUDATA;
        // The drop-down's menu data carries the bar's window handle.
        info.dwMenuData = reinterpret_cast<ULONG_PTR>(m_hWnd);
        ::SetMenuInfo(popup->handle(), &info);
        m_open = true;
        m_pressed = false;
        m_dropDownListeners.fire(this, 1);
        redraw();
        // The previous tracking bar is saved and put back after the track, so a loop started
        // inside another loop on this thread restores the outer bar.
        MenuEx* outer = t_tracking;
        t_tracking = this;
        // Without TPM_RETURNCMD, a chosen command arrives as WM_COMMAND at the bar's window. The
        // entry's lower-left corner in screen coordinates places the drop-down.
        HHOOK keys = ::SetWindowsHookExW(WH_MSGFILTER, &menuKeys, nullptr, ::GetCurrentThreadId());
        ::TrackPopupMenu(popup->handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_NOANIMATION, at.x,
                         at.y, 0, m_hWnd, nullptr);
        if (keys) ::UnhookWindowsHookEx(keys);
        t_tracking = outer;
        ::KillTimer(m_hWnd, kHoverTimer);
    }
    // The close time feeds the reopen guard in onButtonDown. Hover, press and capture are all
    // cleared once the last drop-down is gone.
    m_lastClose = ::GetTickCount();
    m_closedOnce = true;
    m_open = false;
    m_pressed = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_hovered = -1;
    redraw();
}

bool MenuEx::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    case WM_PAINT:
        paintBuffered(false);
        *result = 0;
        return true;
    case WM_NCHITTEST: {
        POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(m_hWnd, &p);
        *result = entryAt(p.x, p.y) >= 0 || ::GetCapture() == m_hWnd ? HTCLIENT : HTTRANSPARENT;
        return true;
    }
    case WM_MOUSEMOVE:
        onMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        *result = 0;
        return true;
    case WM_LBUTTONDOWN:
        onButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        *result = 0;
        return true;
    case WM_LBUTTONUP:
        onButtonUp();
        *result = 0;
        return true;
    case WM_MEASUREITEM:
        // Only entries that PopupMenu draws itself are answered; any other owner-drawn item goes
        // on to the default handling.
        if (!PopupMenu::measureOwnEntry(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return false;
        *result = TRUE;
        return true;
    case WM_DRAWITEM:
        if (!PopupMenu::drawOwnEntry(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
        *result = TRUE;
        return true;
    // Each pop-up the loop opens, sub-menus included, restarts the same 10 ms timer. The timer is
    // killed after each track in openDropDowns.
    case WM_INITMENUPOPUP:
        ::SetTimer(m_hWnd, kHoverTimer, 10, nullptr);
        *result = 0;
        return true;
    case WM_TIMER: {
        if (wParam != kHoverTimer) return false;
        // The menu loop holds the mouse; the bar follows the cursor by itself.
        POINT p = {};
        ::GetCursorPos(&p);
        ::ScreenToClient(m_hWnd, &p);
        onMouseMove(p.x, p.y);
        *result = 0;
        return true;
    }
    case WM_COMMAND:
        // A menu command has a notification code of 0 and no control handle. Accelerator and
        // control notifications go on to the base class. Only the low 16 bits of an id are
        // compared.
        if (HIWORD(wParam) != 0 || lParam != 0) return false;
        if (hasCommand(LOWORD(wParam))) chooseCommand(LOWORD(wParam));
        *result = 0;
        return true;
    case kDestroyOwnWindow:
        // The bar's own timer and capture end with it; the window itself goes as every
        // component's does.
        ::KillTimer(m_hWnd, kHoverTimer);
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return ComponentBase::handleMessage(result, message, wParam, lParam);
    default:
        return ComponentBase::handleMessage(result, message, wParam, lParam);
    }
}

MenuEx* newMenuEx(int32_t widthPercent) {
    MenuEx* bar = MenuEx::obtain();
    if (!bar) return nullptr;
    // A negative percentage leaves the target size as it is. -1 is passed through as
    // setTargetPercent's second value.
    if (widthPercent >= 0) bar->setTargetPercent(widthPercent, -1);
    return bar;
}

}  // namespace s::gui::win
