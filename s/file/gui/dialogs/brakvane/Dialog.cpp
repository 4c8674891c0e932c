// s/file/gui/dialogs/brakvane/Dialog.cpp
//
// The product dialog: its methods and their panels, the wiper it owns (from the wiper
// source, given back at release), the run and the list of what the run left. The panels
// and the end-of-run list live on the window's UI thread; the run, the hand-over to the
// wiper and the collecting of what was left run on the dialog's worker, and none of their
// disk work holds the dialog's lock, which the UI thread takes at every drop and close.
#include "s/file/gui/dialogs/brakvane/Dialog.h"

#include <windows.h>
#include <cwchar>

#include "s/app/IAppWindow.h"
#include "s/file/win/PathText.h"
#include "s/file/win/PathWin.h"
#include "s/file/wiper/IMethod.h"
#include "s/file/wiper/IWiper.h"
#include "s/file/wiper/win/Method_DoD.h"
#include "s/file/wiper/win/Method_DoD_E.h"
#include "s/file/wiper/win/Method_Gutmann.h"
#include "s/file/wiper/win/Method_Pseudorandom.h"
#include "s/file/wiper/win/Wiper.h"
#include "s/gui/IBox.h"
#include "s/gui/IWindow.h"
#include "s/gui/combobox/ComboBoxItem.h"
#include "s/gui/win/Box.h"
#include "s/gui/win/ComboBox.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/Window.h"
#include "s/lang/Localizer.h"
#include "s/thread/Pool.h"

namespace s::file::gui::dialogs::brakvane {

namespace {

using s::file::wiper::IWiper;
using s::file::wiper::Survival;

struct MethodRow {
    int32_t caption;
    int32_t repeats;
    int32_t line;
    int32_t count;
};

constexpr MethodRow kMethods[Dialog::kMethodCount] = {
    {1100000, 20, 1200100, 1200101},  // Gutmann
    {1100100, 15, 1200200, 1200201},  // DoD E, C, E
    {1100200, 7, 1200300, 1200301},   // DoD E
    {1100300, 2, 1200400, 1200401},   // pseudo-random
};
constexpr int32_t kPanelTitleText = 1200000;
constexpr int32_t kStepTexts[] = {1200901, 1200902, 1200903, 1200904};

// How an item of the end-of-run list was left, in the pack's words.
struct SurvivalRow {
    Survival why;
    int32_t text;
};
constexpr SurvivalRow kSurvivalTexts[] = {
    {Survival::kLeftAsItWas, 1500110},        // "left as it was"
    {Survival::kNotFound, 1500120},           // "not found"
    {Survival::kThroughLink, 1500130},        // "a link: it and its target were left as they were"
    {Survival::kOtherNames, 1500140},         // "it has other names (hard links): left as it was"
    // "partly overwritten: part of its data may still be readable; its name remains, its size may have changed"
    {Survival::kPartlyOverwritten, 1500150},
    {Survival::kPartlyWiped, 1500160},        // "partly wiped: some of its contents are destroyed"
    {Survival::kNameLeft, 1500170},           // "its data is destroyed, its name remains"
    {Survival::kNameLeftAs, 1500180},         // "its data is destroyed, it remains as {name}"
    {Survival::kStreamsUnknown, 1500190},     // "its data is destroyed, its streams could not be listed"
};

IWiper* obtainPooledWiper() { return s::thread::Pool<s::file::wiper::win::Wiper>::obtain(); }

void releasePooledWiper(IWiper* wiper) {
    static_cast<s::file::wiper::win::Wiper*>(wiper)->releaseToPool();
}

constexpr Dialog::WiperSource kPooledWipers = {&obtainPooledWiper, &releasePooledWiper};
const Dialog::WiperSource* g_wipers = &kPooledWipers;

void addTo(s::gui::IComponent* parent, s::gui::IComponent* child) {
    if (parent && child) parent->addChild(child);
}

// The shell hands over whole, resolved paths: a "." or ".." component never came from a drop
// of the item it names. Under Wine it came from a host name holding "..\" whose backslash the
// DOS form of its path reads as a separator; the path would climb to another item.
bool hasDotComponent(const wchar_t* path) {
    const uint32_t length = static_cast<uint32_t>(wcslen(path));
    const uint32_t end = s::file::win::lengthWithoutTrailingSeparators(path, length);
    uint32_t start = end;
    while (start > 0 && !s::file::win::isPathSeparator(path[start - 1])) --start;
    const bool lastIsDots = (end - start == 1 || end - start == 2) && path[start] == L'.' && path[end - 1] == L'.';
    return lastIsDots || s::file::win::hasInnerDotComponent(path, length);
}

}  // namespace

void Dialog::setWiperSource(const WiperSource* source) { g_wipers = source ? source : &kPooledWipers; }

Dialog::~Dialog() { resetForReuse(); }

Dialog* Dialog::obtain(s::app::IAppWindow* owner) {
    Dialog* dialog = s::thread::Pool<Dialog>::obtain();
    if (dialog) dialog->attach(owner);
    return dialog;
}

s::base::IObject* Dialog::newInstance() const { return s::thread::Pool<Dialog>::obtain(); }

void Dialog::releaseToPool() { s::thread::Pool<Dialog>::release(this); }

// The base waits until the task ended; only then may the wiper go.
void Dialog::resetForReuse() {
    s::gui::dialogs::dragndrop::Dialog::resetForReuse();
    releaseWiper();
    clearFailures();
    m_notice.setText(L"");
}

void Dialog::clearFailures() {
    m_failures.reset();
    m_failureWhy.clear();
    m_failureNow.reset();
}

void Dialog::releaseWiper() {
    if (m_wiper) g_wipers->release(m_wiper);
    m_wiper = nullptr;
}

// --- methods ----------------------------------------------------------------------------

int32_t Dialog::methodIndexOf(int32_t comboIndex) {
    return comboIndex >= 0 && comboIndex < kMethodCount ? comboIndex : kDefaultMethod;
}

s::file::wiper::IMethod* Dialog::newMethod(int32_t index) {
    switch (methodIndexOf(index)) {
    case 0: return s::thread::Pool<s::file::wiper::win::Method_Gutmann>::obtain();
    case 1: return s::thread::Pool<s::file::wiper::win::Method_DoD>::obtain();
    case 2: return s::thread::Pool<s::file::wiper::win::Method_DoD_E>::obtain();
    default: return s::thread::Pool<s::file::wiper::win::Method_Pseudorandom>::obtain();
    }
}

int32_t Dialog::repeatCount(int32_t index) { return kMethods[methodIndexOf(index)].repeats; }

int32_t Dialog::survivalTextId(Survival why) {
    for (const SurvivalRow& row : kSurvivalTexts)
        if (row.why == why) return row.text;
    return 0;
}

bool Dialog::prepareWiper() {
    if (!m_wiper) m_wiper = g_wipers->obtain();
    if (!m_wiper) return false;
    if (m_wiper->isRunning()) return true;
    m_wiper->reset();
    // Without its write buffer a wiper must not run: the drop is refused instead.
    if (!m_wiper->prepare()) return false;
    // No selection (-1) takes the default method rather than none.
    const int32_t index = methodIndexOf(m_option ? m_option->getSelectedIndex() : -1);
    const int32_t count = repeatCount(index);
    m_wiper->setSizeChangeCount(count);
    m_wiper->setRenameCount(count);
    m_wiper->setAttributeChangeCount(count);
    m_wiper->setTimestampChangeCount(count);
    m_wiper->setMethod(newMethod(index));
    return true;
}

const wchar_t* Dialog::prepareFailureText() {
    return L"The shredder could not get the memory it works with. Nothing was shredded.";
}

// --- controls ---------------------------------------------------------------------------

s::gui::win::ComboBox* Dialog::createOptionControl() {
    s::gui::win::ComboBox* combo = s::gui::win::newComboBox(-1);
    if (!combo) return nullptr;
    combo->setTargetPercent(100, -1);  // the whole cell beside its label
    for (const MethodRow& row : kMethods)
        if (s::gui::combobox::ComboBoxItem* entry = s::gui::combobox::ComboBoxItem::create(m_localizer, row.caption))
            combo->addItem(entry);
    return combo;
}

s::gui::win::Box* Dialog::createDescriptionPanel() {
    s::gui::win::Box* stack = s::gui::win::newBox(s::gui::IBox::kPile, 0, 100, -1, 0, 0, 0, 0, 0);
    if (!stack) return nullptr;
    for (int32_t i = 0; i < kMethodCount; ++i) {
        s::gui::win::Box* panel = newMethodPanel(i);
        if (!panel) continue;
        // Only the panel itself: its rows stay visible for when it is shown.
        panel->setVisible(i == 0, false);
        stack->addChild(panel);
    }
    return stack;
}

s::gui::win::Box* Dialog::newMethodPanel(int32_t index) {
    const int32_t margin = 10 * m_scale;
    s::gui::win::Box* panel =
        s::gui::win::newBox(s::gui::IBox::kVertical, 0, 100, -1, 0, 0, 4 * m_scale, margin, margin);
    if (!panel) return nullptr;
    addTo(panel, s::gui::win::newLabel(kPanelTitleText, false, false));
    s::gui::win::Box* rows = s::gui::win::newBox(s::gui::IBox::kVertical, 0, 100, -1, 0, 0, 2 * m_scale, 0, 0);
    addTo(rows, s::gui::win::newLabel(kMethods[index].line, true, false));
    for (int32_t step : kStepTexts) {
        s::gui::win::Box* row = s::gui::win::newBox(s::gui::IBox::kRow, 0, 100, -1, 1, 0, 0, 0, 0);
        addTo(row, s::gui::win::newLabel(step, false, false));
        addTo(row, s::gui::win::newLabel(kMethods[index].count, false, false));
        addTo(rows, row);
    }
    addTo(panel, rows);
    return panel;
}

// The close prepares the wiper for the next start, but never under a run: the task may be
// between its last added path and the wiper's start, when the wiper does not run yet.
bool Dialog::onControlEvent(void* source, int32_t code) {
    if (!m_window || source != static_cast<s::gui::IWindow*>(m_window) || code != s::gui::kEventClose)
        return false;
    s::thread::Lock lock(m_lock);
    if (!m_busy) prepareWiper();
    return false;
}

// --- the run ----------------------------------------------------------------------------

void Dialog::run() {
    if (m_owner) m_owner->setTaskbarProgressState(m_window);
    sendStatus(kStart, 0, 0, nullptr);
    {
        s::thread::Lock lock(m_lock);
        clearFailures();
    }
    if (handOverQueue()) {
        const bool started = m_wiper->start();
        if (started) followWiper();
        // The loop ended by a cancel: the wiper is stopped before the end is reported.
        if (m_wiper->isRunning()) m_wiper->stop(true);
        collectFailures(started);
    }
    if (m_owner) m_owner->clearTaskbarProgress(m_window);
    sendStatus(kEnd, 0, 0, nullptr);
}

// False when there is nothing to hand over. The wiper looks at each path on the disk, so it
// is handed a copy of the queue, outside the lock. A path no drop gives is listed as left.
bool Dialog::handOverQueue() {
    s::str::strarray::StrArray paths;
    copyQueue(&paths);
    if (!m_wiper || paths.count() == 0) return false;
    for (uint32_t i = 0; i < paths.count() && !isCancelRequested(); ++i) {
        s::str::strbuffer::StrBuffer* path = paths.at(i);
        if (path && hasDotComponent(path->cString())) {
            s::thread::Lock lock(m_lock);
            addFailure(path->cString(), Survival::kLeftAsItWas, L"");
        } else if (path) {
            m_wiper->addPath(path->cString());
        }
    }
    return true;
}

void Dialog::followWiper() {
    s::str::strbuffer::StrBuffer* current = s::thread::Pool<s::str::strbuffer::StrBuffer>::obtain();
    while (m_wiper->isRunning()) {
        if (m_cancel) break;
        Sleep(kPollMs);
        int32_t percent = m_wiper->getProgressPercent();
        if (percent > 100) percent = 100;
        m_wiper->getCurrentPath(current);
        if (m_owner) m_owner->setTaskbarProgressValue(m_window, 100, static_cast<uint64_t>(percent));
        sendStatus(kUpdate, 100, percent, current ? current->cString() : L"");
        if (!m_wiper->isRunning()) break;
    }
    if (current) current->releaseToPool();
}

// What the run left: the wiper's list, and every queued item that is still there and not
// listed (a cancel before the wiper had it, a wiper that never started), as it was. The
// disk is asked about a copy of the queue outside the lock; only this thread adds to the
// list during a run, so it is read here without the lock.
void Dialog::collectFailures(bool started) {
    const uint32_t count = started ? m_wiper->getFailedCount() : 0;
    s::str::strbuffer::StrBuffer path, now;
    for (uint32_t i = 0; i < count; ++i) {
        Survival why = Survival::kUnknown;
        if (!m_wiper->getFailedEntry(i, &path, &why, &now)) break;
        s::thread::Lock lock(m_lock);
        addFailure(path.cString(), why, now.cString());
    }
    s::str::strarray::StrArray queue;
    copyQueue(&queue);
    for (uint32_t i = 0; i < queue.count(); ++i) {
        const wchar_t* queued = queue.at(i) ? queue.at(i)->cString() : nullptr;
        if (!queued || !isStillThere(queued) || isListed(queued)) continue;
        s::thread::Lock lock(m_lock);
        addFailure(queued, Survival::kLeftAsItWas, L"");
    }
}

void Dialog::addFailure(const wchar_t* path, Survival why, const wchar_t* nowNamed) {
    m_failures.addString(path);
    m_failureWhy.add(static_cast<int32_t>(why));
    m_failureNow.addString(nowNamed ? nowNamed : L"");
}

bool Dialog::isStillThere(const wchar_t* path) {
    s::file::win::PathWin* item = s::file::win::pathFromString(path);
    const bool there = item && item->exists();
    if (item) item->releaseToPool();
    return there;
}

// Listed by the same path, however it was written: the wiper lists the drive "D:\" as "D:".
bool Dialog::isListed(const wchar_t* path) const {
    s::file::win::PathWin queued;
    if (!queued.assignText(path)) return false;
    for (uint32_t i = 0; i < m_failures.count(); ++i) {
        s::file::win::PathWin listed;
        if (listed.assignText(m_failures.at(i)->cString()) &&
            _wcsicmp(listed.getFullPath(), queued.getFullPath()) == 0)
            return true;
    }
    return false;
}

// On the UI thread, in the end event, while the dialog is still busy: a drop meanwhile is
// refused. Nobody is told when the window was closed from outside.
void Dialog::onFinished() {
    if (m_failures.count() == 0 || isWindowClosed() || isEndingUnseen()) return;
    m_notice.setText(text(kNotWipedText));
    for (uint32_t i = 0; i < m_failures.count(); ++i) {
        m_notice.append(L"\r\n");
        appendFailureLine(i);
    }
    m_window->showInformation(m_notice.cString());
}

// "PATH (how it was left)".
void Dialog::appendFailureLine(uint32_t index) {
    m_notice.appendStr(m_failures.at(index));
    const int32_t id = survivalTextId(failureSurvival(index));
    if (!id) return;
    s::str::strbuffer::StrBuffer reason;
    reason.setText(text(id));
    const s::str::strbuffer::StrBuffer* now = m_failureNow.at(index);
    reason.replaceAll(L"{name}", now ? now->cString() : L"");
    m_notice.append(L" (");
    m_notice.appendStr(&reason);
    m_notice.appendChar(L')');
}

}  // namespace s::file::gui::dialogs::brakvane
