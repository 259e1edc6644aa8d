// The framework's widgets as ZVTLookAndFeel draws them: labels, toggles, tabs, menus,
// tree-view boxes, bubbles and file rows.

#include "Gallery.h"

#include "widgets/ZVTLookAndFeel.h"

namespace
{
// Without a background, no colour is set, so the look-and-feel's own label colours stay in force.
// The disabled entry passes background as true, so it shows how the filled, outlined label looks
// when disabled.
std::unique_ptr<juce::Component> makeLabel (bool background, bool enabled)
{
    auto label = std::make_unique<juce::Label> ("label", juce::translate ("Tempo"));
    label->setJustificationType (juce::Justification::centred);
    if (background)
    {
        // Both colours are translucent: alpha 0xb2 is 178 of 255, about 70 %, and 0x80 about 50 %,
        // so what lies behind the label shows through.
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0xb2262626));
        label->setColour (juce::Label::outlineColourId, juce::Colour (0x804c4c4c));
    }
    label->setEnabled (enabled);
    return label;
}

// Paints one look-and-feel routine that has no component of its own.
struct Painter : juce::Component
{
    // Must be set before the first paint, because calling an empty std::function throws. It is
    // handed the component as well, so the routine can read the look-and-feel and size in force at
    // paint time.
    std::function<void (juce::Graphics&, Painter&)> draw;
    void paint (juce::Graphics& g) override { draw (g, *this); }
};

std::unique_ptr<juce::Component> painter (std::function<void (juce::Graphics&, Painter&)> draw)
{
    auto p = std::make_unique<Painter>();
    p->draw = std::move (draw);
    return p;
}
} // namespace

// None of the builders below sets a size. The numbers beside each name are the ones the drawing is
// laid out for, so a change there may need matching changes in the fixed coordinates inside.
ZV_GALLERY_FAMILY (lookandfeel)
{
    family.add ("label-plain", 140, 30, [] { return makeLabel (false, true); });
    family.add ("label-background", 140, 30, [] { return makeLabel (true, true); });
    family.add ("label-disabled", 140, 30, [] { return makeLabel (true, false); });

    gallery::addButtonStates (family, "toggle", 200, 32, []
    {
        return std::make_unique<juce::ToggleButton> (juce::translate ("Accent first beat"));
    });
    family.add ("toggle-ticked-disabled", 200, 32, []
    {
        auto toggle = std::make_unique<juce::ToggleButton> (juce::translate ("Accent first beat"));
        // Ticked without notifying, as only the drawn state matters here.
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->setEnabled (false);
        return toggle;
    });

    // std::pair turns both literals into const char*, so the two elements share one type although
    // the names differ in length; the list could not be deduced otherwise.
    for (auto [name, orientation] : { std::pair { "tabs-top", juce::TabbedButtonBar::TabsAtTop },
                                      { "tabs-left", juce::TabbedButtonBar::TabsAtLeft } })
    {
        const auto side = orientation;   // a copy: clang 14 cannot capture a structured binding
        const bool vertical = side == juce::TabbedButtonBar::TabsAtLeft;
        family.add (name, vertical ? 60 : 760, vertical ? 760 : 44, [side]
        {
            auto bar = std::make_unique<juce::TabbedButtonBar> (side);
            const auto colour = juce::Colour (0xff1a1a1a);
            bar->addTab (juce::translate ("Tuner"), colour, -1);
            bar->addTab (juce::translate ("Metronome"), colour, -1);
            bar->addTab (juce::translate ("Sound"), colour, -1);
            // Index 1 is the middle tab, so the front tab is drawn with an unselected neighbour on
            // each side.
            bar->setCurrentTabIndex (1, false);
            return bar;
        });
    }

    family.add ("popup-menu-background", 200, 120, [] { return painter ([] (juce::Graphics& g, Painter& p)
    {
        p.getLookAndFeel().drawPopupMenuBackground (g, p.getWidth(), p.getHeight());
    }); });

    // Two 40 by 40 boxes side by side fill the 80 by 40 area: the left one open, the right one
    // closed with the mouse over it.
    family.add ("tree-boxes", 80, 40, [] { return painter ([] (juce::Graphics& g, Painter& p)
    {
        p.getLookAndFeel().drawTreeviewPlusMinusBox (g, { 0, 0, 40, 40 }, {}, true, false);
        p.getLookAndFeel().drawTreeviewPlusMinusBox (g, { 40, 0, 40, 40 }, {}, false, true);
    }); });

    family.add ("bubble", 200, 90, []
    {
        struct Bubble : juce::BubbleComponent
        {
            void getContentSize (int& w, int& h) override { w = 150; h = 40; }
            void paintContent (juce::Graphics& g, int w, int h) override
            {
                g.setColour (juce::Colours::white);
                g.setFont (14.0f);
                g.drawText (juce::translate ("Long press to sustain"), 0, 0, w, h, juce::Justification::centred);
            }
        };
        struct Scene : juce::Component
        {
            Scene()
            {
                bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff263238));
                bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff8e989b));
                addAndMakeVisible (bubble);
            }
            // The target strip spans x 80 to 120, centred in the 200 wide scene, and ends at y 90,
            // its bottom edge, which leaves the free room above. Placement happens here because
            // the bubble is fitted within its parent's bounds, which are still empty in the
            // constructor.
            void resized() override { bubble.setPosition ({ 80, 85, 40, 5 }, juce::BubbleComponent::above); }
            Bubble bubble;
        };
        return std::make_unique<Scene>();
    });

    family.add ("file-rows", 480, 96, []
    {
        struct Rows : juce::Component
        {
            Rows() = default;
            void paint (juce::Graphics& g) override
            {
                auto& lf = getLookAndFeel();
                const auto file = juce::File::getCurrentWorkingDirectory();
                // Each row is drawn between a save and a restore, so font, colour or origin
                // changes cannot leak into the next. The origins therefore count from the top of
                // the component: 0, 32 and 64, not 32 and then 64 more.
                g.saveState();
                // A selected file; the next row is an unselected folder without size or time. The
                // texts are fixed, not read from the disk.
                lf.drawFileBrowserRow (g, getWidth(), 32, file, "Session_2026-12-27_01.00.00.wav", nullptr, "1.2 MB",
                                       "27 Dec 2026 01:00", false, true, 0, list);
                g.restoreState();
                g.saveState();
                g.setOrigin ({ 0, 32 });
                lf.drawFileBrowserRow (g, getWidth(), 32, file, "Recordings", nullptr, {}, {}, true, false, 1, list);
                g.restoreState();
                g.setOrigin ({ 0, 64 });
                // The same row height in 300 of the 480 pixels, to show how name, size and time
                // share less width.
                lf.drawFileBrowserRow (g, 300, 32, file, "narrow.wav", nullptr, "4 KB", "today", false, false, 2, list);
            }
            // Declaration order matters: the contents hold a reference to the thread and the list
            // one to the contents, so each must be built after, and destroyed before, what it
            // refers to. The thread is not started and no folder is set, so nothing is scanned;
            // the list only serves as the argument the row routine requires.
            juce::TimeSliceThread thread { "gallery file list" };
            juce::DirectoryContentsList contents { nullptr, thread };
            juce::FileListComponent list { contents };
        };
        return std::make_unique<Rows>();
    });
}
