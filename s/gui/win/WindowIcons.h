// s/gui/win/WindowIcons.h
//
// A top-level window's two icons, made from pictures: the large one (Alt+Tab) and the
// small one (the caption and the tray). An owned picture is released with the window or
// with the next picture. Owned by its Window and touched only on its UI thread (the tray
// reads the small one there).
#pragma once
#include <windows.h>

namespace s::image {
class IBufferedImageSet;
}  // namespace s::image
namespace s::image::win {
class BufferedImage;
}  // namespace s::image::win

namespace s::gui::win {

class Window;

class WindowIcons {
public:
    explicit WindowIcons(Window& window) : m_window(window) {}
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;

    s::image::win::BufferedImage* largeImage() const { return m_large.image; }
    s::image::win::BufferedImage* smallImage() const { return m_small.image; }
    HICON largeHandle() const { return m_large.handle; }
    HICON smallHandle() const { return m_small.handle; }
    void setLarge(s::image::win::BufferedImage* image, bool owned) { set(&m_large, image, owned, ICON_BIG); }
    void setSmall(s::image::win::BufferedImage* image, bool owned) { set(&m_small, image, owned, ICON_SMALL); }
    // The pair of the set that suits the UI scale.
    void applySet(s::image::IBufferedImageSet* icons);
    void release();

private:
    struct Icon {
        s::image::win::BufferedImage* image = nullptr;
        bool owned = false;
        HICON handle = nullptr;
    };
    void set(Icon* icon, s::image::win::BufferedImage* image, bool owned, WPARAM kind);
    static void release(Icon* icon);

    Window& m_window;
    Icon m_large, m_small;
};

}  // namespace s::gui::win
