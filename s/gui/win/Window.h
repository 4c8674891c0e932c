// s/gui/win/Window.h
//
// The toolkit's top-level window. Each Window starts a UI thread of its own when it is
// made and waits (serving sent messages) until that thread has made the native windows or
// given up; a Window whose windows could not be made has no handle, and every operation
// that needs one does nothing and answers 0 or false. The thread that made it drives it
// through the operations below; those that must run on the UI thread cross there by
// onUiThread (OnUiThread.h). Its extras are parts of their own (WindowHover, WindowTray,
// WindowFrame, WindowHotKeys, WindowClipboard, WindowCursor, WindowMenus, WindowKeys,
// WindowSizing, WindowCapture, WindowUserEvents, WindowUserTimers, WindowIcons,
// WindowStyle, WindowPlacement, WindowMouse, WindowTitle, WindowSkin), which it owns. Pooled with capacity 0: giving it back destroys it,
// which destroys the native windows on their thread and stops the UI thread within
// kStopBudgetMs, even when that thread is stuck in a listener.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "s/gui/IWindow.h"
#include "s/gui/UserEvent.h"
#include "s/gui/drawer/ISkinListener.h"
#include "s/gui/win/BackBuffer.h"
#include "s/gui/events/ListenerList.h"
#include "s/gui/win/ComponentBase.h"
#include "s/gui/win/InvisibleWindow.h"
#include "s/gui/win/OnUiThread.h"
#include "s/gui/win/WindowCapture.h"
#include "s/gui/win/WindowClipboard.h"
#include "s/gui/win/WindowCursor.h"
#include "s/gui/win/WindowFrame.h"
#include "s/gui/win/WindowHotKeys.h"
#include "s/gui/win/WindowHover.h"
#include "s/gui/win/WindowIcons.h"
#include "s/gui/win/WindowKeys.h"
#include "s/gui/win/WindowMenus.h"
#include "s/gui/win/WindowMouse.h"
#include "s/gui/win/WindowPlacement.h"
#include "s/gui/win/WindowSizing.h"
#include "s/gui/win/WindowSkin.h"
#include "s/gui/win/WindowStyle.h"
#include "s/gui/win/WindowTitle.h"
#include "s/gui/win/WindowTray.h"
#include "s/gui/win/WindowUserEvents.h"
#include "s/gui/win/WindowUserTimers.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace s::gui {
class IPopupMenu;
}  // namespace s::gui
namespace s::image {
class IBufferedImageSet;
}  // namespace s::image

namespace s::gui::win {

class UIThread;

class Window final : public ComponentBase<s::gui::IWindow>,
                     public s::gui::drawer::ISkinListener {
public:
    Window();
    ~Window() override;

    // IComponent: the window rectangle in screen pixels; the inner size is the client area.
    int32_t getX() const override;
    int32_t getY() const override;
    int32_t getWidth() const override;
    int32_t getHeight() const override;
    int32_t getInnerWidth() const override;
    void setInnerWidth(int32_t width) override;
    int32_t getInnerHeight() const override;
    void setInnerHeight(int32_t height) override;
    void setX(int32_t x) override { setPosition(x, getY()); }
    void setY(int32_t y) override { setPosition(getX(), y); }
    void setWidth(int32_t width) override { setSize(width, getHeight()); }
    void setHeight(int32_t height) override { setSize(getWidth(), height); }
    void setPosition(int32_t x, int32_t y) override;
    void setSize(int32_t width, int32_t height) override;
    void setBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
    int32_t getMinWidth() const override;
    int32_t getMinHeight() const override;
    int32_t getTargetWidth() const override;
    int32_t getTargetHeight() const override;
    void setVisible(bool visible, bool recurse) override;
    void centreInParent() override;
    bool isContainer() const override { return true; }
    void childChanged() override { doLayout(); }
    s::gui::IWindow* getWindow() const override { return const_cast<Window*>(this); }

    // IContainer
    void doLayout() override;
    s::gui::layout::ILayoutManager* getLayoutManager() const override;
    void setLayoutManager(s::gui::layout::ILayoutManager* manager) override { m_layout = manager; }

    // IWindow
    void setScreenX(int32_t x) override { setX(x); }
    void setScreenY(int32_t y) override { setY(y); }
    bool isClosed() const override { return m_closed.load(); }
    void close() override;
    void vetoClose() override { m_veto = true; }
    bool isUserClose() const override { return m_userClose; }
    bool waitUntilClosed(uint32_t limitMs) override;
    void bringToFront(bool front) override;
    bool isMinimised() const override;
    void minimise() override;
    bool isMaximised() const override;
    void maximise() override;
    void restore() override;
    void showNormal() override;
    void setEasyDrag(bool on) override;
    void setMaximizeBox(bool on) override {
        onUiThreadOrHere([&] { m_style.setMaximizeBox(on); });
    }
    void setMinimizeBox(bool on) override {
        onUiThreadOrHere([&] { m_style.setMinimizeBox(on); });
    }
    void setSystemMenu(bool on) override {
        onUiThreadOrHere([&] { m_style.setSystemMenu(on); });
    }
    void setCaption(bool on) override {
        onUiThreadOrHere([&] { m_style.setCaption(on); });
    }
    void setToolWindow(bool on) override {
        onUiThreadOrHere([&] { m_style.setToolWindow(on); });
    }
    void setFramed(bool on) override {
        onUiThreadOrHere([&] { m_style.setFramed(on); });
    }
    void setClientEdge(bool on) override {
        onUiThreadOrHere([&] { m_style.setClientEdge(on); });
    }
    void setAppWindow(bool on) override {
        onUiThreadOrHere([&] { m_style.setAppWindow(on); });
    }
    bool isResizable() const override { return m_style.isResizable(); }
    void setResizable(bool on) override {
        onUiThreadOrHere([&] { m_style.setResizable(on); });
    }
    void setModalState(bool modal) override;
    void setTopmost(bool on) override;
    bool isTopmost() const override { return m_topmost.load(); }
    const wchar_t* getTitle() const override { return m_title.text(); }
    void setTitle(const wchar_t* title) override {
        onUiThreadOrHere([&] { m_title.set(title); });
    }
    void setTitleFromTextIds(int32_t titleId, int32_t versionId) override {
        onUiThreadOrHere([&] { m_title.setFromTextIds(titleId, versionId, m_localizer); });
    }
    bool hasLocalizer() const override { return m_localizer != nullptr; }
    s::gui::ITextLocalizer* getLocalizer() const override { return m_localizer; }
    void setLocalizer(s::gui::ITextLocalizer* localizer) override;
    void addCloser(s::gui::IComponent* component) override;
    void addListener(int32_t code, s::gui::events::IEventListener* listener) override;
    void removeListener(int32_t code, s::gui::events::IEventListener* listener) override;
    void addCloseListener(s::gui::events::IEventListener* l) override { addListener(kEventClose, l); }
    void addRightDownListener(s::gui::events::IEventListener* l) override {
        addListener(kEventRightDown, l);
    }
    void addLeftDownListener(s::gui::events::IEventListener* l) override {
        addListener(kEventLeftDown, l);
    }
    void addRightUpListener(s::gui::events::IEventListener* l) override {
        addListener(kEventRightUp, l);
    }
    void addLeftUpListener(s::gui::events::IEventListener* l) override {
        addListener(kEventLeftUp, l);
    }
    void addDoubleClickListener(s::gui::events::IEventListener* l) override {
        addListener(kEventDoubleClick, l);
    }
    void addMiddleDownListener(s::gui::events::IEventListener* l) override {
        addListener(kEventMiddleDown, l);
    }
    void addResizeListener(s::gui::events::IEventListener* l) override {
        addListener(kEventResize, l);
    }
    void addActivateListener(s::gui::events::IEventListener* l) override {
        addListener(kEventActivate, l);
    }
    void addDeactivateListener(s::gui::events::IEventListener* l) override {
        addListener(kEventDeactivate, l);
    }
    void addPositionChangingListener(s::gui::events::IEventListener* l) override {
        addListener(kEventPositionChanging, l);
    }
    void addMoveListener(s::gui::events::IEventListener* l) override { addListener(kEventMove, l); }
    void addKeyDownListener(s::gui::events::IEventListener* l) override {
        addListener(kEventKeyDown, l);
    }
    void addRestoreListener(s::gui::events::IEventListener* l) override {
        addListener(kEventRestore, l);
    }
    void setMenuBar(s::gui::IMenuBar* menuBar) override;
    void setContextMenu(s::gui::IPopupMenu* menu, bool owned) override;

    bool registerHotKey(bool alt, bool ctrl, bool shift, bool win, int32_t key, const wchar_t* name,
                        bool report) override;
    void unregisterHotKey(const wchar_t* name) override;
    void unregisterAllHotKeys() override;
    void addHotKeyListener(s::gui::events::IEventListener* l) override { addListener(kEventHotKey, l); }
    bool isOwnHotKey(const wchar_t* name) const override;
    uint32_t getHotKeyCount() const { return m_hotKeys.count(); }
    bool startTimer(int32_t id, uint32_t periodMs) override { return m_userTimers.start(id, periodMs); }
    void stopTimer(int32_t id) override { m_userTimers.stop(id); }
    void addTimerListener(s::gui::events::IEventListener* l) override { addListener(kEventTimer, l); }
    int32_t getTimerId() const override { return m_userTimers.current(); }
    void markTimerHandled() override { m_userTimers.markHandled(); }
    void setAlpha(int32_t percent, bool onlyWhileTopmost) override;
    int32_t getAlpha() const override { return m_hover.alpha(); }
    void setHoverEffect(bool on, bool fade, bool onlyWhileTopmost, int32_t delaySeconds, int32_t shrunkWidth,
                        int32_t shrunkHeight, bool shiftOverrides) override;
    // The two forms of the hover effect on their own, neither held back by topmost.
    void setHoverFade(bool on, int32_t delaySeconds);
    void setHoverShrink(bool on, int32_t delaySeconds, int32_t width, int32_t height);
    bool isFaded() const override { return m_hover.isFaded(); }
    bool isHoverEffectActive() const override { return m_hover.isActive(); }
    bool isShrunk() const override { return m_hover.isShrunk(); }
    void setClipboardViewer(bool on) override;
    void addClipboardListener(s::gui::events::IEventListener* l) override { addListener(kEventClipboard, l); }
    bool isSuspended() const override { return m_suspended; }
    bool setTrayIconVisible(bool visible) override;
    bool isTrayIconShown() const override { return m_tray.isShown(); }
    void updateTrayIcon() override;
    void setTrayIconLocked(bool locked) override;
    bool isTrayIconLocked() const override { return m_tray.isLocked(); }
    void setTrayIconPersistent(bool on) override;
    void setCloseToTray(bool on) override;
    void hideToTray() override;
    bool isHiddenToTray() const override { return m_tray.isHidden(); }
    void setTrayMenu(s::gui::IPopupMenu* menu, bool owned) override;
    void addTrayRightClickListener(s::gui::events::IEventListener* l) override {
        addListener(kEventTrayRightClick, l);
    }
    void addTrayLeftClickListener(s::gui::events::IEventListener* l) override {
        addListener(kEventTrayLeftClick, l);
    }
    void addContextMenuListener(s::gui::events::IEventListener* l) override { addListener(kEventContextMenu, l); }
    void setCursorFollow(bool on) override;
    void setTrayClickToggles(bool on) override;
    void setHideCursor(bool on) override;
    void setPassDoubleClicks(bool on) override;
    // The frame painted by a window drawer, which also gives the window its shape.
    void setDrawer(s::gui::drawer::IWindow* drawer, bool owned) override;
    s::gui::drawer::IWindow* getDrawer() const override { return m_frame.drawer(); }
    void keepOnVirtualScreen(bool on) override;
    bool isSizingLeft() const override { return m_sizing.edge() == WMSZ_LEFT; }
    bool isSizingRight() const override { return m_sizing.edge() == WMSZ_RIGHT; }
    bool isSizingTop() const override { return m_sizing.edge() == WMSZ_TOP; }
    bool isSizingBottom() const override { return m_sizing.edge() == WMSZ_BOTTOM; }
    bool isSizingTopLeft() const override { return m_sizing.edge() == WMSZ_TOPLEFT; }
    bool isSizingTopRight() const override { return m_sizing.edge() == WMSZ_TOPRIGHT; }
    bool isSizingBottomLeft() const override { return m_sizing.edge() == WMSZ_BOTTOMLEFT; }
    bool isSizingBottomRight() const override { return m_sizing.edge() == WMSZ_BOTTOMRIGHT; }
    int32_t getSizingLeft() const override { return m_sizing.proposed().left; }
    void setSizingLeft(int32_t v) override { m_sizing.proposed().left = v; }
    int32_t getSizingRight() const override { return m_sizing.proposed().right; }
    void setSizingRight(int32_t v) override { m_sizing.proposed().right = v; }
    int32_t getSizingTop() const override { return m_sizing.proposed().top; }
    void setSizingTop(int32_t v) override { m_sizing.proposed().top = v; }
    int32_t getSizingBottom() const override { return m_sizing.proposed().bottom; }
    void setSizingBottom(int32_t v) override { m_sizing.proposed().bottom = v; }
    void setCapture() override;
    int32_t getCaptureReleaseX() const override { return m_capture.releasePoint().x; }
    int32_t getCaptureReleaseY() const override { return m_capture.releasePoint().y; }
    void addCaptureChangedListener(s::gui::events::IEventListener* l) override {
        addListener(kEventCaptureChanged, l);
    }
    // Icons from pictures; an owned picture is released with the window or the next one.
    s::image::win::BufferedImage* getLargeIcon() const override { return m_icons.largeImage(); }
    void setLargeIcon(s::image::win::BufferedImage* image, bool owned) override {
        onUiThreadOrHere([&] { m_icons.setLarge(image, owned); });
    }
    s::image::win::BufferedImage* getSmallIcon() const override { return m_icons.smallImage(); }
    void setSmallIcon(s::image::win::BufferedImage* image, bool owned) override {
        onUiThreadOrHere([&] { m_icons.setSmall(image, owned); });
    }
    HICON getLargeIconHandle() const { return m_icons.largeHandle(); }
    HICON getSmallIconHandle() const { return m_icons.smallHandle(); }
    bool hasSkinner() const override { return m_skin.skinner() != nullptr; }
    s::gui::drawer::Skinner* getSkinner() const override { return m_skin.skinner(); }
    void setSkinner(s::gui::drawer::Skinner* skinner) override { m_skin.setSkinner(skinner); }
    // Kept, the system's frame (title bar, close box, Alt+F4) stays while the skin paints
    // the controls; else the skin's window drawer paints the frame too. Set before the skinner.
    void setKeepNativeFrame(bool keep) { m_skin.setKeepNativeFrame(keep); }
    s::image::win::BufferedImage* captureUnderCorner() const override;
    LRESULT sendUserEvent(const wchar_t* name, int32_t value1, int32_t value2,
                          const wchar_t* text) override {
        return m_userEvents.send(name, value1, value2, text);
    }
    bool postUserEvent(const wchar_t* name, int32_t value1, int32_t value2,
                       const wchar_t* text) override {
        return m_userEvents.post(name, value1, value2, text);
    }
    const wchar_t* getEventName() const override { return m_userEvents.current().name; }
    int32_t getEventValue1() const override { return m_userEvents.current().value1; }
    int32_t getEventValue2() const override { return m_userEvents.current().value2; }
    const wchar_t* getEventText() const override { return m_userEvents.current().text; }
    void setEventResult(LRESULT result) override { m_userEvents.setResult(result); }
    void addUserEventListener(s::gui::events::IEventListener* l) override {
        addListener(kEventUser, l);
    }
    void addSizingListener(s::gui::events::IEventListener* l) override {
        addListener(kEventSizing, l);
    }
    void setFixedWidth(int32_t width) override { m_fixedWidth = width; }
    void setFixedHeight(int32_t height) override { m_fixedHeight = height; }
    void setEnforceMinSize(bool width, bool height) override;
    void growToMinSize() override;
    void fitHeightToMinimum() override { setSize(getWidth(), getMinHeight()); }
    void sizeToMinimum() override { setSize(getMinWidth(), getMinHeight()); }
    void sizeToTarget() override { setSize(getTargetWidth(), getTargetHeight()); }
    int32_t getLastKey() const override { return m_keys.lastKey(); }
    void setLastKey(int32_t key) override { m_keys.setLastKey(key); }
    // Tab and Shift+Tab move the focus through the controls that take it (off by default:
    // a window whose key listener moves the focus itself keeps that).
    void setKeyboardNavigation(bool on);
    void addMouseMoveListener(s::gui::events::IEventListener* l) override {
        addListener(kEventMouseMove, l);
    }
    void addWheelListener(s::gui::events::IEventListener* l) override {
        addListener(kEventWheel, l);
    }
    int32_t getWheelLines() const override { return m_mouse.wheelLines(); }
    int32_t getFrameWidth() const override;
    int32_t getFrameHeight() const override;
    void setMinWidth(int32_t width) override { m_explicitMinWidth = width; }
    void setMinHeight(int32_t height) override { m_explicitMinHeight = height; }
    void showInformation(const wchar_t* text) override;
    void showError(const wchar_t* text) override;
    bool askYesNo(const wchar_t* text) override;
    void applySettings(s::gui::IWindowSettings* settings, bool withVersion) override;
    void storeSettings() override { m_placement.store(); }
    void setMiddleClickAction(const wchar_t* action) override;
    bool isOnScreen() const override;
    void moveOntoScreen() override;
    void show(bool visible, bool activate) override;
    void addUser7Listener(s::gui::events::IEventListener* l) override {
        addListener(kEventUser7, l);
    }
    void setRecentreWhenOffScreen(bool on) override { m_recentre = on; }
    void addLanguageListener(s::gui::events::IEventListener* l) override {
        addListener(kEventLanguage, l);
    }
    bool isShuttingDown() const override { return m_shuttingDown; }
    HWND getHandle() const override { return m_hWnd; }
    bool runOnUiThread(void (*function)(void*), void* argument, uint32_t limitMs) override;
    bool windowProc(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onSizeOrMove(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IEventListener: the localizer's language change, and the closers' events.
    void onEvent(void* source, int32_t code) override;
    // ISkinListener: the skin changed, so does the frame.
    void onEvent(s::gui::drawer::Skinner* source, int32_t) override { m_skin.onChanged(source); }

    // IObject
    const wchar_t* classId() const override { return L"s_gui_win_Window"; }
    s::base::IObject* newInstance() const override;

    // IPoolable
    void releaseToPool() override;
    void resetForReuse() override;

    // Called by the UI thread at its start: false when the thread cannot go on.
    bool createWindowsOnUiThread();
    bool isActive() const { return m_active; }
    uint32_t uiThreadId() const;
    HWND invisibleHandle() const { return m_invisible.m_hWnd; }

    // For the window's parts, on its UI thread.
    void fire(int32_t code);
    bool isTornDown() const { return m_tornDown; }
    // The size last asked for through setBounds, which the native one may not have yet.
    int32_t boundsWidth() const { return m_width; }
    int32_t boundsHeight() const { return m_height; }
    int64_t deactivationTime() const { return m_deactivationTime; }
    RECT windowRect() const;
    WindowCursor& cursor() { return m_cursor; }
    WindowTray& tray() { return m_tray; }
    bool hasListeners(int32_t code) const { return !m_lists[code - 1].isEmpty(); }
    // The user's own close (a middle click): posted, so it comes after the click.
    void closeAsUser();

protected:
    bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
    void afterDefault(UINT message, WPARAM wParam, LPARAM lParam) override;
    void relayout() override { doLayout(); }

private:
    void teardown();
    static void forgetNativeWindows(s::gui::IComponent* component);
    // Runs f on the UI thread, or here when the window has no UI thread to read what f sets.
    template <class F>
    void onUiThreadOrHere(F&& f) {
        if (!onUiThread(*this, f, kWaitForever)) f();
    }
    void closeNative();
    void languageChanged();
    bool onClose();
    void onActivate(WPARAM wParam);
    bool onSysCommand(WPARAM wParam, LPARAM lParam);
    bool onTimer(WPARAM id);
    bool onMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam);
    RECT clientRect() const;
    void releaseLooks();
    void showForTaskbar();
    void showUnlessClosed();

    // The parts: each holds the state only it uses and runs on the UI thread.
    WindowHover m_hover{*this};
    WindowTray m_tray{*this};
    WindowFrame m_frame{*this};
    WindowHotKeys m_hotKeys{*this};
    WindowClipboard m_clipboard{*this};
    WindowCursor m_cursor{*this};
    WindowMenus m_menus{*this};
    WindowKeys m_keys{*this};
    WindowSizing m_sizing{*this};
    WindowCapture m_capture{*this};
    WindowUserEvents m_userEvents{*this};
    WindowUserTimers m_userTimers{*this};
    WindowIcons m_icons{*this};
    WindowStyle m_style{*this};
    WindowPlacement m_placement{*this};
    WindowMouse m_mouse{*this};
    WindowTitle m_title{*this};
    WindowSkin m_skin{*this};


    InvisibleWindow m_invisible;
    UIThread* m_thread = nullptr;
    std::atomic<bool> m_closed{false};
    bool m_veto = false;
    // The user asked to close (WM_SYSCOMMAND SC_CLOSE, a middle click): the next WM_CLOSE is
    // theirs; true while its close listeners run.
    bool m_userCloseAsked = false;
    bool m_userClose = false;
    s::gui::layout::ILayoutManager* m_layout = nullptr;
    // While the layout places the children: one that changed meanwhile asks for another pass.
    bool m_arranging = false;
    bool m_childChangedMeanwhile = false;
    s::gui::ITextLocalizer* m_localizer = nullptr;
    bool m_suspended = false;
    s::gui::events::ListenerList m_lists[kWindowEventCount];
    s::col::_array::ArrayP m_closers;
    int32_t m_explicitMinWidth = -1, m_explicitMinHeight = -1;
    // Written on the UI thread; bringToFront reads it on the caller's.
    std::atomic<bool> m_topmost{false};
    bool m_recentre = true;
    bool m_shuttingDown = false;
    bool m_active = false;
    int64_t m_deactivationTime = 0;
    bool m_tornDown = false;
};

}  // namespace s::gui::win
