// s/gui/win/WindowSkin.h
//
// The skinner a top-level window follows: at each change of skin the window takes the
// skin's window drawer for its frame, unless it keeps the system's frame (title bar, close
// box, Alt+F4) while the skin paints only the controls. The window itself is the listener
// the skinner tells. Owned by its Window and set by the thread that drives it; the drawer
// it hands on crosses to the UI thread in Window::setDrawer.
#pragma once
#include <cstdint>

namespace s::gui::drawer {
class Skinner;
}  // namespace s::gui::drawer

namespace s::gui::win {

class Window;

class WindowSkin {
public:
    explicit WindowSkin(Window& window) : m_window(window) {}
    WindowSkin(const WindowSkin&) = delete;
    WindowSkin& operator=(const WindowSkin&) = delete;

    s::gui::drawer::Skinner* skinner() const { return m_skinner; }
    // Set before the skinner.
    void setKeepNativeFrame(bool keep) { m_keepNativeFrame = keep; }
    void setSkinner(s::gui::drawer::Skinner* skinner);
    void onChanged(s::gui::drawer::Skinner* source);
    // The window stops listening; the drawer it took goes with the frame.
    void release();

private:
    void takeDrawer();

    Window& m_window;
    s::gui::drawer::Skinner* m_skinner = nullptr;
    bool m_keepNativeFrame = false;
};

}  // namespace s::gui::win
