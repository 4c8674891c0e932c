// s/gui/win/ComponentBase.cpp
//
// The component rules every component shares (see the header): sizes and their limits (a
// collapsed component asks none), visibility and state, the background chain, children and
// the native window's making and ending. The fields belong to the builder until the window
// exists and then to its UI thread; instantiated at the end for each interface shown.
#include "s/gui/win/ComponentBase.h"

#include "s/gui/Geometry.h"
#include "s/gui/IBox.h"
#include "s/gui/IButton.h"
#include "s/gui/ICheckBox.h"
#include "s/gui/IRadioButton.h"
#include "s/gui/ILabel.h"
#include "s/gui/IProgressBar.h"
#include "s/gui/IStatusBar.h"
#include "s/gui/IGroupBox.h"
#include "s/gui/IComboBox.h"
#include "s/gui/ISpacer.h"
#include "s/gui/IWindow.h"
#include "s/gui/IImage.h"
#include "s/gui/IMenuEx.h"
#include "s/gui/ISlider.h"
#include "s/gui/ITextField.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/drawer/win/Paint.h"
#include "s/gui/win/Messages.h"
#include "s/gui/win/OnUiThread.h"
#include "s/image/win/BufferedImage.h"
#include "s/gui/win/WindowClass.h"

namespace s::gui::win {

namespace {

// Keeps a component's geometry, size limits, visibility, background and children in fields, and
// mirrors them into a native child window once one exists. Geometry setters store values and go
// through applyGeometry, which defers, skips or moves the window, and repaints only when its
// placed rectangle changed. Size queries combine the fixed, minimum, target and percent values
// with the margins through helpers, and a collapsed component reports a target width of 0.
// setParent makes the window once the parent has a handle, and children follow through
// createChildWindows. Work from other threads reaches the UI thread as messages or onUiThread
// calls. rgb(1,2,3) gives 0x030201, the byte order GetRValue reads back.
uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | (green << 8) | (static_cast<uint32_t>(blue) << 16);
}

}  // namespace

// The background starts as the system button-face colour, the same value resetForReuse restores.
template <class I>
ComponentBase<I>::ComponentBase() : m_background(GetSysColor(COLOR_BTNFACE)) {}

template <class I>
ComponentBase<I>::~ComponentBase() = default;

// True only while a native window exists and the calling thread is the one
// GetWindowThreadProcessId reports as its creator.
template <class I>
bool ComponentBase<I>::isOnOwnThread() const {
    return m_hWnd && GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId();
}

// Returns false when the caller must deliver the event itself: there is no native window, no
// owning window, or the caller is already on the UI thread. Otherwise the listener runs on the
// window's UI thread and this call waits for it without limit, which keeps the by-reference
// captures alive. The result is whatever onUiThread reports.
template <class I>
bool ComponentBase<I>::passToUiThread(s::gui::events::IEventListener* listener, void* source, int32_t code) {
    if (!m_hWnd || !m_window || isOnOwnThread()) return false;
    return onUiThread(*m_window, [&] { listener->onEvent(source, code); }, kWaitForever);
}

// A skin chosen on another thread is taken where the component paints: on its UI thread.
template <class I>
void ComponentBase<I>::takeSkinOf(void* self, s::gui::drawer::ISkin* skin) {
    auto* component = static_cast<ComponentBase*>(self);
    // Falls through to the direct takeSkin below when there is no window, no owning window, the
    // caller already is on the UI thread, or onUiThread returns false.
    if (component->m_hWnd && component->m_window && !component->isOnOwnThread() &&
        onUiThread(*component->m_window, [&] { component->takeSkin(skin); }, kWaitForever))
        return;
    component->takeSkin(skin);
}

// Without a native window this is only the stored origin plus offset. With one, the client corner
// (0,0) is mapped to screen coordinates.
template <class I>
int32_t ComponentBase<I>::getScreenX() const {
    if (!m_hWnd) return m_originX + m_x;
    POINT p = {0, 0};
    ClientToScreen(&p);
    return p.x;
}

// Same as getScreenX, for the vertical axis.
template <class I>
int32_t ComponentBase<I>::getScreenY() const {
    if (!m_hWnd) return m_originY + m_y;
    POINT p = {0, 0};
    ClientToScreen(&p);
    return p.y;
}

// A hidden component never contains a point, whatever its bounds; the test uses the screen
// position and the current size.
template <class I>
bool ComponentBase<I>::containsScreenPoint(int32_t x, int32_t y) const {
    if (!this->isVisible()) return false;
    return containsInclusive(this->getScreenX(), this->getScreenY(), this->getWidth(),
                             this->getHeight(), x, y);
}

// While geometry is deferred nothing reaches the window; the change is only marked, so
// endDeferGeometry can apply the final bounds once. flags names the part that did not change
// (SWP_NOMOVE or SWP_NOSIZE), and the expected rectangle is rebuilt from the fields for the other
// part only.
template <class I>
void ComponentBase<I>::applyGeometry(UINT flags) {
    if (m_deferred) {
        m_dirty = true;
        return;
    }
    if (!m_hWnd) return;
    // A hidden component stays hidden through layouts: only a visible one is shown.
    UINT show = m_visible ? SWP_SHOWWINDOW : 0;
    SetWindowPos(nullptr, m_originX + m_x, m_originY + m_y, m_width, m_height,
                 SWP_NOZORDER | show | flags);
    // m_placed is the rectangle last given to the window. Example: m_placed {10,10,110,60}, origin
    // (0,0), m_x 20, m_y 10, flags SWP_NOSIZE: the offset is (10,0) and gives {20,10,120,60},
    // which differs, so the window is invalidated.
    RECT placed = m_placed;
    if (!(flags & SWP_NOMOVE)) OffsetRect(&placed, m_originX + m_x - placed.left, m_originY + m_y - placed.top);
    if (!(flags & SWP_NOSIZE)) {
        placed.right = placed.left + m_width;
        placed.bottom = placed.top + m_height;
    }
    // Equal rectangles mean the window already stands there, so no repaint is queued. Because
    // m_placed is emptied, the first placement after a window is made always repaints.
    if (EqualRect(&placed, &m_placed)) return;
    m_placed = placed;
    // Moved or resized, it is painted again once its thread is idle, however many layouts
    // placed it meanwhile; the picture the system moved along may not fit its new place.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// The geometry setters below store the fields first and then pass applyGeometry the flag for what
// stays unchanged, so a deferred or windowless component still keeps the new values for later.
template <class I>
void ComponentBase<I>::setPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
    applyGeometry(SWP_NOSIZE);
}

template <class I>
void ComponentBase<I>::setSize(int32_t width, int32_t height) {
    m_width = width;
    m_height = height;
    applyGeometry(SWP_NOMOVE);
}

template <class I>
void ComponentBase<I>::setBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    applyGeometry(0);
}

// The origin shifts the whole component without changing its own x and y; the window lands at
// origin plus position.
template <class I>
void ComponentBase<I>::setOrigin(int32_t originX, int32_t originY) {
    m_originX = originX;
    m_originY = originY;
    applyGeometry(SWP_NOSIZE);
}

// Ends a deferral. When something changed in the meantime, the stored bounds are applied in one
// full move and resize, because m_deferred is already false when setBounds runs.
template <class I>
void ComponentBase<I>::endDeferGeometry() {
    m_deferred = false;
    if (!m_dirty) return;
    m_dirty = false;
    this->setBounds(m_x, m_y, m_width, m_height);
}

// minimumSize gets the collapsed flag only for width; collapsing never affects height, since
// getMinHeight passes false.
template <class I>
int32_t ComponentBase<I>::getMinWidth() const {
    return minimumSize(m_collapsed, m_fixedWidth, m_minWidth, m_marginLeft + m_marginRight);
}

template <class I>
int32_t ComponentBase<I>::getMinHeight() const {
    return minimumSize(false, m_fixedHeight, m_minHeight, m_marginTop + m_marginBottom);
}

// As in getContentTargetWidth, the margins are left in while collapsed.
template <class I>
int32_t ComponentBase<I>::getContentMinWidth() const {
    return this->getMinWidth() - (m_collapsed ? 0 : m_marginLeft + m_marginRight);
}

template <class I>
int32_t ComponentBase<I>::getContentMinHeight() const {
    return this->getMinHeight() - m_marginTop - m_marginBottom;
}

// Collapsed, it asks no width at all, neither least nor wished: a hidden neighbour's wish
// would take a share of the spare width from the texts that are shown.
template <class I>
int32_t ComponentBase<I>::getTargetWidth() const {
    if (m_collapsed) return 0;
    // parentInner is -1 when there is no parent; otherwise it is the parent's inner width, which
    // targetSize receives together with the percent.
    int32_t parentInner = m_parent ? m_parent->getInnerWidth() : -1;
    return targetSize(m_fixedWidth, m_targetWidthPercent, parentInner, m_minWidth,
                      m_targetWidth, m_marginLeft + m_marginRight);
}

template <class I>
int32_t ComponentBase<I>::getTargetHeight() const {
    int32_t parentInner = m_parent ? m_parent->getInnerHeight() : -1;
    return targetSize(m_fixedHeight, m_targetHeightPercent, parentInner, m_minHeight,
                      m_targetHeight, m_marginTop + m_marginBottom);
}

// A collapsed component reports 0 here rather than 0 minus its margins: with margins of 4 and 6,
// plain subtraction would give -10.
template <class I>
int32_t ComponentBase<I>::getContentTargetWidth() const {
    return this->getTargetWidth() - (m_collapsed ? 0 : m_marginLeft + m_marginRight);
}

template <class I>
int32_t ComponentBase<I>::getContentTargetHeight() const {
    return this->getTargetHeight() - m_marginTop - m_marginBottom;
}

// Each axis goes to withinLimits with its own minimum and target, and both then reach setSize
// together, so a single applyGeometry covers both.
template <class I>
void ComponentBase<I>::setSizeWithinLimits(int32_t width, int32_t height) {
    this->setSize(withinLimits(width, this->getMinWidth(), this->getTargetWidth()),
                  withinLimits(height, this->getMinHeight(), this->getTargetHeight()));
}

// Children are changed first, even when this component's own flag already matches, so a recursive
// call reaches the whole subtree.
template <class I>
void ComponentBase<I>::setVisible(bool visible, bool recurse) {
    if (recurse)
        for (uint32_t i = 0; i < m_children.count(); ++i) getChild(i)->setVisible(visible, true);
    if (visible == m_visible) return;
    // The flag changes before the parking move below, so applyGeometry sees the component as
    // hidden and does not add SWP_SHOWWINDOW back.
    m_visible = visible;
    if (visible) {
        // Showing does not move the window back from its parked position; only the next
        // setPosition or setBounds places it again.
        if (m_hWnd) ShowWindow(SW_SHOW);
        if (m_parent) m_parent->childChanged();
        return;
    }
    if (m_hWnd) ShowWindow(SW_HIDE);
    // This move overwrites m_x and m_y, so the previous position is not kept.
    this->setPosition(kParkedX, parkedY());
    // What the parent holds changed as much as when it is shown: its results follow.
    if (m_parent) m_parent->childChanged();
}

// The flag is kept even without a window, and setParent disables a newly made window from it.
template <class I>
void ComponentBase<I>::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_hWnd) EnableWindow(enabled);
}

// Without a parent the position is left unchanged; each axis is centred within the parent's inner
// width or height.
template <class I>
void ComponentBase<I>::centreInParent() {
    if (!m_parent) return;
    this->setPosition(centredOffset(m_parent->getInnerWidth(), this->getWidth()),
                      centredOffset(m_parent->getInnerHeight(), this->getHeight()));
}

template <class I>
void ComponentBase<I>::centreHorizontally() {
    if (m_parent) this->setX(centredOffset(m_parent->getInnerWidth(), this->getWidth()));
}

template <class I>
void ComponentBase<I>::centreVertically() {
    if (m_parent) this->setY(centredOffset(m_parent->getInnerHeight(), this->getHeight()));
}

// An inherited background asks the parent, which may inherit in turn, so the colour comes from the
// nearest ancestor with its own colour. When inherited but without a parent, the stored colour is
// used.
template <class I>
uint32_t ComponentBase<I>::getBackgroundColour() const {
    if (m_backgroundInherited && m_parent) return m_parent->getBackgroundColour();
    return m_background;
}

template <class I>
void ComponentBase<I>::setBackgroundInherited(bool redraw) {
    m_backgroundInherited = true;
    if (redraw) this->redraw();
}

template <class I>
void ComponentBase<I>::setBackgroundSystem(bool redraw) {
    COLORREF c = GetSysColor(COLOR_BTNFACE);
    setBackgroundColour(GetRValue(c), GetGValue(c), GetBValue(c), redraw);
}

template <class I>
void ComponentBase<I>::setBackgroundLight(bool redraw) {
    COLORREF c = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    setBackgroundColour(lightChannel(GetRValue(c)), lightChannel(GetGValue(c)),
                        lightChannel(GetBValue(c)), redraw);
}

// Setting a colour ends inheritance; rgb packs the channels with red in the low byte.
template <class I>
void ComponentBase<I>::setBackgroundColour(uint8_t red, uint8_t green, uint8_t blue,
                                           bool redraw) {
    m_background = rgb(red, green, blue);
    m_backgroundInherited = false;
    if (redraw) this->redraw();
}

// The rectangle is in client coordinates. RDW_UPDATENOW paints before returning, unlike the queued
// repaint in applyGeometry. Hidden or windowless components do nothing.
template <class I>
void ComponentBase<I>::redrawRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!m_visible || !m_hWnd) return;
    RECT area = {x, y, x + width, y + height};
    RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

template <class I>
void ComponentBase<I>::redraw() {
    if (m_visible && m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Walks up to the nearest component holding a back buffer and returns it, with x and y set to this
// component's top-left inside it by adding origin plus position at each level. Example: a buffer
// owner holds a child at 10, and that child holds this component at 5, which gives 15. Without any
// owner up the chain the result is null.
template <class I>
s::image::win::BufferedImage* ComponentBase<I>::getBackBuffer(int32_t* x, int32_t* y) const {
    if (m_backBuffer) {
        *x = 0;
        *y = 0;
        return m_backBuffer;
    }
    if (!m_parent) return nullptr;
    s::image::win::BufferedImage* buffer = m_parent->getBackBuffer(x, y);
    if (buffer) {
        *x += m_originX + m_x;
        *y += m_originY + m_y;
    }
    return buffer;
}

// The colour fill comes first, so any part that the parent's picture does not reach still has a
// background.
template <class I>
void ComponentBase<I>::paintBackground(HDC dc, int32_t width, int32_t height) {
    s::gui::drawer::win::fill(dc, 0, 0, width, height, getBackgroundColour());
    if (!m_backgroundInherited || !m_parent) return;
    int32_t x = 0, y = 0;
    s::image::win::BufferedImage* under = m_parent->getBackBuffer(&x, &y);
    HBITMAP bitmap = under ? under->getBitmapHandle() : nullptr;
    if (!bitmap) return;
    // The parent's back-buffer position plus this component's offset gives where this component
    // sits in that picture.
    x += m_originX + m_x;
    y += m_originY + m_y;
    // Only what the parent's picture holds; the colour stays beyond its edges.
    int32_t w = under->getWidth() - x < width ? under->getWidth() - x : width;
    int32_t h = under->getHeight() - y < height ? under->getHeight() - y : height;
    // Example: buffer width 200, x 150 and width 80 give w 50, so only 50 columns are copied and
    // the other 30 keep the fill. A negative x or y copies nothing.
    if (x < 0 || y < 0 || w <= 0 || h <= 0) return;
    // A memory DC selects the parent's bitmap so it can be the source of the copy; the old object
    // is put back before the DC is deleted.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // A bitmap selected in another DC (the parent still painting) cannot be read.
    if (old) ::BitBlt(dc, 0, 0, w, h, source, x, y, SRCCOPY);
    if (old) SelectObject(source, old);
    DeleteDC(source);
}

// The Painter draws background, then content, into the buffer. The rectangles of up to 16 visible
// children, mapped from screen into this window's client coordinates, are passed as areas to keep
// out; children past the sixteenth are not excluded. A container then publishes its buffer image
// as m_backBuffer, so its children's paintBackground can copy from it.
template <class I>
bool ComponentBase<I>::paintBuffered(bool keepOutChildren) {
    struct Painter final : IBufferPainter {
        ComponentBase* component = nullptr;
        void paintBuffer(HDC dc, int32_t width, int32_t height) override {
            component->paintBackground(dc, width, height);
            component->paintContent(dc, width, height);
        }
    } painter;
    painter.component = this;
    RECT keepOut[16];
    uint32_t count = 0;
    for (uint32_t i = 0; keepOutChildren && i < m_children.count() && count < 16; ++i) {
        mfc::CWnd* child = getChild(i)->nativeWindow();
        if (!child || !child->m_hWnd || !::IsWindowVisible(child->m_hWnd)) continue;
        ::GetWindowRect(child->m_hWnd, &keepOut[count]);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&keepOut[count]), 2);
        ++count;
    }
    bool painted = m_paintBuffer.paint(m_hWnd, &painter, keepOut, count);
    if (this->isContainer()) m_backBuffer = m_paintBuffer.image();
    return painted;
}

// m_backBuffer is cleared first, and only when it points at this buffer's image, so no pointer
// into the released image remains.
template <class I>
void ComponentBase<I>::releasePaintBuffer() {
    if (m_backBuffer == m_paintBuffer.image()) m_backBuffer = nullptr;
    m_paintBuffer.release();
}

// These setters only store the values; nothing is moved, resized or laid out again here.
template <class I>
void ComponentBase<I>::setMinimumSize(int32_t width, int32_t height) {
    m_minWidth = width;
    m_minHeight = height;
}

template <class I>
void ComponentBase<I>::setTargetSize(int32_t width, int32_t height) {
    m_targetWidth = width;
    m_targetHeight = height;
}

template <class I>
void ComponentBase<I>::setTargetPercent(int32_t widthPercent, int32_t heightPercent) {
    m_targetWidthPercent = widthPercent;
    m_targetHeightPercent = heightPercent;
}

template <class I>
void ComponentBase<I>::setFixedSize(int32_t width, int32_t height) {
    m_fixedWidth = width;
    m_fixedHeight = height;
}

template <class I>
void ComponentBase<I>::setMargin(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    m_marginLeft = left;
    m_marginRight = right;
    m_marginTop = top;
    m_marginBottom = bottom;
}

// The window starts at zero size and without WS_VISIBLE; applyGeometry later gives it its place
// and shows it if it is visible.
template <class I>
bool ComponentBase<I>::createNativeWindow(HWND parent) {
    return CreateEx(0, kWindowClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                    nullptr);
}

// Setting each child's parent again makes the children's windows now that this one has a handle,
// and theirs in turn.
template <class I>
void ComponentBase<I>::createChildWindows() {
    for (uint32_t i = 0; i < m_children.count(); ++i) getChild(i)->setParent(self());
}

// A null parent detaches: the skin is dropped and the window destroyed before the pointers are
// cleared. Otherwise the pointers are recorded first. A component that already has a window, or
// whose parent has none yet, stops there and gets its window when the parent's createChildWindows
// runs.
template <class I>
void ComponentBase<I>::setParent(s::gui::IComponent* parent) {
    if (!parent) {
        m_skin.follow(nullptr);
        destroyNativeWindow();
        m_parent = nullptr;
        m_window = nullptr;
        m_parentWnd = nullptr;
        return;
    }
    m_parent = parent;
    m_window = parent->getWindow();
    m_parentWnd = parent->nativeWindow();
    if (m_hWnd || !m_parentWnd || !m_parentWnd->m_hWnd) return;
    // One told to follow a skinner by hand keeps it in a window that has none.
    if (m_window && m_window->getSkinner()) m_skin.follow(m_window->getSkinner());
    // After creation the order is enable state, child windows, placement, own layout, then
    // notifying the parent. If creation fails, the pointers stay set but nothing else happens.
    if (!createNativeWindow(m_parentWnd->m_hWnd)) return;
    if (!m_enabled) EnableWindow(FALSE);
    createChildWindows();
    applyGeometry(0);
    relayout();
    parent->childChanged();
}

// SendMessageW does not return until the window's own thread has handled the message, so the
// handle is gone before Detach clears it.
template <class I>
void ComponentBase<I>::destroyNativeWindow() {
    if (!m_hWnd) return;
    // Made on its UI thread, so destroyed there: the window answers kDestroyOwnWindow.
    ::SendMessageW(m_hWnd, kDestroyOwnWindow, 0, 0);
    Detach();
    // Emptying m_placed makes the next window's first placement count as a change.
    SetRectEmpty(&m_placed);
}

// A null child is ignored. With a window, setParent runs through kCreateChild on the window's
// thread; without one, the child is only listed until createChildWindows runs.
template <class I>
void ComponentBase<I>::addChild(s::gui::IComponent* child) {
    if (!child) return;
    m_children.add(child);
    if (m_hWnd) ::SendMessageW(m_hWnd, kCreateChild, reinterpret_cast<WPARAM>(child), 0);
}

// Relayout happens even when the child is not found. A found child first loses its own children
// when recursive is set, then its window and parent, and is then handed back with releaseToPool.
template <class I>
void ComponentBase<I>::removeChild(s::gui::IComponent* child, bool recursive) {
    int32_t index = -1;
    if (child && m_children.indexOf(child, &index)) {
        m_children.removeAt(static_cast<uint32_t>(index));
        if (recursive && child->isContainer()) child->removeAllChildren(true);
        child->setParent(nullptr);
        child->releaseToPool();
    }
    relayout();
}

// Removes from the last child down, so getChild(n - 1) always names a listed child until the count
// reaches 0.
template <class I>
void ComponentBase<I>::removeAllChildren(bool recursive) {
    while (uint32_t n = m_children.count()) removeChild(getChild(n - 1), recursive);
}

// Tears down in order: children, parent link, skin, window, paint buffer. It then restores the
// defaults, with sizes at 0 and the percent and fixed values at -1.
template <class I>
void ComponentBase<I>::resetForReuse() {
    removeAllChildren(true);
    if (m_parent) setParent(nullptr);
    m_skin.follow(nullptr);
    destroyNativeWindow();
    releasePaintBuffer();
    m_parent = nullptr;
    m_window = nullptr;
    m_parentWnd = nullptr;
    m_x = m_y = m_originX = m_originY = m_width = m_height = 0;
    SetRectEmpty(&m_placed);
    m_minWidth = m_minHeight = m_targetWidth = m_targetHeight = 0;
    m_targetWidthPercent = m_targetHeightPercent = m_fixedWidth = m_fixedHeight = -1;
    m_collapsed = false;
    m_marginLeft = m_marginRight = m_marginTop = m_marginBottom = 0;
    m_background = GetSysColor(COLOR_BTNFACE);
    m_backgroundInherited = false;
    m_visible = m_enabled = m_editable = true;
    m_deferred = m_dirty = false;
    m_children.clear();
}

// kCreateChild carries the child pointer in wParam. Both messages answer 0 and count as handled;
// every other message returns false, so WindowProc uses the default.
template <class I>
bool ComponentBase<I>::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case kCreateChild:
        reinterpret_cast<s::gui::IComponent*>(wParam)->setParent(self());
        *result = 0;
        return true;
    case kDestroyOwnWindow:
        DestroyWindow();
        *result = 0;
        return true;
    default:
        return false;
    }
}

// afterDefault runs after DefWindowProc, and only for messages that handleMessage did not take.
template <class I>
LRESULT ComponentBase<I>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (handleMessage(&result, message, wParam, lParam)) return result;
    result = DefWindowProc(message, wParam, lParam);
    afterDefault(message, wParam, lParam);
    return result;
}

// One instantiation per interface, since the member definitions live in this file.
template class ComponentBase<s::gui::IComponent>;
template class ComponentBase<s::gui::IContainer>;
template class ComponentBase<s::gui::IBox>;
template class ComponentBase<s::gui::ISpacer>;
template class ComponentBase<s::gui::IButton>;
template class ComponentBase<s::gui::ICheckBox>;
template class ComponentBase<s::gui::IRadioButton>;
template class ComponentBase<s::gui::ILabel>;
template class ComponentBase<s::gui::IProgressBar>;
template class ComponentBase<s::gui::IStatusBar>;
template class ComponentBase<s::gui::IGroupBox>;
template class ComponentBase<s::gui::IComboBox>;
template class ComponentBase<s::gui::IWindow>;
template class ComponentBase<s::gui::ITextField>;
template class ComponentBase<s::gui::ISlider>;
template class ComponentBase<s::gui::IImage>;
template class ComponentBase<s::gui::IMenuEx>;

}  // namespace s::gui::win
