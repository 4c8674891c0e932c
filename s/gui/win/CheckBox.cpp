// s/gui/win/CheckBox.cpp
#include "s/gui/win/CheckBox.h"

#include "mfc/CClientDC.h"
#include "s/gui/IWindow.h"
#include "s/gui/drawer/ICheckBox.h"
#include "s/gui/drawer/ISkin.h"
#include "s/gui/drawer/checkbox/win/Thin.h"
#include "s/gui/win/FallbackFont.h"
#include "s/gui/win/Font.h"
#include "s/gui/win/UiScale.h"
#include "s/thread/Pool.h"

namespace s::gui::win {

s::base::IObject* CheckBox::newInstance() const { return s::thread::Pool<CheckBox>::obtain(); }

void CheckBox::releaseToPool() { s::thread::Pool<CheckBox>::release(this); }

// Base state is reset first; dropping the drawer lets a reused box choose one again through
// takeSkin or createNativeWindow, and it goes back to single-line captions.
void CheckBox::resetForReuse() {
    CheckControl::resetForReuse();
    m_drawer.release();
    m_wordWrap = false;
}

// owned tells the holder whether the drawer belongs to this box: skins pass false, the Thin
// fallback passes true. The redraw shows the new face at once.
void CheckBox::setDrawer(s::gui::drawer::ICheckBox* drawer, bool owned) {
    m_drawer.set(drawer, owned);
    redraw();
}

// A skin without a check box drawer leaves the present drawer in place; skin itself must not be
// null.
void CheckBox::takeSkin(s::gui::drawer::ISkin* skin) {
    if (skin->getCheckBoxDrawer()) setDrawer(skin->getCheckBoxDrawer(), false);
}

// The system draws its check box at one size whatever the scale; above scale 1 a box without
// a skin's drawer draws its own, as large as the caption beside it.
bool CheckBox::createNativeWindow(HWND parent) {
    if (!CheckControl::createNativeWindow(parent)) return false;
    // Only a box with no drawer yet gets Thin, so a skin taken before creation keeps its drawer.
    if (!m_drawer && uiScale() > 1) setDrawer(s::gui::drawer::checkbox::win::Thin::obtain(), true);
    return true;
}

void CheckBox::drawFace(HDC dc, int32_t width, int32_t height, Font* font) {
    // The box side is the smaller of the minimum and the face height, e.g. minimum 20 in a 16-high
    // face gives 16. A drawer must be set here.
    int32_t box = m_minHeight < height ? m_minHeight : height;
    m_drawer->draw(dc, 0, 0, width, height, box, getText(), font, m_enabled, isChecked());
}

void CheckBox::setWordWrap(bool wrap) {
    m_wordWrap = wrap;
    // Before creation only the flag is kept; nativeStyle reads it when the control is made.
    if (!m_hWnd) return;
    ModifyStyle(wrap ? 0 : BS_MULTILINE, wrap ? BS_MULTILINE : 0);
    // The minimum width depends on the flag, so the sizes are measured again.
    measure();
}

// The box and its gap beside the caption: as wide as a line is high, plus a sixth per scale.
int32_t CheckBox::boxWidth(int32_t textHeight) const {
    return textHeight + textHeight / 6 * uiScale();
}

// Wrapping lets the caption get as narrow as its widest word.
int32_t CheckBox::minimumWidth(HDC dc, SIZE measured) const {
    if (!m_wordWrap) return measured.cx;
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    int32_t widest = 0;
    const wchar_t* text = getText();
    // Words are split at spaces only; runs of spaces are skipped, and a caption of spaces alone
    // gives a widest word of 0.
    for (const wchar_t* word = text; *word;) {
        while (*word == L' ') ++word;
        const wchar_t* end = word;
        while (*end && *end != L' ') ++end;
        SIZE size = {0, 0};
        if (end > word) extentReaching(dc, word, static_cast<int>(end - word), &size);
        if (size.cx > widest) widest = size.cx;
        word = end;
    }
    return widest + boxWidth(metrics.tmHeight);
}

void CheckBox::setSizeWithinLimits(int32_t width, int32_t height) {
    if (!m_wordWrap || !m_hWnd) {
        CheckControl::setSizeWithinLimits(width, height);
        return;
    }
    // The width is held to the minimum, then the target; when the minimum is above the target, the
    // target wins.
    int32_t w = width < getMinWidth() ? getMinWidth() : width;
    if (w > getTargetWidth()) w = getTargetWidth();
    RECT area = {0, 0, 0, 0};
    {
        CClientDC dc(m_hWnd);
        HGDIOBJ old = measuringFont() ? SelectObject(dc, measuringFont()->getHandle()) : nullptr;
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        area.right = w - boxWidth(metrics.tmHeight);
        if (area.right < 1) area.right = 1;
        // DT_CALCRECT only measures: area.bottom becomes the height of the wrapped caption.
        measureReaching(dc, getText(), -1, &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (old) SelectObject(dc, old);
    }
    // The box is never shorter than its minimum height.
    int32_t h = area.bottom > m_minHeight ? area.bottom : m_minHeight;
    setSize(w, h);
}

DWORD CheckBox::nativeStyle() const {
    DWORD style = WS_CHILD | WS_TABSTOP | BS_NOTIFY | BS_AUTOCHECKBOX;  // 0x40014003
    return m_wordWrap ? style | BS_MULTILINE : style;
}

// The box is as wide as the text is high, plus a gap that grows with the scale.
SIZE CheckBox::measureText(HDC, SIZE text) const {
    int32_t scale = uiScale();
    int32_t gap = scale >= 2 ? text.cy / 4 : text.cy / 6;
    // E.g. text 80 by 18 at scale 1 gives gap 3 and 101 by 18. At scale 2 it gives gap 4, so 106
    // by 25, and at scale 3 it gives 110 by 27.
    SIZE size = {text.cx + text.cy + gap * scale, text.cy};
    if (scale >= 2) size.cy += 3 * scale + (scale == 2 ? 1 : 0);
    return size;
}

bool CheckBox::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        *result = DefWindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
        return true;
    case WM_MOUSEWHEEL: {
        // The wheel's position is in screen coordinates and is sign-extended, so screens left of
        // or above the main one give negative values.
        POINT p = {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        RECT r;
        GetWindowRect(&r);
        // A wheel over the box, or with no window to pass it to, is left to the default handling;
        // any other wheel goes to the window and its answer is returned.
        if (PtInRect(&r, p) || !m_window || !m_window->nativeWindow()->m_hWnd) return false;
        *result = ::SendMessageW(m_window->nativeWindow()->m_hWnd, message, wParam, lParam);
        return true;
    }
    default:
        return CheckControl::handleMessage(result, message, wParam, lParam);
    }
}

CheckBox* newCheckBox(int32_t textId, bool checked) {
    CheckBox* box = s::thread::Pool<CheckBox>::obtain();
    // A null from the pool is returned to the caller as is.
    if (!box) return nullptr;
    box->setTextId(textId);
    box->setCheckedSilently(checked);
    return box;
}

CheckBox* newCheckBoxWithText(const wchar_t* text, bool checked) {
    CheckBox* box = s::thread::Pool<CheckBox>::obtain();
    if (!box) return nullptr;
    box->setText(text);
    box->setCheckedSilently(checked);
    return box;
}

}  // namespace s::gui::win
