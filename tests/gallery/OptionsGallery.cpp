// Options pages with every kind of row, the navigation stack at its root and two pages deep,
// the item chooser with every kind of item, the duration chooser, the name entry panel and
// the activity spinner.

#include "Gallery.h"

#include "widgets/ConfigNavigationController.h"
#include "widgets/DurationChooser.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/GenericItemData.h"
#include "widgets/GenericTextEntryView.h"
#include "widgets/ImageSpinner.h"

namespace
{
// Builds pictures of options pages, the navigation stack, the item chooser, the duration chooser,
// the text entry panel and the spinner. Two page types fill themselves with rows in their
// constructors and are shown alone or pushed onto a navigation controller. The chooser shots share
// one item list and one factory, which relies on the order of that list. Scenes that need several
// components together are local structs whose members keep everything alive for as long as the
// picture needs it.
juce::Image swatch (juce::Colour colour)
{
    // Cleared to transparent, so the corners outside the circle show what lies behind the image.
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    juce::Graphics g (image);
    g.setColour (colour);
    g.fillEllipse (2.0f, 2.0f, 28.0f, 28.0f);
    return image;
}

/** One row of every kind. */
struct EveryRowPage : ConfigBaseView
{
    EveryRowPage() : ConfigBaseView (ViewContext::program())
    {
        title = juce::translate ("Metronome Options");
        shortTitle = juce::translate ("Options");
        addSectionHeader (juce::translate ("Sound"), 24);
        auto* volume = addSliderRow (1, juce::translate ("Volume"));
        volume->setRange (0.0, 100.0, 1.0);
        volume->setValue (70.0);
        auto* sound = addChoiceRow (2, juce::translate ("Click Sound"));
        for (auto name : { "Woodblock", "Digital", "Claves" })
            sound->addItem (juce::translate (name), 0);
        sound->setSelectedIndex (1);
        auto* voice = addChoiceRow (3, juce::translate ("Count In"), 0, true);
        voice->addItem (juce::translate ("Female"), 0);
        voice->setSelectedIndex (0);
        // getRow looks a row up by the id given when it was added, here Count In. No notification
        // is sent, so nothing reacts while the page is still being built.
        getRow (3)->toggle.setToggleState (true, juce::dontSendNotification);
        addDescriptionRow (juce::translate ("The count-in speaks the beats of one bar before the start."), 30);
        auto* key = addLabelRow (4, juce::translate ("Reference"), 8);
        key->setText ("440 Hz", juce::dontSendNotification);
        addToggleRow (5, juce::translate ("Accent First Beat"))->setToggleState (true, juce::dontSendNotification);
        addClickableRow (6, juce::translate ("Quarter Notes"));
        getRow (6)->setTicked (true);
        addClickableRow (7, juce::translate ("Eighth Notes"));
        addClickableRow (8, juce::translate ("User Guide"), 8, 44);
        getRow (8)->setAccessoryType (ConfigurationRowView::linkAccessory);
        getRow (8)->setDetailText (juce::translate ("Opens in the web browser"));
        addLabelRow (9, juce::translate ("Tempo"));
        getRow (9)->setValueText ("120");
        // Comes last, since a row added later would miss this layout pass.
        updateLayout();
    }
};

struct SmallPage : ConfigBaseView
{
    SmallPage (const juce::String& pageTitle, const juce::String& shortName) : ConfigBaseView (ViewContext::program())
    {
        title = pageTitle;
        shortTitle = shortName;
        addSectionHeader (juce::translate ("Count In"), 24);
        // All three rows share the id 0, so an id cannot tell them apart and the ticked one is
        // fetched by position instead.
        for (auto name : { "Off", "One Bar", "Two Bars" })
            addClickableRow (0, juce::translate (name));
        // Positions count the section header as 0, so 2 is "One Bar" and 4, below, is "Voice".
        getRowAt (2)->setTicked (true);
        addClickableRow (10, juce::translate ("Voice"));
        getRowAt (4)->setAccessoryType (ConfigurationRowView::disclosureAccessory);
        updateLayout();
    }
};

juce::Array<GenericItemChooserItem> everyItemKind()
{
    // The order matters: makeChooser refers to Piano, Cello and Clarinet by their positions 1, 2
    // and 3, and the shots are sized for seven items.
    juce::Array<GenericItemChooserItem> items;
    items.add (GenericItemChooserItem (juce::translate ("Instruments"), {}, nullptr, false, true));
    items.add (GenericItemChooserItem (juce::translate ("Piano"), swatch (juce::Colours::white), std::make_shared<GenericItemData> (1)));
    items.add (GenericItemChooserItem (juce::translate ("Cello"), swatch (juce::Colour (0xffd2691e)),
                                       std::make_shared<GenericItemData> (2), false, false, 0, "C2-A5"));
    items.add (GenericItemChooserItem (juce::translate ("Clarinet"), {}, std::make_shared<GenericItemData> (3), true));
    items.add (GenericItemChooserItem (juce::translate ("Harpsichord"), {}, nullptr, false, true));
    items.add (GenericItemChooserItem (juce::translate ("More Instruments"), {}, nullptr, false, false, 2));
    GenericItemChooserItem wrapped (juce::translate ("A long entry whose text wraps onto a second line"));
    // Set before the item is added, because the array stores a copy.
    wrapped.multiLine = true;
    items.add (wrapped);
    return items;
}

std::unique_ptr<GenericItemChooser> makeChooser (bool checkMarks, bool headers)
{
    auto chooser = std::make_unique<GenericItemChooser> (ViewContext::program(), everyItemKind(), 0, checkMarks);
    chooser->showCheckMarks = checkMarks;
    chooser->disabledRowsAsHeaders = headers;
    juce::SparseSet<int> rows;
    // Ranges leave out their end, so this selects row 2 alone, Cello. With check marks, row 3,
    // Clarinet, joins it to show a multiple selection.
    rows.addRange ({ 2, 3 });
    if (checkMarks)
        rows.addRange ({ 3, 4 });
    chooser->setSelectedRows (rows, false);
    // Piano is current but not selected, so the two states appear on different rows.
    chooser->setCurrentIndex (1);
    return chooser;
}
} // namespace

ZV_GALLERY_FAMILY (options)
{
    family.add ("every-row", 360, 480, [] { return std::make_unique<EveryRowPage>(); });
    family.add ("pressed-row", 360, 480, []
    {
        auto page = std::make_unique<EveryRowPage>();
        // Sets the state directly, with no mouse event. Id 7 is "Eighth Notes", a row with neither
        // tick nor accessory.
        page->getRow (7)->pressed = true;
        return page;
    });
}

ZV_GALLERY_FAMILY (navigation)
{
    family.add ("root", 360, 400, []
    {
        auto controller = std::make_unique<ConfigNavigationController> (ViewContext::program(), juce::String());
        // The first page has no page to come from, hence the null. The page is handed over by
        // plain pointer and nothing here keeps or deletes it.
        controller->pushView (nullptr, new EveryRowPage());
        return controller;
    });
    family.add ("two-deep", 360, 400, []
    {
        auto controller = std::make_unique<ConfigNavigationController> (ViewContext::program(), juce::String());
        auto* root = new EveryRowPage();
        controller->pushView (nullptr, root);
        // A new component has no size, so the controller gets the shot's size before the second
        // page is pushed.
        controller->setSize (360, 400);
        // Names root as the page this one is opened from.
        controller->pushView (root, new SmallPage (juce::translate ("Count In"), juce::translate ("Count In")));
        return controller;
    });
    family.add ("root-without-done", 360, 300, []
    {
        auto controller = std::make_unique<ConfigNavigationController> (ViewContext::program(), juce::String());
        // Set before the push, so the page goes in with the button already off.
        controller->doneButtonEnabled = false;
        controller->pushView (nullptr, new SmallPage (juce::translate ("Preferences"), juce::translate ("Preferences")));
        return controller;
    });
}

ZV_GALLERY_FAMILY (itemchooser)
{
    // Seven items at 42 pixels and 4 more make 298; a longer item list needs a larger factor in
    // all three shots.
    family.add ("every-item", 280, 7 * 42 + 4, [] { return makeChooser (false, false); });
    family.add ("check-marks", 280, 7 * 42 + 4, [] { return makeChooser (true, false); });
    family.add ("header-rows", 280, 7 * 42 + 4, [] { return makeChooser (false, true); });
    family.add ("in-callout", 420, 420, []
    {
        struct Scene : juce::Component
        {
            Scene()
            {
                setSize (420, 420);
                opener.setBounds (160, 10, 100, 36);
                addAndMakeVisible (opener);
                chooser = makeChooser (false, true);
                // Limits the height before the call-out box is made, since the box takes its size
                // from its content.
                chooser->setMaxHeight (300);
                // The box keeps a reference to the chooser without owning it, and adds itself to
                // this scene. The opener's bounds are in the scene's coordinates, as the box
                // expects when given a parent.
                box = std::make_unique<juce::CallOutBox> (*chooser, opener.getBounds(), this);
            }
            // Removes the box while the chooser it refers to and the scene it sits in are still
            // whole.
            ~Scene() override { box.reset(); }
            QuorTextButton opener { "Sound" };
            std::unique_ptr<GenericItemChooser> chooser;
            std::unique_ptr<juce::CallOutBox> box;
        };
        return std::make_unique<Scene>();
    });
}

ZV_GALLERY_FAMILY (durationchooser)
{
    family.add ("one-hour-two-minutes", 360, 200, []
    {
        auto chooser = std::make_unique<DurationChooser>();
        chooser->setSize (360, 200);
        // 3600 + 120 + 5: one hour, two minutes and five seconds left over.
        chooser->setDuration (3725.0);
        return chooser;
    });
}

ZV_GALLERY_FAMILY (textentry)
{
    family.add ("save-preset", 300, 150, []
    {
        auto view = std::make_unique<GenericTextEntryView> (juce::translate ("Save Preset"), juce::translate ("Save"));
        view->setText ("Warm-up");
        return view;
    });
    family.add ("refused-file-name", 300, 150, []
    {
        auto view = std::make_unique<GenericTextEntryView> (juce::translate ("Save Exercise"), juce::translate ("Save"));
        // Set first, so the restriction is in force when the text arrives. That text contains a
        // path separator and so is not a plain file name.
        view->setFileNameOnly (true);
        view->setText ("../escape");
        return view;
    });
}

ZV_GALLERY_FAMILY (spinner)
{
    family.add ("turned", 80, 80, []
    {
        struct Scene : juce::Component
        {
            Scene()
            {
                juce::Image image (juce::Image::ARGB, 48, 48, true);
                {
                    // The context has a block of its own, so drawing is finished before the image
                    // goes to the spinner.
                    juce::Graphics g (image);
                    g.setColour (juce::Colour (0xff66ccff));
                    g.drawEllipse (4.0f, 4.0f, 40.0f, 40.0f, 4.0f);
                    // A block at the top of the ring breaks its symmetry; a plain ring would look
                    // the same at any angle.
                    g.fillRect (20, 0, 8, 14);
                }
                spinner.setImage (image);
                // The image's own size, centred: (80 - 48) / 2 = 16.
                spinner.setBounds (16, 16, 48, 48);
                addAndMakeVisible (spinner);
                spinner.setSpinning (true, -20.0f);
                // Steps by hand to a time one second ahead, so the image is turned without
                // waiting. Spinning is then switched off so that it does not go on turning.
                spinner.step (juce::Time::getMillisecondCounter() + 1000);
                spinner.setSpinning (false, 0.0f);
            }
            ImageSpinner spinner;
        };
        return std::make_unique<Scene>();
    });
}
