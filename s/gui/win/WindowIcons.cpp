// s/gui/win/WindowIcons.cpp
#include "s/gui/win/WindowIcons.h"

#include <cstdint>

#include "s/gui/win/UiScale.h"
#include "s/gui/win/Window.h"
#include "s/image/IBufferedImageSet.h"
#include "s/image/win/BufferedImage.h"

namespace s::gui::win {

namespace {

// An icon of the picture's own pixels; the mask is left clear, the alpha decides.
HICON iconOf(s::image::win::BufferedImage* image) {
    if (!image || !image->getBitmapHandle()) return nullptr;
    HBITMAP mask = CreateBitmap(image->getWidth(), image->getHeight(), 1, 1, nullptr);
    if (!mask) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, image->getWidth(), image->getHeight(), BLACKNESS);
    SelectObject(dc, before);
    DeleteDC(dc);
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = image->getBitmapHandle();
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    return icon;
}

}  // namespace

void WindowIcons::release(Icon* icon) {
    if (icon->handle) DestroyIcon(icon->handle);
    if (icon->owned && icon->image) icon->image->releaseToPool();
    *icon = Icon{};
}

void WindowIcons::release() {
    release(&m_large);
    release(&m_small);
}

void WindowIcons::set(Icon* icon, s::image::win::BufferedImage* image, bool owned, WPARAM kind) {
    if (icon->image == image) {
        icon->owned = image && owned;
        return;
    }
    HICON handle = iconOf(image);
    if (HWND window = m_window.getHandle())
        ::SendMessageW(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(handle));
    release(icon);
    icon->image = image;
    icon->owned = image && owned;
    icon->handle = handle;
    if (kind == ICON_SMALL) m_window.updateTrayIcon();
}

// By UI scale 1, 2, 4 or 8 the large icon is the first, second, third or fourth size of the
// set and the small one the size after it.
void WindowIcons::applySet(s::image::IBufferedImageSet* icons) {
    if (!icons) return;
    const int32_t scale = uiScale();
    const int32_t first = scale >= 8 ? 3 : scale >= 4 ? 2 : scale >= 2 ? 1 : 0;
    if (icons->getCount() <= first + 1) return;
    // Of the pair the larger picture is the large icon, whichever order the set keeps.
    s::image::win::BufferedImage* one = icons->getImage(first);
    s::image::win::BufferedImage* two = icons->getImage(first + 1);
    const bool firstLarger = one->getWidth() >= two->getWidth();
    setLarge(firstLarger ? one : two, false);
    setSmall(firstLarger ? two : one, false);
}

}  // namespace s::gui::win
