// The play type chooser: its rows and icons, clicks reported to the listeners, and the row of
// the current play type drawn in its own colour.

#include "ToneControlsTestSupport.h"

#include "pages/tonegen/TonePlayTypeChooser.h"

namespace
{
    struct Recorder : TonePlayTypeChooser::Listener
    {
        std::vector<int> rows;
        void playTypeChosen (TonePlayTypeChooser*, int row) override { rows.push_back (row); }
    };

    /** How many pixels of a painted row are close to a colour. */
    int pixelsNear (TonePlayTypeChooser& chooser, int row, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, 161, 44, true);
        {
            juce::Graphics g (image);
            chooser.paintListBoxItem (row, g, 161, 44, false);
        }

        int n = 0;
        for (int y = 0; y < 44; ++y)
            for (int x = 40; x < 161; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (p.getAlpha() > 200 && std::abs (p.getRed() - colour.getRed()) < 30
                    && std::abs (p.getGreen() - colour.getGreen()) < 30 && std::abs (p.getBlue() - colour.getBlue()) < 30)
                    ++n;
            }
        return n;
    }
}

TEST (TonePlayTypeChooserTest, RowsClicksAndTheCurrentRow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TonePlayTypeChooser chooser;
    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 0, 165, 138));
    EXPECT_EQ (chooser.getListBox().getBounds(), juce::Rectangle<int> (2, 2, 161, 134));
    EXPECT_EQ (chooser.getNumRows(), 3);
    EXPECT_EQ (chooser.getNameForRow (0), "Pitch Wheel");
    EXPECT_EQ (chooser.getNameForRow (2), "Keyboard");
    EXPECT_EQ (chooser.getNameForRow (3), "");
    EXPECT_TRUE (chooser.getIcon (0).isValid());
    EXPECT_TRUE (chooser.getIcon (1).isValid());
    EXPECT_TRUE (chooser.getIcon (2).isValid());
    EXPECT_EQ (&chooser.getIcon (7), &chooser.getIcon (2));

    // A click on "Keyboard" reports row 2; turning it into a play type is the listener's job.
    Recorder recorder;
    chooser.listeners.add (&recorder);
    {
        tonetest::OnScreen window (chooser);
        const auto area = chooser.getListBox().getRowPosition (2, true);
        window.click (chooser.getLocalPoint (&chooser.getListBox(), area.getCentre()).toFloat());
    }
    EXPECT_EQ (recorder.rows, std::vector<int> { 2 });

    // The string tuner's play type marks "Keyboard" as the current row.
    const auto current = chooser.findColour (TonePlayTypeChooser::currentRowTextColourId);
    chooser.setCurrentRow (2);
    EXPECT_GT (pixelsNear (chooser, 2, current), 5);
    EXPECT_EQ (pixelsNear (chooser, 1, current), 0);
}
