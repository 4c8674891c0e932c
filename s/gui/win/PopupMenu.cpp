// s/gui/win/PopupMenu.cpp
//
// The pop-up menu over a native one: entries and sub-menus kept in the native order, their
// texts re-written on a language change, radio and check marks, and the entries whose text
// the menu font cannot show handed to MenuItemFace. Owns its items and sub-menus; used on
// the UI thread that tracks it.
#include "s/gui/win/PopupMenu.h"

#include "mfc/CWnd.h"
#include "s/gui/IComponent.h"
#include "s/gui/ITextLocalizer.h"
#include "s/gui/IWindow.h"
#include "s/gui/menuitem/MenuItem.h"
#include "s/thread/Pool.h"
#include "s/gui/win/MenuItemFace.h"
#include "s/gui/win/OnUiThread.h"

namespace s::gui::win {

using s::gui::menuitem::MenuItem;

// Menus come from the per-thread pool; `newInstance` and `newPopupMenu` obtain them here.
PopupMenu* PopupMenu::obtain() { return s::thread::Pool<PopupMenu>::obtain(); }

void PopupMenu::releaseToPool() { s::thread::Pool<PopupMenu>::release(this); }

PopupMenu::~PopupMenu() { resetForReuse(); }

// The order matters. The menu leaves the localizer's listeners first, so no language change
// arrives while it is being emptied. `removeAll` then releases every item and sub-menu, and
// unhooks sub-menu handles with `RemoveMenu`, before `DestroyMenu` destroys this native menu.
void PopupMenu::resetForReuse() {
    if (m_localizer) m_localizer->removeListener(this);
    m_localizer = nullptr;
    removeAll();
    DestroyMenu();
    m_title.clear();
    m_titleId = -1;
    m_listeners.clear();
    m_chosen = -1;
    m_host = nullptr;
}

// The host passes down to every sub-menu. That way a sub-menu's `onEvent` can also find the window
// whose thread tracks the menu.
void PopupMenu::setHost(s::gui::IComponent* host) {
    m_host = host;
    for (const Entry& entry : m_entries)
        if (entry.sub) entry.sub->setHost(host);
}

// Made lazily on first call. Callers test the result, so a failed creation leaves every change to
// the menu undone.
HMENU PopupMenu::handle() {
    if (!m_hMenu) CreatePopupMenu();
    return m_hMenu;
}

void PopupMenu::addItem(MenuItem* item) { insertItem(item, getItemCount()); }

// The position is clamped to the count, so with 3 entries a position of 7 appends at 3. The item
// gets the localizer before its caption is read, so the native text is already the localized one.
// From here on the menu owns the item and releases it in `removeAt`.
void PopupMenu::insertItem(MenuItem* item, uint32_t position) {
    if (!item || !handle()) return;
    if (position > getItemCount()) position = getItemCount();
    if (m_localizer) item->setLocalizer(m_localizer);
    UINT flags = MF_BYPOSITION;
    if (item->isSeparator()) {
        flags |= MF_SEPARATOR;
    } else {
        flags |= MF_STRING | (item->isChecked() ? MF_CHECKED : MF_UNCHECKED);
    }
    InsertMenu(position, flags, static_cast<UINT_PTR>(item->getCommandId()),
               item->isSeparator() ? nullptr : item->getCaption());
    m_entries.insert(m_entries.begin() + position, Entry{item, nullptr});
    chooseFace(position);
}

// Only this toolkit's menus are accepted, never the menu itself. Both native menus must exist
// before the sub-menu's handle is appended.
void PopupMenu::addSubMenu(s::gui::IPopupMenu* sub) {
    auto* menu = dynamic_cast<PopupMenu*>(sub);
    if (!menu || menu == this || !handle() || !menu->handle()) return;
    AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menu->m_hMenu), menu->getTitle());
    m_entries.push_back(Entry{nullptr, menu});
    chooseFace(getItemCount() - 1);
    menu->setHost(m_host);
}

// Removing from the back leaves the positions of the entries still to be removed unchanged.
void PopupMenu::removeAll() {
    while (!m_entries.empty()) removeAt(getItemCount() - 1);
}

// The entry is copied before it is erased, because its item or sub-menu is released after the
// vector has changed.
bool PopupMenu::removeAt(uint32_t position) {
    if (position >= getItemCount()) return false;
    Entry entry = m_entries[position];
    m_entries.erase(m_entries.begin() + position);
    // A sub-menu's native menu belongs to the sub-menu: RemoveMenu leaves it alive for
    // the sub-menu to destroy, where DeleteMenu would destroy it under its owner.
    if (entry.sub) {
        ::RemoveMenu(m_hMenu, position, MF_BYPOSITION);
        entry.sub->releaseToPool();
    } else {
        DeleteMenu(position, MF_BYPOSITION);
        entry.item->releaseToPool();
    }
    return true;
}

bool PopupMenu::removeByCommandId(int32_t id) {
    uint32_t position = 0;
    return indexOfCommand(id, &position) && removeAt(position);
}

bool PopupMenu::removeByKey(int32_t key) {
    uint32_t position = 0;
    return indexOfKey(key, &position) && removeAt(position);
}

// Only this menu's own entries are searched, not its sub-menus. Separators are skipped because
// their command id marks no command. With duplicate ids the first match wins.
bool PopupMenu::indexOfCommand(int32_t id, uint32_t* index) {
    for (uint32_t i = 0; i < getItemCount(); ++i) {
        const MenuItem* item = m_entries[i].item;
        if (item && !item->isSeparator() && item->getCommandId() == id) return *index = i, true;
    }
    return false;
}

// Unlike the command search, separators are compared too.
bool PopupMenu::indexOfKey(int32_t key, uint32_t* index) {
    for (uint32_t i = 0; i < getItemCount(); ++i) {
        if (m_entries[i].item && m_entries[i].item->getKey() == key) return *index = i, true;
    }
    return false;
}

// Depth first: this menu's own entries come before any sub-menu's. `position` is written only by
// the search that found the command, so it indexes the returned holder.
PopupMenu* PopupMenu::holderOf(int32_t id, uint32_t* position) {
    if (indexOfCommand(id, position)) return this;
    for (const Entry& entry : m_entries) {
        if (!entry.sub) continue;
        if (PopupMenu* holder = entry.sub->holderOf(id, position)) return holder;
    }
    return nullptr;
}

MenuItem* PopupMenu::findItem(int32_t id) {
    uint32_t position = 0;
    PopupMenu* holder = holderOf(id, &position);
    return holder ? holder->m_entries[position].item : nullptr;
}

bool PopupMenu::hasCommand(int32_t id) { return findItem(id) != nullptr; }

// A null `sub` never matches, since entries holding only an item are skipped.
bool PopupMenu::setSubMenuEnabled(s::gui::IPopupMenu* sub, bool enabled) {
    for (uint32_t i = 0; i < getItemCount(); ++i) {
        if (m_entries[i].sub != sub || !m_entries[i].sub) continue;
        EnableMenuItem(i, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
        return true;
    }
    return false;
}

// The position belongs to the holder, so the holder's native menu is changed, not this one.
bool PopupMenu::setItemEnabled(int32_t id, bool enabled) {
    uint32_t position = 0;
    PopupMenu* holder = holderOf(id, &position);
    if (!holder) return false;
    holder->EnableMenuItem(position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    return true;
}

// Setting the same localizer again returns early, so the menu is never added twice as a listener.
void PopupMenu::setLocalizer(s::gui::ITextLocalizer* localizer) {
    if (m_localizer == localizer) return;
    if (m_localizer) m_localizer->removeListener(this);
    m_localizer = localizer;
    if (localizer) localizer->addListener(this);
    for (const Entry& entry : m_entries) {
        if (entry.item) entry.item->setLocalizer(localizer);
    }
}

bool PopupMenu::isItemChecked(int32_t id) {
    const MenuItem* item = findItem(id);
    return item && item->isChecked();
}

// The native mark is written only when the state changes. The answer is true whenever the command
// exists.
bool PopupMenu::setItemChecked(int32_t id, bool checked) {
    uint32_t position = 0;
    PopupMenu* holder = holderOf(id, &position);
    if (!holder) return false;
    MenuItem* item = holder->m_entries[position].item;
    if (item->isChecked() != checked) {
        item->setChecked(checked);
        holder->CheckMenuItem(position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
    return true;
}

// The holder rewrites the text, because the position is only valid in its native menu.
bool PopupMenu::setItemText(int32_t id, const wchar_t* text) {
    uint32_t position = 0;
    PopupMenu* holder = holderOf(id, &position);
    if (!holder) return false;
    holder->m_entries[position].item->setCaption(text);
    holder->writeText(position);
    return true;
}

bool PopupMenu::setItemTextId(int32_t id, int32_t textId) {
    uint32_t position = 0;
    PopupMenu* holder = holderOf(id, &position);
    if (!holder) return false;
    holder->m_entries[position].item->setTextId(textId);
    holder->writeText(position);
    return true;
}

// The text alone is rewritten, so the entry keeps its marks, its state and its sub-menu.
void PopupMenu::writeText(uint32_t position) {
    const Entry& entry = m_entries[position];
    if (entry.item && entry.item->isSeparator()) return;
    std::wstring text = entry.sub ? entry.sub->getTitle() : entry.item->getCaption();
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = &text[0];
    ::SetMenuItemInfoW(m_hMenu, position, TRUE, &info);
    chooseFace(position);
}

// The entry's data names its item or sub-menu, whose text is read when it is drawn.
void PopupMenu::chooseFace(uint32_t position) {
    const Entry& entry = m_entries[position];
    if (entry.item && entry.item->isSeparator()) return;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    if (!::GetMenuItemInfoW(m_hMenu, position, TRUE, &info)) return;
    const bool own = menuFontLacksLetters(entry.sub ? entry.sub->getTitle() : entry.item->getCaption());
    if (own == ((info.fType & MFT_OWNERDRAW) != 0)) return;
    // Stored as `IObject*` so that `ownEntryText` can tell an item from a sub-menu with
    // `dynamic_cast` on one pointer.
    s::base::IObject* named = entry.sub ? static_cast<s::base::IObject*>(entry.sub) : entry.item;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType = own ? info.fType | MFT_OWNERDRAW : info.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
    info.dwItemData = own ? reinterpret_cast<ULONG_PTR>(named) : 0;
    ::SetMenuItemInfoW(m_hMenu, position, TRUE, &info);
}

namespace {

// The text of an entry the program draws, and whether its check is a radio dot.
bool ownEntryText(ULONG_PTR data, std::wstring* text, bool* radio) {
    // The data is the `IObject*` that `chooseFace` stored. An object of any other type gives
    // false.
    auto* named = reinterpret_cast<s::base::IObject*>(data);
    if (auto* item = dynamic_cast<MenuItem*>(named)) {
        *text = item->getCaption();
        *radio = item->isRadio();
        return true;
    }
    if (auto* sub = dynamic_cast<PopupMenu*>(named)) {
        *text = sub->getTitle();
        *radio = false;
        return true;
    }
    return false;
}

}  // namespace

// False for controls that are not menus and for entries without data, which leaves them to the
// window's own handling.
bool PopupMenu::measureOwnEntry(MEASUREITEMSTRUCT* item) {
    std::wstring text;
    bool radio = false;
    if (item->CtlType != ODT_MENU || !item->itemData || !ownEntryText(item->itemData, &text, &radio)) return false;
    measureMenuEntry(item, text.c_str());
    return true;
}

bool PopupMenu::drawOwnEntry(const DRAWITEMSTRUCT* item) {
    std::wstring text;
    bool radio = false;
    if (item->CtlType != ODT_MENU || !item->itemData || !ownEntryText(item->itemData, &text, &radio)) return false;
    drawMenuEntry(item, text.c_str(), radio);
    return true;
}

// A sub-menu is re-texted first, and then its title is written here. Items without a text id
// (below 0) keep their literal caption. With `marksToo`, check and radio marks are applied again
// from the items' own state. A language change asks for this through `onEvent`; `relocalize` does
// not.
void PopupMenu::retext(bool marksToo) {
    for (uint32_t i = 0; i < getItemCount(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.sub) {
            entry.sub->retext(marksToo);
            writeText(i);
            continue;
        }
        if (entry.item->isSeparator()) continue;
        if (entry.item->getTextId() >= 0) writeText(i);
        if (!marksToo) continue;
        if (entry.item->isChecked()) CheckMenuItem(i, MF_BYPOSITION | MF_CHECKED);
        if (entry.item->isRadio()) CheckMenuRadioItem(i, i, i, MF_BYPOSITION);
    }
}

// The host is either the window itself or a component inside it. When there is no window, or the
// crossing fails (for instance when the window has no handle), the texts are written on the
// calling thread.
void PopupMenu::onEvent(void* source, int32_t) {
    if (!source || source != m_localizer) return;
    s::gui::IWindow* window = m_host ? dynamic_cast<s::gui::IWindow*>(m_host) : nullptr;
    if (!window && m_host) window = m_host->getWindow();
    // The window's UI thread tracks and reads the menu: the new texts are written there.
    if (window && onUiThread(*window, [this] { retext(true); }, kWaitForever))
        return;
    retext(true);
}

void PopupMenu::relocalize() { retext(false); }

// While a localizer is set, the title's text id wins over the literal title.
const wchar_t* PopupMenu::getTitle() {
    if (m_titleId >= 0 && m_localizer) return m_localizer->getText(m_titleId);
    return m_title.c_str();
}

void PopupMenu::setTitleId(int32_t id) {
    handle();
    m_titleId = id;
}

void PopupMenu::setTitle(const wchar_t* title) {
    handle();
    m_title = title ? title : L"";
}

// The last position is clamped, so with 4 entries a range of 0 to 9 becomes 0 to 3. Of the items
// in the range, only the one at `check` keeps its radio flag; sub-menus are skipped.
void PopupMenu::checkRadioRange(uint32_t check, uint32_t first, uint32_t last) {
    if (m_entries.empty() || first > last) return;
    if (last >= getItemCount()) last = getItemCount() - 1;
    CheckMenuRadioItem(first, last, check, MF_BYPOSITION);
    for (uint32_t i = first; i <= last; ++i) {
        if (m_entries[i].item) m_entries[i].item->setRadio(i == check);
    }
}

// The whole menu is treated as one radio group.
void PopupMenu::checkRadioAt(uint32_t position) {
    if (!m_entries.empty()) checkRadioRange(position, 0, getItemCount() - 1);
}

bool PopupMenu::checkRadioByCommand(int32_t id) {
    uint32_t position = 0;
    if (!indexOfCommand(id, &position)) return false;
    checkRadioAt(position);
    return true;
}

bool PopupMenu::checkRadioByKey(int32_t key) {
    uint32_t position = 0;
    if (!indexOfKey(key, &position)) return false;
    checkRadioAt(position);
    return true;
}

// The id is stored before the listeners fire, so they can read it through `getChosenCommand`.
void PopupMenu::choose(int32_t id) {
    m_chosen = id;
    m_listeners.fire(this, 0);
}

// The owner must have a native window with a handle. Without `TPM_RETURNCMD` the call answers
// nonzero on success, and the chosen command reaches that window as `WM_COMMAND`.
bool PopupMenu::trackWith(UINT flags, int32_t x, int32_t y, s::gui::IComponent* owner) {
    mfc::CWnd* window = owner ? owner->nativeWindow() : nullptr;
    if (!window || !window->m_hWnd || !handle()) return false;
    return TrackPopupMenu(flags | TPM_RIGHTBUTTON | TPM_NOANIMATION, x, y, window->m_hWnd) != FALSE;
}

bool PopupMenu::track(int32_t x, int32_t y, s::gui::IComponent* owner) { return trackWith(0, x, y, owner); }

bool PopupMenu::trackBottomAligned(int32_t x, int32_t y, s::gui::IComponent* owner) {
    return trackWith(TPM_BOTTOMALIGN, x, y, owner);
}

// The localizer is set before the title id, so `getTitle` answers with the localized text.
PopupMenu* newPopupMenu(int32_t titleTextId, s::gui::ITextLocalizer* localizer) {
    PopupMenu* menu = PopupMenu::obtain();
    if (!menu) return nullptr;
    menu->setLocalizer(localizer);
    menu->setTitleId(titleTextId);
    return menu;
}

}  // namespace s::gui::win
