// tests/s/gui/win/UiThreadRetextTest.cpp
//
// A language or a skin chosen on another thread than a window's reaches the window's
// controls on the window's own UI thread, where they paint and are laid out: the texts and
// the drawers are seen to be fetched there, control kind by control kind.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "s/gui/ITextLocalizer.h"
#include "s/gui/combobox/ComboBoxItem.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/drawer/button/win/Thin.h"
#include "s/gui/drawer/checkbox/win/Thin.h"
#include "s/gui/drawer/combo/win/Thin.h"
#include "s/gui/drawer/groupbox/win/Thin.h"
#include "s/gui/drawer/menu/win/Basic.h"
#include "s/gui/drawer/radiobutton/win/Thin.h"
#include "s/gui/drawer/skin/Thin.h"
#include "s/gui/menuitem/MenuItem.h"
#include "s/gui/win/Button.h"
#include "s/gui/win/CheckBox.h"
#include "s/gui/win/ComboBox.h"
#include "s/gui/win/GroupBox.h"
#include "s/gui/win/MenuEx.h"
#include "s/gui/win/PopupMenu.h"
#include "s/gui/win/RadioButton.h"
#include "support/Pooled.h"
#include "support/gui/GuiTest.h"
#include "support/gui/ShownBox.h"

namespace s::gui::win {
namespace {

using tests::Pooled;
using tests::gui::ShownBox;

// Adds nothing to GuiTest; it only lets these tests run under that base.
class UiThreadRetextTest : public tests::gui::GuiTest {};

// Texts in two languages; every text asked for is noted with the thread that asked.
class NotingLocalizer final : public s::gui::ITextLocalizer {
public:
    // Zero picks the first language; any other value picks the second.
    int language = 0;
    // Records the calling thread under the lock, then builds the text. Id 4711 gives L"First
    // 4711", or L"Zweite 4711" in the second language. The returned pointer is valid only until
    // the next call.
    const wchar_t* getText(int32_t id) override {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_threads.insert(GetCurrentThreadId());
        }
        m_text = (language ? L"Zweite " : L"First ") + std::to_wstring(id);
        return m_text.c_str();
    }
    const wchar_t* currentLanguageName() override { return language ? L"German" : L"English"; }
    void addListener(s::gui::events::IEventListener* listener) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_listeners.push_back(listener);
    }
    void removeListener(s::gui::events::IEventListener* listener) override {
        std::lock_guard<std::mutex> lock(m_lock);
        // erase hands back the following iterator, so every copy of the listener is removed.
        for (auto i = m_listeners.begin(); i != m_listeners.end();)
            i = *i == listener ? m_listeners.erase(i) : i + 1;
    }
    // Every listener hears of it on this thread, as the language pack tells them.
    void switchTo(int next) {
        language = next;
        // Copies the listeners under the lock and notifies them outside it, so a listener may add
        // or remove itself during the round. Clearing the threads means only requests made after
        // this switch are recorded.
        std::vector<s::gui::events::IEventListener*> round;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            round = m_listeners;
            m_threads.clear();
        }
        for (auto* listener : round) listener->onEvent(static_cast<s::gui::ITextLocalizer*>(this), 0);
    }
    std::set<DWORD> askingThreads() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threads;
    }

private:
    std::mutex m_lock;
    std::vector<s::gui::events::IEventListener*> m_listeners;
    std::set<DWORD> m_threads;
    std::wstring m_text;
};

// Names a control kind for SCOPED_TRACE and builds one control of that kind into the box. The
// localizer is passed for kinds whose items fetch their own texts.
struct Kind {
    const char* name;
    std::function<void(ShownBox&, s::gui::ITextLocalizer*)> add;
};

// The id every control asks for; the drop-down's item uses kText + 1.
constexpr int32_t kText = 4711;

TEST_F(UiThreadRetextTest, ALanguageChosenElsewhereIsTakenOnTheWindowsThread) {
    const Kind kinds[] = {
        {"button", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newButtonFromTextId(kText, -1, -1)); }},
        {"check box", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newCheckBox(kText, false)); }},
        {"radio button", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newRadioButtonFromTextId(kText, false)); }},
        {"group box", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newGroupBoxFromTextId(1, 0, 0, kText, -1)); }},
        {"combo box",
         [](ShownBox& s, s::gui::ITextLocalizer* texts) {
             ComboBox* combo = s.add(newComboBox(120));
             combo->addItem(s::gui::combobox::ComboBoxItem::create(texts, kText));
         }},
        {"menu bar",
         [](ShownBox& s, s::gui::ITextLocalizer* texts) {
             MenuEx* bar = s.add(newMenuEx(100));
             bar->addItemByTextId(s::gui::menuitem::MenuItem::create(texts, kText, 7, false));
         }},
        {"drop-down menu",
         [](ShownBox& s, s::gui::ITextLocalizer* texts) {
             MenuEx* bar = s.add(newMenuEx(100));
             PopupMenu* menu = newPopupMenu(kText, texts);
             menu->addItem(s::gui::menuitem::MenuItem::create(texts, kText + 1, 8, true));
             bar->addItem(menu);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A fresh localizer and window for each kind keep one kind's requests apart from the next.
        NotingLocalizer texts;
        ShownBox s;
        s.window->setLocalizer(&texts);
        kind.add(s, &texts);
        s.show();
        // Called on the test thread. The set is read right after with no wait, so the controls
        // must have fetched their texts on the UI thread before switchTo returns.
        texts.switchTo(1);
        const std::set<DWORD> asking = texts.askingThreads();
        EXPECT_FALSE(asking.empty());
        EXPECT_EQ(std::set<DWORD>{s.window->uiThreadId()}, asking);
        // Unset before texts, a local, goes out of scope.
        s.window->setLocalizer(nullptr);
    }
}

// A Thin skin that notes the thread every drawer is fetched on, and goes with its Skinner.
class NotingSkin final : public s::gui::drawer::skin::Thin {
public:
    // Fills every drawer slot the getters below read with a pooled Thin or Basic drawer.
    explicit NotingSkin(const wchar_t* name) {
        setName(name);
        setButtonDrawer(s::gui::drawer::button::win::Thin::obtain());
        setCheckBoxDrawer(s::gui::drawer::checkbox::win::Thin::obtain());
        setRadioButtonDrawer(s::gui::drawer::radiobutton::win::Thin::obtain());
        setGroupBoxDrawer(s::gui::drawer::groupbox::win::Thin::obtain());
        setComboDrawer(s::gui::drawer::combo::win::Thin::obtain());
        setMenuDrawer(s::gui::drawer::menu::win::Basic::obtain());
    }
    // Each getter records the calling thread, then returns the drawer of the base Thin skin.
    s::gui::drawer::IButton* getButtonDrawer() const override { return note(Thin::getButtonDrawer()); }
    s::gui::drawer::ICheckBox* getCheckBoxDrawer() const override { return note(Thin::getCheckBoxDrawer()); }
    s::gui::drawer::IRadioButton* getRadioButtonDrawer() const override {
        return note(Thin::getRadioButtonDrawer());
    }
    s::gui::drawer::IGroupBox* getGroupBoxDrawer() const override { return note(Thin::getGroupBoxDrawer()); }
    s::gui::drawer::ICombo* getComboDrawer() const override { return note(Thin::getComboDrawer()); }
    s::gui::drawer::IMenu* getMenuDrawer() const override { return note(Thin::getMenuDrawer()); }
    // Skins are created with new, so the Skinner's release frees them with delete.
    void releaseToPool() override { delete this; }

    std::set<DWORD> fetchingThreads() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threads;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_threads.clear();
    }

private:
    template <class D>
    D* note(D* drawer) const {
        std::lock_guard<std::mutex> lock(m_lock);
        m_threads.insert(GetCurrentThreadId());
        return drawer;
    }
    mutable std::mutex m_lock;
    mutable std::set<DWORD> m_threads;
};

TEST_F(UiThreadRetextTest, ASkinChosenElsewhereIsTakenOnTheWindowsThread) {
    const Kind kinds[] = {
        {"button", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newButtonWithText(L"Push", -1, -1)); }},
        {"check box", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newCheckBoxWithText(L"Tick", false)); }},
        {"radio button", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newRadioButton(L"Dot", false)); }},
        {"group box", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newGroupBox(1, 0, 0, L"Frame", -1)); }},
        {"combo box", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newComboBox(120)); }},
        {"menu bar", [](ShownBox& s, s::gui::ITextLocalizer*) { s.add(newMenuEx(100)); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Pooled<s::gui::drawer::Skinner> skinner;
        skinner->setFamilyName(L"Thin");
        auto* first = new NotingSkin(L"First");
        auto* second = new NotingSkin(L"Second");
        // The skinner takes both skins; they go when it is released at the end of each pass.
        ASSERT_TRUE(skinner->addSkin(first));
        ASSERT_TRUE(skinner->addSkin(second));
        ASSERT_TRUE(skinner->selectSkin(L"First"));
        ShownBox s;
        s.window->setSkinner(skinner.get());
        kind.add(s, nullptr);
        s.show();
        // Drops any fetches of the second skin made before the switch, so only those caused by
        // selecting it are counted.
        second->forget();
        // Selected on the test thread. As with the language, the fetches must already have
        // happened on the UI thread when this returns.
        ASSERT_TRUE(skinner->selectSkin(L"Second"));
        const std::set<DWORD> fetching = second->fetchingThreads();
        EXPECT_FALSE(fetching.empty());
        EXPECT_EQ(std::set<DWORD>{s.window->uiThreadId()}, fetching);
        s.window->setSkinner(nullptr);
        s.window->removeAllChildren(true);  // before the skins and their drawers go
    }
}

}  // namespace
}  // namespace s::gui::win
