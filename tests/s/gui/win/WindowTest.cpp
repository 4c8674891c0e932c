// tests/s/gui/win/WindowTest.cpp
//
// A Window driven from the test's thread, which owns no window, as the program's main
// thread drives its windows; every native effect is read back from the system.
#include "s/gui/win/Window.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "s/gui/layout/Vertical.h"
#include "s/gui/win/Messages.h"
#include "s/gui/win/PopupMenu.h"
#include "s/gui/win/WindowClass.h"
#include "s/system/monitor/win/Monitor.h"
#include "s/system/monitor/win/Monitors.h"
#include "support/Pooled.h"
#include "support/gui/Fakes.h"
#include "support/gui/GuiTest.h"
#include "support/gui/StayPut.h"
#include "support/gui/TestPanel.h"

namespace s::gui::win {
namespace {

using tests::Pooled;
using tests::gui::FakeLocalizer;
using tests::gui::FakeMenuBar;
using tests::gui::FakeSettings;
using tests::gui::phase;
using tests::gui::Recorder;
using tests::gui::saveScreenshot;
using tests::gui::TestPanel;

// Every test wraps the window this returns in Pooled; the one window taken without it, in the
// language test, is given back by hand with releaseToPool.
Window* newWindow() { return s::thread::Pool<Window, 0>::obtain(); }

// InternalGetWindowText reads the stored title without sending WM_GETTEXT to the window's thread.
// The zeroed 256-character buffer cuts longer titles, and it yields an empty string if the call
// fails.
std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, 256);
    return text;
}

// Outer rectangle in screen coordinates, frame included; if the call fails, every field stays
// zero.
RECT rectOf(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

class WindowTest : public tests::gui::GuiTest {};

// Counts the WM_KEYDOWN messages the window passes on to its default procedure. It is atomic
// because the UI thread increments it while the test thread resets and reads it.
std::atomic<int> g_defaultKeys{0};
// The default procedure the window had before the key test swapped in countingDefault; it is kept
// so each message can be forwarded and the original put back afterwards.
WNDPROC g_classProc = nullptr;

// Installed as the window's m_pfnSuper. It counts key downs and forwards every message unchanged,
// so the window behaves as before while the test sees which keys got past it.
LRESULT CALLBACK countingDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) ++g_defaultKeys;
    return CallWindowProcW(g_classProc, window, message, wParam, lParam);
}

TEST_F(WindowTest, IsMadeOnItsOwnUiThreadHiddenAndOwnedByTheInvisibleWindow) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    ASSERT_NE(handle, nullptr);
    // The thread that created the native window must be the window's own UI thread, not the
    // test's.
    DWORD uiThread = GetWindowThreadProcessId(handle, nullptr);
    EXPECT_NE(uiThread, GetCurrentThreadId());
    EXPECT_EQ(uiThread, window->uiThreadId());
    wchar_t className[64] = {};
    GetClassNameW(handle, className, 64);
    EXPECT_STREQ(className, kWindowClassName);
    EXPECT_EQ(textOf(handle), L"Window");
    EXPECT_STREQ(window->getTitle(), L"Window");
    EXPECT_FALSE(IsWindowVisible(handle));
    // Masking with the whole WS_OVERLAPPEDWINDOW group and comparing against it checks that every
    // bit of the group is set, not merely one of them.
    EXPECT_EQ(GetWindowLongW(handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    EXPECT_TRUE(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT r = rectOf(handle);
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 120);
    // The owner comes from GW_OWNER, not GetParent, because a top-level window has an owner rather
    // than a parent.
    HWND owner = GetWindow(handle, GW_OWNER);
    EXPECT_EQ(owner, window->invisibleHandle());
    EXPECT_EQ(GetWindowThreadProcessId(owner, nullptr), uiThread);
    LONG ownerEx = GetWindowLongW(owner, GWL_EXSTYLE);
    EXPECT_TRUE(ownerEx & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ownerEx & WS_EX_APPWINDOW);
    EXPECT_TRUE(GetWindowLongW(owner, GWL_STYLE) & WS_POPUP);
}

TEST_F(WindowTest, ShownHiddenMovedAndClosedFromAnotherThread) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    ASSERT_NE(handle, nullptr);
    // The Recorder counts its calls and notes the thread of the last one, so the close below can
    // be checked for both.
    Recorder closing;
    window->addCloseListener(&closing);
    phase("show");
    window->setBounds(100, 120, 320, 200);
    window->show(true, false);
    EXPECT_TRUE(IsWindowVisible(handle));
    EXPECT_TRUE(window->isVisible());
    RECT r = rectOf(handle);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_FALSE(saveScreenshot(handle, L"window_shown").empty());
    phase("move");
    window->setPosition(150, 160);
    r = rectOf(handle);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(window->getX(), 150);
    // These set the client size. The outer width then equals the client width plus getFrameWidth,
    // which the assertions below rely on.
    window->setInnerWidth(300);
    window->setInnerHeight(150);
    RECT client = {};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 150);
    EXPECT_EQ(window->getInnerWidth(), 300);
    EXPECT_EQ(window->getWidth(), 300 + window->getFrameWidth());
    EXPECT_FALSE(saveScreenshot(handle, L"window_moved").empty());
    phase("hide");
    window->show(false, false);
    EXPECT_FALSE(IsWindowVisible(handle));
    r = rectOf(handle);
    EXPECT_EQ(r.left, 150);  // a hidden top-level window is not parked off-screen
    phase("close");
    // It is shown again first so that the close starts from a visible window and the hiding can be
    // seen.
    window->show(true, false);
    window->close();
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_TRUE(IsWindow(handle));  // closing keeps the native window
    EXPECT_EQ(closing.calls.load(), 1);
    // close() is called from the test thread, yet the listener runs on the window's UI thread.
    EXPECT_EQ(closing.thread.load(), window->uiThreadId());
    window->close();  // a second close is ignored
    EXPECT_EQ(closing.calls.load(), 1);
    // With the window already closed, a zero timeout returns true at once.
    EXPECT_TRUE(window->waitUntilClosed(0));
}

TEST_F(WindowTest, CloseListenerCanVetoAndTheWindowStaysOpen) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    Recorder veto;
    bool vetoing = true;
    veto.action = [&] {
        // vetoClose is called from inside the close listener, while the close it refuses is still
        // running.
        if (vetoing) window->vetoClose();
    };
    window->addCloseListener(&veto);
    window->show(true, false);
    window->close();
    EXPECT_FALSE(window->isClosed());
    EXPECT_TRUE(IsWindowVisible(handle));
    // A vetoed close leaves nothing pending, so a short wait times out and returns false.
    EXPECT_FALSE(window->waitUntilClosed(50));
    EXPECT_FALSE(saveScreenshot(handle, L"window_close_vetoed").empty());
    vetoing = false;
    // Because this WM_CLOSE is posted, not sent, it is handled later on the UI thread, so the next
    // check waits for the close instead of reading the state at once.
    PostMessageW(handle, WM_CLOSE, 0, 0);  // the user's close, from the queue
    EXPECT_TRUE(window->waitUntilClosed(5000));
    EXPECT_FALSE(IsWindowVisible(handle));
    // Two calls: the vetoed close() and the posted close that went through.
    EXPECT_EQ(veto.calls.load(), 2);
}

// Shown from another thread, an application window is minimised, restored, brought to the
// front and shown, and its own thread serves the user between those steps: a close there (here
// from the activation the restore brings) leaves the window closed and hidden for good, never
// shown again by the steps left.
TEST_F(WindowTest, AWindowClosedWhileItIsShownStaysHidden) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    ASSERT_NE(handle, nullptr);
    // An application window runs through the minimise, restore and bring-to-front steps described
    // above, one of which activates it.
    window->setAppWindow(true);
    Recorder closer;
    // This closes from the activate listener, on the UI thread, while show from the test thread is
    // still working through its steps.
    closer.action = [&] { window->close(); };
    window->addActivateListener(&closer);
    window->show(true, true);
    // At least once, because activation can be reported more than once during those steps.
    EXPECT_GE(closer.calls.load(), 1);
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(IsWindowVisible(handle));
    // Checked again after a pause, so that a late show from one of the remaining steps would still
    // be caught.
    Sleep(200);
    EXPECT_FALSE(IsWindowVisible(handle));
}

TEST_F(WindowTest, SentUserEventReachesListenersOnTheUiThreadWithItsResult) {
    Pooled<Window> window(newWindow());
    Recorder listener;
    std::wstring name, text;
    int32_t v1 = 0, v2 = 0;
    listener.action = [&] {
        name = window->getEventName();
        text = window->getEventText();
        v1 = window->getEventValue1();
        v2 = window->getEventValue2();
        // The listener's result is what sendUserEvent returns: 40 + 2 = 42.
        window->setEventResult(v1 + v2);
    };
    window->addUserEventListener(&listener);
    EXPECT_EQ(window->sendUserEvent(L"ProcessStatusUpdate", 40, 2, L"C:\\a.txt"), 42);
    EXPECT_EQ(name, L"ProcessStatusUpdate");
    EXPECT_EQ(text, L"C:\\a.txt");
    EXPECT_EQ(v1, 40);
    EXPECT_EQ(v2, 2);
    EXPECT_EQ(listener.thread.load(), window->uiThreadId());
    // lastCode and lastSource are the event code and the source the listener was called with; the
    // source is the window seen through IWindow.
    EXPECT_EQ(listener.lastCode.load(), kEventUser);
    EXPECT_EQ(listener.lastSource, static_cast<IWindow*>(window.get()));
}

TEST_F(WindowTest, PostedUserEventCarriesItsOwnCopyOfTheValues) {
    Pooled<Window> window(newWindow());
    Recorder listener;
    std::wstring seenName, seenText;
    listener.action = [&] {
        const wchar_t* name = window->getEventName();
        const wchar_t* text = window->getEventText();
        seenName = name ? name : L"(none)";
        seenText = text ? text : L"(none)";
    };
    window->addUserEventListener(&listener);
    // The arrays are writable copies, so the test can change them after posting.
    wchar_t name[] = L"Posted";
    wchar_t text[] = L"first";
    ASSERT_TRUE(window->postUserEvent(name, 1, 2, text));
    wcscpy(name, L"Change");  // the sender's buffers change at once
    wcscpy(text, L"later");
    // Posted events are handled later on the UI thread, so this polls for up to 5000 ms until the
    // listener has run once.
    ASSERT_TRUE(tests::gui::eventually([&] { return listener.calls.load() == 1; }, 5000));
    // The listener still sees the values as they were when posted, so the post carried its own
    // copy.
    EXPECT_EQ(seenName, L"Posted");
    EXPECT_EQ(seenText, L"first");
    // A null name and text are accepted. The listener then reads null from the getters, which the
    // action turns into "(none)".
    ASSERT_TRUE(window->postUserEvent(nullptr, 0, 0, nullptr));
    ASSERT_TRUE(tests::gui::eventually([&] { return listener.calls.load() == 2; }, 5000));
    EXPECT_EQ(seenName, L"(none)");
    EXPECT_EQ(seenText, L"(none)");
}

TEST_F(WindowTest, NestedUserEventLeavesTheOuterEventsRecordIntact) {
    Pooled<Window> window(newWindow());
    Recorder listener;
    std::wstring outerAfterInner;
    LRESULT innerResult = 0;
    listener.action = [&] {
        // Only the nested "inner" event takes this branch, and it sets its own result of 7.
        if (wcscmp(window->getEventName(), L"outer") != 0) {
            window->setEventResult(7);
            return;
        }
        // The outer result is set before the nested send. The outer send must still return 5 after
        // the inner event has set 7.
        window->setEventResult(5);
        // A synchronous send from inside a listener, on the UI thread, while the outer event is
        // still in progress.
        innerResult = window->sendUserEvent(L"inner", 0, 0, L"");
        // Once the inner event returns, the event name reads "outer" again, so each event's record
        // outlives the nested one.
        outerAfterInner = window->getEventName();
    };
    window->addUserEventListener(&listener);
    EXPECT_EQ(window->sendUserEvent(L"outer", 0, 0, L""), 5);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(outerAfterInner, L"outer");
}

TEST_F(WindowTest, KeysAreStoredAndOnlyReturnIsConsumed) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    // Between the window and its class procedure: what the default procedure still gets.
    onUiThread(*window.get(), [&] {
        g_classProc = window->m_pfnSuper;
        window->m_pfnSuper = &countingDefault;
    }, kWaitForever);
    Recorder keys;
    bool rewrite = false;
    keys.action = [&] {
        // A listener may change the stored key, and what the window then passes on depends on the
        // changed key.
        if (rewrite) window->setLastKey(VK_RETURN);
    };
    window->addKeyDownListener(&keys);
    struct Case {
        WPARAM key;
        bool rewrite;
        int reachesDefault;
    } cases[] = {{VK_RETURN, false, 0}, {'A', false, 1}, {VK_SPACE, true, 0}, {VK_F5, false, 1}};
    for (const Case& c : cases) {
        g_defaultKeys = 0;
        rewrite = c.rewrite;
        // SendMessageW from another thread waits until the UI thread has handled the message, so
        // the counter is settled when it returns.
        SendMessageW(handle, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(g_defaultKeys.load(), c.reachesDefault) << c.key;
        EXPECT_EQ(window->getLastKey(), c.rewrite ? VK_RETURN : int32_t(c.key));
    }
    // One listener call per case, consumed or not.
    EXPECT_EQ(keys.calls.load(), 4);
    // The original procedure is put back on the UI thread before the window goes back to the pool.
    onUiThread(*window.get(), [&] { window->m_pfnSuper = g_classProc; }, kWaitForever);
}

TEST_F(WindowTest, UserSevenFiresOnlyItsOwnListeners) {
    Pooled<Window> window(newWindow());
    Recorder seven, user, close;
    window->addUser7Listener(&seven);
    window->addUserEventListener(&user);
    window->addCloseListener(&close);
    // kUser7 is answered with 0 and reaches only the user-7 listener, not the user-event or close
    // listeners.
    EXPECT_EQ(SendMessageW(window->getHandle(), kUser7, 0, 0), 0);
    EXPECT_EQ(seven.calls.load(), 1);
    EXPECT_EQ(seven.lastCode.load(), kEventUser7);
    EXPECT_EQ(user.calls.load(), 0);
    EXPECT_EQ(close.calls.load(), 0);
}

TEST_F(WindowTest, ActivationAndCommandsReachTheirListenersAndTheMenuBar) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    Recorder activated, deactivated;
    window->addActivateListener(&activated);
    window->addDeactivateListener(&deactivated);
    // The default procedure may activate the window for real after the sent message
    // (Wine 8.0 does), so each listener hears of it at least once.
    SendMessageW(handle, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_GE(activated.calls.load(), 1);
    EXPECT_EQ(activated.lastCode.load(), kEventActivate);
    EXPECT_TRUE(window->isActive());
    EXPECT_TRUE(IsWindowVisible(window->invisibleHandle()));  // shown, but 0 x 0
    SendMessageW(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_GE(deactivated.calls.load(), 1);
    EXPECT_EQ(deactivated.lastCode.load(), kEventDeactivate);
    EXPECT_FALSE(window->isActive());
    FakeMenuBar bar;
    // 42 is the only id in held; the sent command 43 leaves chosen at 0.
    bar.held = {42};
    window->setMenuBar(&bar);
    SendMessageW(handle, WM_COMMAND, MAKEWPARAM(43, 0), 0);
    EXPECT_EQ(bar.chosen.load(), 0u);
    // A posted command is handled later, so the check polls. chosenOnThread then shows the menu
    // bar was called on the UI thread.
    PostMessageW(handle, WM_COMMAND, MAKEWPARAM(42, 0), 0);
    EXPECT_TRUE(tests::gui::eventually([&] { return bar.chosen.load() == 42; }, 5000));
    EXPECT_EQ(bar.chosenOnThread.load(), window->uiThreadId());
    // The bar is destroyed before the window, since locals are destroyed in reverse order.
    // Detaching it here stops the window from holding a pointer to a dead bar.
    window->setMenuBar(nullptr);
}

// A context menu that notes the thread it is handed to its window on.
class NotingPopupMenu final : public PopupMenu {
public:
    // Written on the UI thread and read on the test thread, hence atomic.
    std::atomic<DWORD> hostedOnThread{0};
    // Notes the thread the window hands the menu over on, then hands over as usual.
    void setHost(s::gui::IComponent* host) override {
        hostedOnThread = GetCurrentThreadId();
        PopupMenu::setHost(host);
    }
};

// The menus a window reads on its UI thread (a click, a command, a key) are set there,
// whichever thread hands them over: never half replaced under a message.
TEST_F(WindowTest, MenusSetOnAnotherThreadAreTakenOnTheUiThread) {
    struct Case {
        const char* name;
        // Sets a menu on the window from the calling thread, clears it again and returns the
        // thread the menu reported.
        std::function<DWORD(Window*)> setAndTell;
    };
    const Case cases[] = {
        {"menu bar",
         [](Window* window) {
             FakeMenuBar bar;
             // The bar is local to the lambda, so it is cleared from the window before the lambda
             // returns and the bar is destroyed.
             window->setMenuBar(&bar);
             window->setMenuBar(nullptr);
             return bar.handleAskedOnThread.load();
         }},
        {"context menu",
         [](Window* window) {
             NotingPopupMenu menu;
             window->setContextMenu(&menu, false);
             window->setContextMenu(nullptr, false);
             return menu.hostedOnThread.load();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pooled<Window> window(newWindow());
        // The check below only means something if the test thread is not the window's UI thread.
        ASSERT_NE(window->uiThreadId(), GetCurrentThreadId());
        EXPECT_EQ(window->uiThreadId(), c.setAndTell(window.get()));
    }
}

TEST_F(WindowTest, StylesAndTopmostAreSetOnTheNativeWindow) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    // These read the style fresh on each call, so every assertion sees the current bits.
    auto style = [&] { return DWORD(GetWindowLongW(handle, GWL_STYLE)); };
    auto exStyle = [&] { return DWORD(GetWindowLongW(handle, GWL_EXSTYLE)); };
    struct Case {
        const char* what;
        std::function<void(bool)> set;
        std::function<DWORD()> read;
        DWORD bit;
    } cases[] = {
        {"maximize box", [&](bool on) { window->setMaximizeBox(on); }, style, WS_MAXIMIZEBOX},
        {"minimize box", [&](bool on) { window->setMinimizeBox(on); }, style, WS_MINIMIZEBOX},
        {"system menu", [&](bool on) { window->setSystemMenu(on); }, style, WS_SYSMENU},
        {"resizable", [&](bool on) { window->setResizable(on); }, style, WS_THICKFRAME},
        {"caption", [&](bool on) { window->setCaption(on); }, style, WS_CAPTION},
        {"tool window", [&](bool on) { window->setToolWindow(on); }, exStyle, WS_EX_TOOLWINDOW},
        {"client edge", [&](bool on) { window->setClientEdge(on); }, exStyle, WS_EX_CLIENTEDGE},
        {"app window", [&](bool on) { window->setAppWindow(on); }, exStyle, WS_EX_APPWINDOW},
    };
    // The window is shown first so that the app-window change, which hides and shows the window
    // again, acts on a visible one.
    window->show(true, false);
    for (const Case& c : cases) {
        // Each setter is checked both ways: its bit set after true, cleared after false.
        c.set(true);
        EXPECT_EQ(c.read() & c.bit, c.bit) << c.what;
        c.set(false);
        EXPECT_EQ(c.read() & c.bit, 0u) << c.what;
    }
    EXPECT_TRUE(IsWindowVisible(handle));  // the app-window change hid and showed it again
    // HWND_NOTOPMOST leaves an owned popup topmost (Wine 8.0, checked: it clears an
    // unowned one), and every Window is owned by its invisible window: only the way on is
    // read back from the system.
    window->setTopmost(true);
    EXPECT_TRUE(window->isTopmost());
    EXPECT_TRUE(exStyle() & WS_EX_TOPMOST);
    window->setTopmost(false);
    // Only the window's own flag is checked on the way off, as the comment above explains.
    EXPECT_FALSE(window->isTopmost());
    // Unframed makes the window a popup with no client edge; framed restores the full overlapped
    // style.
    window->setFramed(false);
    EXPECT_TRUE(style() & WS_POPUP);
    EXPECT_FALSE(exStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(saveScreenshot(handle, L"window_unframed").empty());
    window->setFramed(true);
    EXPECT_FALSE(style() & WS_POPUP);
    EXPECT_EQ(style() & WS_OVERLAPPEDWINDOW, DWORD(WS_OVERLAPPEDWINDOW));
    // The modal state disables the native window and enables it again.
    window->setModalState(true);
    EXPECT_FALSE(IsWindowEnabled(handle));
    window->setModalState(false);
    EXPECT_TRUE(IsWindowEnabled(handle));
}

TEST_F(WindowTest, ChildComponentGetsItsNativeWindowOnTheUiThreadAndLosesItWhenRemoved) {
    Pooled<Window> window(newWindow());
    // The test expects the panel exactly at the bounds given below, so the window's default layout
    // manager is replaced before the child is added.
    window->setLayoutManager(tests::gui::StayPut::shared());
    TestPanel* panel = s::thread::Pool<TestPanel>::obtain();
    panel->setMinimumSize(50, 30);
    panel->setBounds(5, 6, 70, 40);
    window->addChild(panel);
    // addChild has given the panel its native window by the time it returns.
    HWND child = panel->m_hWnd;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(panel->createdOnThread, window->uiThreadId());
    EXPECT_EQ(GetParent(child), window->getHandle());
    EXPECT_EQ(panel->getWindow(), static_cast<IWindow*>(window.get()));
    EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
    RECT r = rectOf(child);
    // Maps both corners of the rectangle from screen coordinates into the window's client
    // coordinates.
    MapWindowPoints(nullptr, window->getHandle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right - r.left, 70);
    // The window's minimum is the widest child's plus the frame.
    EXPECT_EQ(window->getMinWidth(), 50 + window->getFrameWidth());
    EXPECT_EQ(window->getMinHeight(), 30 + window->getFrameHeight());
    // An explicit minimum replaces the one derived from the children.
    window->setMinWidth(400);
    EXPECT_EQ(window->getMinWidth(), 400);
    panel->setVisible(false, false);
    EXPECT_FALSE(IsWindowVisible(child));
    panel->setPosition(8, 9);  // a layout does not show a hidden component
    EXPECT_FALSE(IsWindowVisible(child));
    // After removal the child's native window no longer exists and the window has no children.
    window->removeChild(panel, true);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(window->getChildCount(), 0u);
    // The explicit minimum stays after the only child is gone.
    EXPECT_EQ(window->getMinWidth(), 400);
    // A negative minimum reads back as 0.
    window->setMinWidth(-1);
    EXPECT_EQ(window->getMinWidth(), 0);
}

TEST_F(WindowTest, WithoutAManagerOfItsOwnTheWindowStacksItsChildrenInAColumn) {
    Pooled<Window> window(newWindow());
    EXPECT_EQ(window->getLayoutManager(), s::gui::layout::Vertical::shared());
    TestPanel* top = s::thread::Pool<TestPanel>::obtain();
    TestPanel* below = s::thread::Pool<TestPanel>::obtain();
    top->setMinimumSize(50, 30);
    below->setMinimumSize(40, 20);
    window->addChild(top);
    window->addChild(below);
    // The layout is run explicitly so the positions read below are final.
    window->doLayout();
    RECT a = rectOf(top->m_hWnd), b = rectOf(below->m_hWnd);
    EXPECT_EQ(a.bottom - a.top, 30);
    EXPECT_EQ(b.top, a.bottom);  // straight below the first, no gap
    EXPECT_EQ(b.left, a.left);
}

TEST_F(WindowTest, TargetSizeIsTheWorkAreaAndOffScreenWindowsComeBack) {
    Pooled<Window> window(newWindow());
    window->setBounds(100, 100, 300, 200);
    auto* monitor = s::system::monitor::win::monitorFromRect(100, 100, 300, 200);
    ASSERT_NE(monitor, nullptr);
    // With no fixed size, the target is the work area of the monitor that holds the window's
    // rectangle.
    EXPECT_EQ(window->getTargetWidth(), monitor->workAreaWidth());
    EXPECT_EQ(window->getTargetHeight(), monitor->workAreaHeight());
    // A fixed width overrides the work area; -1 removes it again.
    window->setFixedWidth(333);
    EXPECT_EQ(window->getTargetWidth(), 333);
    window->setFixedWidth(-1);
    window->sizeToTarget();
    EXPECT_EQ(window->getWidth(), monitor->workAreaWidth());
    window->setSize(300, 200);
    EXPECT_TRUE(window->isOnScreen());
    // (5000, 5000) is taken to lie beyond every monitor.
    window->setPosition(5000, 5000);
    EXPECT_FALSE(window->isOnScreen());
    window->setRecentreWhenOffScreen(false);
    EXPECT_TRUE(window->isOnScreen());  // nothing is ever off screen then
    window->setRecentreWhenOffScreen(true);
    window->moveOntoScreen();
    EXPECT_TRUE(window->isOnScreen());
    // The window is brought back so that its right edge meets the virtual screen's right edge: on
    // a single 1920-wide screen at 0, x becomes 1620.
    EXPECT_EQ(window->getX() + 300, GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    window->centreInParent();
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With no parent, the window is centred in the work area from SPI_GETWORKAREA. For a 1920 x
    // 1040 area at the origin, that gives (1920 - 300) / 2 = 810 and (1040 - 200) / 2 = 420.
    EXPECT_EQ(window->getX(), work.left + (work.right - work.left - 300) / 2);
    EXPECT_EQ(window->getY(), work.top + (work.bottom - work.top - 200) / 2);
}

TEST_F(WindowTest, LanguageChangeOnAnotherThreadRetitlesTheWindowOnItsOwn) {
    FakeLocalizer localizer;
    // Each language index maps text ids to strings; id 10 is the name and id 20 the version.
    localizer.texts[0] = {{10, L"Shredder"}, {20, L"1.5"}};
    localizer.texts[1] = {{10, L"Schredder"}, {20, L"1.5"}};
    FakeSettings settings;
    Pooled<Window> window(newWindow());
    window->applySettings(&settings, false);
    window->setLocalizer(&localizer);
    // The title is built as name, " v" and version: "Shredder v1.5".
    window->setTitleFromTextIds(10, 20);
    EXPECT_EQ(textOf(window->getHandle()), L"Shredder v1.5");
    Recorder language;
    window->addLanguageListener(&language);
    // The switch happens on the test thread. The title, the listener call and the settings'
    // language all follow, and the listener runs on the UI thread.
    localizer.switchTo(1);
    EXPECT_EQ(textOf(window->getHandle()), L"Schredder v1.5");
    EXPECT_STREQ(window->getTitle(), L"Schredder v1.5");
    EXPECT_EQ(language.calls.load(), 1);
    EXPECT_EQ(language.thread.load(), window->uiThreadId());
    EXPECT_EQ(settings.language, L"German");
    // A version id of -1 leaves the version out of the title.
    window->setTitleFromTextIds(10, -1);
    EXPECT_EQ(textOf(window->getHandle()), L"Schredder");
    // Clearing the localizer removes the window from its listener list.
    window->setLocalizer(nullptr);
    EXPECT_TRUE(localizer.listeners.empty());
    // A released window leaves the localizer's list too.
    Window* other = newWindow();
    other->setLocalizer(&localizer);
    EXPECT_EQ(localizer.listeners.size(), 1u);
    // Releasing a window to the pool takes it off the localizer's list without a
    // setLocalizer(nullptr).
    other->releaseToPool();
    EXPECT_TRUE(localizer.listeners.empty());
}

TEST_F(WindowTest, ClosersAndTheMiddleClickCloseTheWindow) {
    Pooled<Window> window(newWindow());
    Pooled<TestPanel> closer, stranger;
    window->addCloser(closer.get());
    window->show(true, false);
    // An event from a component that was never added as a closer leaves the window open.
    window->onEvent(static_cast<IComponent*>(stranger.get()), 1);
    EXPECT_FALSE(window->isClosed());
    window->onEvent(static_cast<IComponent*>(closer.get()), 1);
    EXPECT_TRUE(window->isClosed());

    Pooled<Window> clicked(newWindow());
    Recorder middle;
    clicked->addMiddleDownListener(&middle);
    clicked->show(true, false);
    // A middle press at client point (5, 5) reaches the middle-down listener whatever the
    // middle-click action is.
    SendMessageW(clicked->getHandle(), WM_MBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(middle.calls.load(), 1);
    EXPECT_FALSE(clicked->waitUntilClosed(100));  // "DoNothing" by default
    clicked->setMiddleClickAction(L"Close");
    SendMessageW(clicked->getHandle(), WM_MBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(clicked->waitUntilClosed(5000));
}

// A close listener can tell the user's own close from another program's WM_CLOSE: the
// close box, Alt+F4 and the window menu send SC_CLOSE, a middle click set to close posts
// its own; the mark goes with the close it belonged to.
TEST_F(WindowTest, TheUsersCloseIsToldFromAnotherProgramsWmClose) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    Recorder listener;
    std::vector<bool> byUser;
    bool vetoing = true;
    listener.action = [&] {
        byUser.push_back(window->isUserClose());
        if (vetoing) window->vetoClose();
    };
    window->addCloseListener(&listener);
    window->show(true, false);
    window->setMiddleClickAction(L"Close");
    // In order: a bare WM_CLOSE (not the user's), SC_CLOSE (the user's), another bare WM_CLOSE
    // (the earlier mark must not carry over) and a middle click, whose close is posted and so
    // arrives later.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageW(handle, WM_CLOSE, 0, 0);
    SendMessageW(handle, WM_MBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // The fourth call comes from the posted close of the middle click, so the test waits for it.
    ASSERT_TRUE(tests::gui::eventually([&] { return listener.calls.load() == 4; }, 5000));
    SendMessageW(handle, WM_CLOSE, 0, 0);
    // The last two closes, a sent WM_CLOSE and close(), are both not the user's, giving the six
    // marks expected below.
    window->close();
    EXPECT_EQ((std::vector<bool>{false, true, false, true, false, false}), byUser);
    EXPECT_FALSE(window->isClosed());
    EXPECT_FALSE(window->isUserClose()) << "outside a close";
    vetoing = false;
    window->close();
    EXPECT_TRUE(window->isClosed());
}

TEST_F(WindowTest, SizingIsClampedToTheWorkAreaAndRaisedToTheMinimum) {
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    Recorder sizing;
    window->addSizingListener(&sizing);
    // The minimum is 200 x 100. When enforced, it pushes back the edge being dragged, as the cases
    // show.
    window->setMinWidth(200);
    window->setMinHeight(100);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    LONG workHeight = work.bottom - work.top;
    struct Case {
        const char* what;
        bool enforce;
        WPARAM edge;
        RECT proposed, expected;
    } cases[] = {
        {"free", false, WMSZ_RIGHT, {100, 100, 150, 150}, {100, 100, 150, 150}},
        {"narrow from the left", true, WMSZ_LEFT, {100, 100, 150, 250}, {-50, 100, 150, 250}},
        {"narrow from the right", true, WMSZ_RIGHT, {100, 100, 150, 250}, {100, 100, 300, 250}},
        {"low from the top", true, WMSZ_TOPLEFT, {100, 100, 400, 150}, {100, 50, 400, 150}},
        {"low from the bottom", true, WMSZ_BOTTOM, {100, 100, 400, 150}, {100, 100, 400, 200}},
        {"too tall from the bottom", false, WMSZ_BOTTOM, {100, 0, 400, workHeight + 300},
         {100, 0, 400, workHeight}},
        {"too tall from the top", false, WMSZ_TOP, {100, -300, 400, workHeight},
         {100, 0, 400, workHeight}},
    };
    for (const Case& c : cases) {
        // Both flags follow the case, so "free" and the two "too tall" cases run with no minimum
        // at all.
        window->setEnforceMinSize(c.enforce, c.enforce);
        RECT r = c.proposed;
        // WM_SIZING answers TRUE, and the rectangle is adjusted in place.
        EXPECT_EQ(SendMessageW(handle, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r)), TRUE);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
    // Each of the seven cases calls the sizing listener exactly once.
    EXPECT_EQ(sizing.calls.load(), 7);
}

TEST_F(WindowTest, SettingsAreAppliedAndStoredOnlyWhileShown) {
    FakeLocalizer localizer;
    localizer.texts[0] = {{300, L"Brand"}, {310, L"2.0"}};
    FakeSettings settings;
    settings.givenLocalizer = &localizer;
    settings.titleId = 300;
    settings.positioned = true;
    settings.x = 200, settings.y = 150, settings.width = 360, settings.height = 240;
    settings.keepOnTop = true;
    Pooled<Window> window(newWindow());
    HWND handle = window->getHandle();
    // The second argument is true here, and the settings give the title, position, size and
    // keep-on-top.
    window->applySettings(&settings, true);
    EXPECT_EQ(textOf(handle), L"Brand v2.0");
    // keepOnTop in the settings makes the window topmost, both in its own state and in the native
    // extended style.
    EXPECT_TRUE(window->isTopmost());
    EXPECT_TRUE(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r = rectOf(handle);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.right - r.left, 360);
    settings.writes = 0;
    window->storeSettings();  // hidden: nothing stored
    EXPECT_EQ(settings.writes, 0);
    window->show(true, false);
    EXPECT_EQ(rectOf(handle).left, 200);  // a stored position on screen is kept
    window->setPosition(220, 150);
    window->show(false, false);  // hiding stores what changed, and only that
    EXPECT_EQ(settings.writes, 1);
    EXPECT_EQ(settings.x, 220);
    // Hiding a window that was not maximised stores maximized as false.
    EXPECT_FALSE(settings.maximized);
    // A stored position off screen is centred when applied.
    settings.x = 6000;
    window->applySettings(&settings, false);
    EXPECT_TRUE(window->isOnScreen());
    // This time the title is only the name, "Brand".
    EXPECT_EQ(textOf(handle), L"Brand");
    // The session's end closes the window and saves the store.
    SendMessageW(handle, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(window->isShuttingDown());
    EXPECT_TRUE(window->isClosed());
    // The session's end also saves the settings store, once.
    EXPECT_EQ(settings.saves, 1);
}

TEST_F(WindowTest, WithoutSettingsAMaximisedWindowReportsSoAndRestores) {
    FakeSettings settings;
    Pooled<Window> window(newWindow());
    window->applySettings(&settings, false);
    Recorder restored;
    window->addRestoreListener(&restored);
    window->show(true, false);
    window->maximise();
    EXPECT_TRUE(window->isMaximised());
    // The maximised state reaches the settings at once, not only when they are stored.
    EXPECT_TRUE(settings.maximized);
    EXPECT_FALSE(saveScreenshot(window->getHandle(), L"window_maximised").empty());
    settings.writes = 0;
    window->storeSettings();
    EXPECT_EQ(settings.writes, 0);  // only the maximised state
    window->restore();
    EXPECT_FALSE(window->isMaximised());
    EXPECT_FALSE(settings.maximized);
    // At least one restore is heard, as the restore may be reported more than once.
    EXPECT_GE(restored.calls.load(), 1);
}

}  // namespace
}  // namespace s::gui::win
