// Choice buttons: states, with and without the arrow, multiple selection, too narrow for
// the label, and the open list.

#include "Gallery.h"

#include "widgets/QuorChoiceButton.h"

namespace
{
// Registers pictures of a choice button closed, with one or several rows chosen, squeezed into 60
// pixels, and with its list open. Apart from the image shot, they start from makeChoice, which
// fills in six items with nothing selected, and then set the selection they need.
std::unique_ptr<QuorChoiceButton> makeChoice()
{
    auto button = std::make_unique<QuorChoiceButton> (ViewContext::program(), juce::translate ("Temperament"));
    for (auto name : { "Equal", "Pythagorean", "Just Major", "Meantone 1/4", "Werckmeister III", "Kirnberger III" })
        button->addItem (juce::translate (name), 0);
    return button;
}

juce::Image swatch()
{
    // The last argument clears the image, so the corners around the circle stay transparent.
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffd2691e));
    g.fillEllipse (2.0f, 2.0f, 28.0f, 28.0f);
    return image;
}
} // namespace

ZV_GALLERY_FAMILY (choicebutton)
{
    gallery::addButtonStates (family, "single", 220, 40, []
    {
        auto button = makeChoice();
        button->setSelectedIndex (2);
        return std::unique_ptr<juce::Button> (button.release());
    });
    family.add ("no-arrow", 220, 40, []
    {
        auto button = makeChoice();
        button->showArrow = false;
        button->setSelectedIndex (1);
        return button;
    });
    family.add ("multiple", 220, 40, []
    {
        auto button = makeChoice();
        button->allowMultipleSelection = true;
        juce::SparseSet<int> rows;
        // A juce::Range leaves out its end: { 2, 3 } is row 2 and { 4, 6 } is rows 4 and 5, three
        // rows in total.
        rows.addRange ({ 2, 3 });
        rows.addRange ({ 4, 6 });
        // Calls the selection callback directly, so no list has to be opened for this picture.
        button->selectedRowsChanged (rows, 5);
        return button;
    });
    family.add ("with-image", 220, 40, []
    {
        auto button = std::make_unique<QuorChoiceButton> (ViewContext::program(), "Sound");
        button->addItemWithImage (juce::translate ("Woodblock"), 1, swatch());
        button->setSelectedIndex (0);
        return button;
    });
    family.add ("too-narrow", 60, 40, []
    {
        auto button = makeChoice();
        button->setSelectedIndex (0);
        return button;
    });
    family.add ("open-list", 320, 360, []
    {
        struct Scene : juce::Component
        {
            Scene()
            {
                setSize (320, 360);
                // The button is selected, placed and added to the scene before its list is opened.
                choice->setSelectedIndex (3);
                choice->setBounds (50, 10, 220, 40);
                addAndMakeVisible (*choice);
                choice->showChooser();
            }
            // Runs while choice is still alive, since members are destroyed after the destructor's
            // body.
            ~Scene() override
            {
                // Ends the open list's modal state; its owner deletes it.
                for (auto* child : getChildren())
                    if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                        box->exitModalState (0);
            }
            std::unique_ptr<QuorChoiceButton> choice = makeChoice();
        };
        return std::make_unique<Scene>();
    });
}
