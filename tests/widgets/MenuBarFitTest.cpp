// The menu bar in the program's look-and-feel: at every width a window may have, each menu's
// name sits whole on the bar and the last menu opens from a click on it; the names keep the
// framework's type while there is room for it.

#include "widgets/ZVTLookAndFeel.h"

#include "WidgetTestSupport.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

namespace
{
/** The program's six menus, by the names a language gives them. */
struct SixMenus final : juce::MenuBarModel
{
    explicit SixMenus (juce::StringArray n) : names (std::move (n)) {}

    juce::StringArray getMenuBarNames() override { return names; }

    juce::PopupMenu getMenuForIndex (int, const juce::String& name) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, name + " item");
        return menu;
    }

    void menuItemSelected (int, int) override {}

    juce::StringArray names;
};
} // namespace

TEST (MenuBarFit, EveryMenuStaysOnTheBarAndTheLastOneOpens)
{
    // The narrowest is the narrowest a main window may be made.
    struct Case { const char* language; juce::StringArray names; int width; bool wide; };
    const juce::StringArray english { "File", "Edit", "View", "Sound", "Metronome", "Help" };
    const juce::StringArray german { "Datei", "Bearbeiten", "Ansicht", "Klang", "Metronom", "Hilfe" };
    const Case cases[] {
        { "English", english, 600, true }, { "English", english, 400, false }, { "English", english, 320, false },
        { "German", german, 700, true },  { "German", german, 400, false },  { "German", german, 320, false },
    };

    ZVTLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.language) + " at " + juce::String (c.width) + " px");
        SixMenus model (c.names);
        juce::MenuBarComponent bar (&model);
        bar.setLookAndFeel (&look);
        bar.setSize (c.width, look.getDefaultMenuBarHeight());
        widgettest::TestWindow window (bar);

        ASSERT_EQ (bar.getNumChildComponents(), c.names.size());
        for (auto* item : bar.getChildren())
            EXPECT_TRUE (bar.getLocalBounds().contains (item->getBounds()))
                << item->getBounds().toString() << " on a bar " << bar.getWidth() << " wide";

        // The type is the framework's on a wide bar, and never much smaller on a narrow one.
        const auto full = look.juce::LookAndFeel_V4::getMenuBarFont (bar, 0, c.names[0]).getHeight();
        const auto shown = look.getMenuBarFont (bar, 0, c.names[0]).getHeight();
        if (c.wide)
        {
            EXPECT_EQ (shown, full);
        }
        EXPECT_LE (shown, full);
        EXPECT_GT (shown, 0.75f * full) << "still readable";

        // A click on the last name opens its menu in a window of its own.
        auto& desktop = juce::Desktop::getInstance();
        const int windows = desktop.getNumComponents();
        const auto centre = bar.getChildComponent (c.names.size() - 1)->getBounds().getCentre().toFloat();
        window.move (centre);
        window.press (centre);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return desktop.getNumComponents() > windows; }, 10000)) << "no menu opened";
        window.release (centre);
        juce::PopupMenu::dismissAllActiveMenus();
        zvtest::pumpUntil ([&] { return desktop.getNumComponents() == windows; }, 10000);
        bar.setLookAndFeel (nullptr);
    }
}
