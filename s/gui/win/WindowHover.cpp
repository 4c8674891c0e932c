// s/gui/win/WindowHover.cpp
#include "s/gui/win/WindowHover.h"

#include "s/gui/win/LayeredAlpha.h"
#include "s/gui/win/MessageBoxW.h"
#include "s/gui/win/Window.h"
#include "s/gui/win/WindowTimers.h"

namespace s::gui::win {

namespace {

// Times are in milliseconds. The wait timer polls the cursor-outside countdown, while the in and
// out timers are step periods.
constexpr UINT kFadeWaitMs = 500, kFadeInMs = 25, kFadeOutMs = 10;
constexpr UINT kShrinkGrowMs = 25, kShrinkStepMs = 10;
// Used when an effect is switched off or given a negative delay.
constexpr int32_t kDefaultDelaySeconds = 5;

// Either Shift key as it is now, not as the window's queue last saw it.
bool shiftHeld() { return ((GetAsyncKeyState(VK_SHIFT) | GetKeyState(VK_SHIFT)) & 0x8000) != 0; }

// Moves value by step toward goal without overshooting. For example, 100 toward 30 by 40 gives 60,
// then 30, because 60-40=20 is below the goal.
int32_t towards(int32_t value, int32_t goal, int32_t step) {
    if (value > goal) return value - step > goal ? value - step : goal;
    return value + step < goal ? value + step : goal;
}

// A step of a fifth (or a fifteenth ...) of the whole, at least one.
int32_t stepOf(int32_t whole, int32_t parts) { return whole / parts > 1 ? whole / parts : 1; }

// For example, delayOf(true,-1)=5, delayOf(true,0)=0 and delayOf(false,9)=5.
int32_t delayOf(bool on, int32_t delaySeconds) {
    if (!on) return kDefaultDelaySeconds;
    return delaySeconds < 0 ? kDefaultDelaySeconds : delaySeconds;
}

}  // namespace

HWND WindowHover::handle() const { return m_window.getHandle(); }

void WindowHover::setAlpha(int32_t percent, bool onlyWhileTopmost) {
    // Clamped to 0..100, so 150 becomes 100 and -3 becomes 0. It is applied now only if the window
    // has a handle, and otherwise only stored.
    m_alphaTarget = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    m_alphaOnlyTopmost = onlyWhileTopmost;
    if (handle()) applyAlpha();
}

// When the alpha holds only while topmost and the window is not topmost, the window shows fully
// opaque.
void WindowHover::applyAlpha() { showAlpha(m_alphaOnlyTopmost && !m_window.isTopmost() ? 100 : m_alphaTarget); }

void WindowHover::showAlpha(int32_t value) {
    // m_alpha caches the shown value, so a repeat call makes no style change.
    if (value == m_alpha) return;
    if (value < 100) {
        DWORD loadError = 0;
        SetLayeredAlphaFunction setAlpha = layeredAlphaFunction(&loadError);
        // The load error is reported on each call that asks for an alpha below 100.
        if (loadError) showInfoMessage(alphaLoadFailureText(loadError).c_str());
        // Without the function the window keeps the alpha it has.
        if (!setAlpha) return;
        if (handle()) m_window.ModifyStyleEx(0, WS_EX_LAYERED, 0);
        // Percent to byte by integer division, so 50 gives 127 and 99 gives 252.
        int32_t byte = value * 255 / 100;
        setAlpha(handle(), 0, static_cast<BYTE>(byte < 0 ? 0 : byte > 255 ? 255 : byte), LWA_ALPHA);
    } else if (handle()) {
        // At 100 the layered style is removed rather than an alpha of 255 being set.
        m_window.ModifyStyleEx(WS_EX_LAYERED, 0, 0);
    }
    m_alpha = value;
}

// stopFade runs first, so the timers are killed and the asked-for alpha is restored before the
// mode changes.
void WindowHover::setFade(bool on, int32_t delaySeconds) {
    stopFade();
    m_fade = on;
    // m_delaySeconds is shared with shrink, so the last setter wins.
    m_delaySeconds = delayOf(on, delaySeconds);
}

void WindowHover::setShrink(bool on, int32_t delaySeconds, int32_t width, int32_t height) {
    stopShrink();
    m_shrink = on;
    m_delaySeconds = delayOf(on, delaySeconds);
    m_shrunkWidth = width;
    m_shrunkHeight = height;
}

// Order matters: the mode switched off is set first, and the mode switched on then overwrites the
// shared delay. Off resets the delay to 5 and the conditions to topmost-only without Shift.
void WindowHover::setEffect(bool on, bool fade, bool onlyWhileTopmost, int32_t delaySeconds, int32_t shrunkWidth,
                            int32_t shrunkHeight, bool shiftOverrides) {
    if (!on) {
        setFade(false, 5);
        setShrink(false, 5, -1, -1);
        setConditions(true, false);
    } else if (fade) {
        setShrink(false, delaySeconds, -1, -1);
        setFade(true, delaySeconds);
        setConditions(onlyWhileTopmost, shiftOverrides);
    } else {
        setFade(false, delaySeconds);
        setShrink(true, delaySeconds, shrunkWidth, shrunkHeight);
        setConditions(onlyWhileTopmost, shiftOverrides);
    }
}

void WindowHover::setConditions(bool onlyWhileTopmost, bool shiftOverrides) {
    m_onlyTopmost = onlyWhileTopmost;
    m_shiftOverrides = shiftOverrides;
}

void WindowHover::stop() {
    stopShrink();
    stopFade();
}

// Undoes a running fade: the alpha comes back to what was asked for.
void WindowHover::stopFade() {
    for (UINT_PTR id : {kFadeWaitTimer, kFadeInTimer, kFadeOutTimer}) ::KillTimer(handle(), id);
    m_fadeActive = false;
    applyAlpha();
}

// Undoes a running shrink: the saved full size comes back exactly.
void WindowHover::stopShrink() {
    for (UINT_PTR id : {kShrinkWaitTimer, kShrinkGrowTimer, kShrinkStepTimer}) ::KillTimer(handle(), id);
    // A width of -1 means no full size is saved. Otherwise the size saved when the shrink started
    // is restored.
    if (m_fullWidth >= 0) m_window.setSize(m_fullWidth, m_fullHeight);
    m_fullWidth = m_fullHeight = -1;
    m_shrinkActive = false;
}

bool WindowHover::cursorOutside() const {
    POINT cursor = {};
    RECT r = {};
    ::GetCursorPos(&cursor);
    ::GetWindowRect(handle(), &r);
    return !PtInRect(&r, cursor);
}

void WindowHover::onMouseMove() {
    if (!m_fade && !m_shrink) return;
    // Effects start only while the topmost condition holds, though running timers continue.
    if (m_onlyTopmost && !m_window.isTopmost()) return;
    // A shrink starts on the first move, saving the full size as the size to return to.
    if (m_shrink && !m_shrinkActive) {
        applyAlpha();
        m_fullWidth = m_window.boundsWidth();
        m_fullHeight = m_window.boundsHeight();
        m_shrinkActive = true;
        ::SetTimer(handle(), kShrinkStepTimer, kShrinkStepMs, nullptr);
        return;
    }
    if (!m_fade) return;
    if (m_shiftOverrides && shiftHeld()) {
        stopFade();
        return;
    }
    // While fully faded and waiting, movement restarts the countdown instead of starting a new
    // fade out.
    if (m_fadeActive && m_alpha == 0) {
        m_fadeCountdownMs = m_delaySeconds * 1000;
        return;
    }
    // Cancels a wait or fade-in, so the window fades out again from its current alpha.
    for (UINT_PTR id : {kFadeWaitTimer, kFadeInTimer}) ::KillTimer(handle(), id);
    m_fadeActive = true;
    ::SetTimer(handle(), kFadeOutTimer, kFadeOutMs, nullptr);
}

// Returns false for timer ids that are not this object's, leaving them to the caller.
bool WindowHover::onTimer(WPARAM id) {
    if (id == kFadeOutTimer || id == kFadeWaitTimer || id == kFadeInTimer) {
        fadeStep(id);
        return true;
    }
    if (id == kShrinkStepTimer || id == kShrinkWaitTimer || id == kShrinkGrowTimer) {
        shrinkStep(id);
        return true;
    }
    return false;
}

void WindowHover::fadeStep(WPARAM id) {
    // A tick arriving after the fade stopped kills its own timer.
    if (!m_fadeActive) {
        ::KillTimer(handle(), id);
        return;
    }
    const int32_t target = m_alphaTarget;
    if (id == kFadeOutTimer) {
        // Drops a fifth of the target per tick. A target of 80 steps 80, 64, 48, 32, 16, 0.
        showAlpha(m_alpha - stepOf(target, 5) > 0 ? m_alpha - stepOf(target, 5) : 0);
        if (m_alpha > 0) return;
        ::KillTimer(handle(), kFadeOutTimer);
        m_fadeCountdownMs = m_delaySeconds * 1000;
        ::SetTimer(handle(), kFadeWaitTimer, kFadeWaitMs, nullptr);
    } else if (id == kFadeWaitTimer) {
        if (m_shiftOverrides && shiftHeld()) {
            stopFade();
            return;
        }
        // The countdown pauses, without resetting, while the cursor is inside the window rect.
        if (!cursorOutside()) return;
        m_fadeCountdownMs -= static_cast<int32_t>(kFadeWaitMs);
        // A delay of 5 needs ten outside ticks of 500 ms. A delay of 0 goes to -500 and fades in
        // on the first outside tick.
        if (m_fadeCountdownMs >= 1) return;
        ::KillTimer(handle(), kFadeWaitTimer);
        ::SetTimer(handle(), kFadeInTimer, kFadeInMs, nullptr);
    } else {
        // Rises a tenth of the target per 25 ms, so a target of 80 takes ten steps of 8.
        showAlpha(m_alpha + stepOf(target, 10) < target ? m_alpha + stepOf(target, 10) : target);
        if (m_alpha < target) return;
        ::KillTimer(handle(), kFadeInTimer);
        // Cleared, so that the next mouse move can start a fade again.
        m_fadeActive = false;
    }
}

void WindowHover::shrinkStep(WPARAM id) {
    // A stale tick, or a tick with no saved size, kills its own timer.
    if (!m_shrinkActive || m_fullWidth < 0) {
        ::KillTimer(handle(), id);
        return;
    }
    // A negative shrunk dimension keeps that axis at full size.
    const int32_t goalW = m_shrunkWidth < 0 ? m_fullWidth : m_shrunkWidth;
    const int32_t goalH = m_shrunkHeight < 0 ? m_fullHeight : m_shrunkHeight;
    const int32_t width = m_window.boundsWidth(), height = m_window.boundsHeight();
    if (id == kShrinkStepTimer) {
        // Steps a fifth of the full size per tick. A full width of 400 with a goal of 100 goes
        // 320, 240, 160, 100.
        const int32_t w = towards(width, goalW, stepOf(m_fullWidth, 5));
        const int32_t h = towards(height, goalH, stepOf(m_fullHeight, 5));
        m_window.setSize(w, h);
        if (w != goalW || h != goalH) return;
        ::KillTimer(handle(), kShrinkStepTimer);
        ::SetTimer(handle(), kShrinkWaitTimer, static_cast<UINT>(m_delaySeconds * 1000 + 1), nullptr);
    } else if (id == kShrinkWaitTimer) {
        // Outside the full size, not only the shrunken one.
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        RECT full = {};
        ::GetWindowRect(handle(), &full);
        // The full-size rect is anchored at the window's current top-left corner.
        full.right = full.left + m_fullWidth;
        full.bottom = full.top + m_fullHeight;
        if (PtInRect(&full, cursor)) return;
        ::KillTimer(handle(), kShrinkWaitTimer);
        ::SetTimer(handle(), kShrinkGrowTimer, kShrinkGrowMs, nullptr);
    } else {
        // Grows back a fifteenth per tick. A full width of 400 steps by 26 from the shrunken
        // width.
        const int32_t w = towards(width, m_fullWidth, stepOf(m_fullWidth, 15));
        const int32_t h = towards(height, m_fullHeight, stepOf(m_fullHeight, 15));
        m_window.setSize(w, h);
        if (w != m_fullWidth || h != m_fullHeight) return;
        // Reapplies the full size, clears the saved size and ends the shrink.
        stopShrink();
    }
}

}  // namespace s::gui::win
