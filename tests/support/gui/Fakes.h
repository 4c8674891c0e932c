// tests/support/gui/Fakes.h
//
// Stand-ins for what a window is given by the application: a localizer with a few texts in
// two languages, window settings kept in memory, a menu bar holding some command ids, and
// a listener that records its calls (thread, code, count) and can run an action.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "s/gui/IMenuBar.h"
#include "s/gui/ITextLocalizer.h"
#include "s/gui/IWindowSettings.h"
#include "s/gui/events/IEventListener.h"

namespace tests::gui {

// Serves texts from one of two id-to-text maps chosen by `language`, keeps its listeners in a
// plain vector, and lets a test switch the language and notify them synchronously.
class FakeLocalizer final : public s::gui::ITextLocalizer {
public:
    // Index 0 and 1 are the two languages; `language` picks one, so it must stay 0 or 1 or getText
    // reads past the array.
    std::map<int32_t, std::wstring> texts[2];
    int language = 0;
    std::vector<s::gui::events::IEventListener*> listeners;

    // An id missing from the current language gives an empty text. The pointer returned points
    // into the map's string and stays valid until that entry is changed or erased.
    const wchar_t* getText(int32_t id) override {
        auto found = texts[language].find(id);
        return found == texts[language].end() ? L"" : found->second.c_str();
    }
    // Any nonzero language reports "German".
    const wchar_t* currentLanguageName() override { return language ? L"German" : L"English"; }
    void addListener(s::gui::events::IEventListener* listener) override {
        listeners.push_back(listener);
    }
    // Removes every occurrence, so a listener added twice is gone after one call; erase hands back
    // the next position, so the loop never steps past it.
    void removeListener(s::gui::events::IEventListener* listener) override {
        for (auto i = listeners.begin(); i != listeners.end();)
            i = *i == listener ? listeners.erase(i) : i + 1;
    }
    // As the language pack does: every listener hears of it on the changing thread.
    void switchTo(int next) {
        language = next;
        // Iterates a copy, so a listener may add or remove listeners, itself included, from
        // onEvent without breaking the loop. Each listener gets the localizer as its
        // ITextLocalizer pointer and code 0.
        for (auto* listener : std::vector<s::gui::events::IEventListener*>(listeners))
            listener->onEvent(static_cast<s::gui::ITextLocalizer*>(this), 0);
    }
};

// Settings held in public fields that a test sets or reads directly. `writes` counts only the four
// position and size setters, and `saves` counts saveStore calls; setMaximized and setLanguage
// count in neither.
class FakeSettings final : public s::gui::IWindowSettings {
public:
    s::gui::ITextLocalizer* givenLocalizer = nullptr;
    int32_t titleId = -1;
    bool positioned = false;
    int32_t x = 0, y = 0, width = 300, height = 200;
    bool maximized = false, easyDrag = false, keepOnTop = false;
    std::wstring middleClick = L"DoNothing";
    std::wstring language;
    int writes = 0;
    int saves = 0;

    s::gui::ITextLocalizer* localizer() override { return givenLocalizer; }
    int32_t titleTextId() override { return titleId; }
    bool hasPosition() override { return positioned; }
    int32_t getX() override { return x; }
    int32_t getY() override { return y; }
    int32_t getWidth() override { return width; }
    int32_t getHeight() override { return height; }
    void setX(int32_t v) override { x = v, ++writes; }
    void setY(int32_t v) override { y = v, ++writes; }
    void setWidth(int32_t v) override { width = v, ++writes; }
    void setHeight(int32_t v) override { height = v, ++writes; }
    bool getMaximized() override { return maximized; }
    void setMaximized(bool v) override { maximized = v; }
    bool getEasyDrag() override { return easyDrag; }
    bool getKeepOnTop() override { return keepOnTop; }
    const wchar_t* getMiddleClickAction() override { return middleClick.c_str(); }
    // A null name is stored as an empty text.
    void setLanguage(const wchar_t* name) override { language = name ? name : L""; }
    void saveStore() override { ++saves; }
    s::image::IBufferedImageSet* givenIcons = nullptr;
    s::gui::drawer::Skinner* givenSkinner = nullptr;
    s::image::IBufferedImageSet* iconSet() override { return givenIcons; }
    s::gui::drawer::Skinner* skinner() override { return givenSkinner; }
};

// `held` is searched linearly by hasCommand. menuHandle always answers null but records the asking
// thread, and choose records the id and thread, so a test can check which thread the window used.
class FakeMenuBar final : public s::gui::IMenuBar {
public:
    std::vector<uint32_t> held;
    std::atomic<uint32_t> chosen{0};
    std::atomic<DWORD> chosenOnThread{0};
    std::atomic<DWORD> handleAskedOnThread{0};
    HMENU menuHandle() override {
        handleAskedOnThread = GetCurrentThreadId();
        return nullptr;
    }
    bool hasCommand(uint32_t id) override {
        for (uint32_t h : held)
            if (h == id) return true;
        return false;
    }
    void choose(uint32_t id) override {
        chosen = id;
        chosenOnThread = GetCurrentThreadId();
    }
};

// The counters are atomic because the window's thread writes them while the test thread reads. The
// action runs last, on the calling thread, after `calls` already includes this call.
class Recorder final : public s::gui::events::IEventListener {
public:
    std::atomic<int> calls{0};
    std::atomic<DWORD> thread{0};
    std::atomic<int32_t> lastCode{0};
    void* lastSource = nullptr;
    std::function<void()> action;
    void onEvent(void* source, int32_t code) override {
        lastSource = source;
        lastCode = code;
        thread = GetCurrentThreadId();
        ++calls;
        if (action) action();
    }
};

}  // namespace tests::gui
