// The visual tuner's option view in its styles, its "Target Options" panel for the tuner and
// the analysis page (also while calibrating), and the target face.

#include "Gallery.h"

#include "pages/tuner/TargetOptionsView.h"
#include "pages/tuner/TargetOptionsViewNav.h"
#include "pages/tuner/TargetSmiley.h"
#include "pages/tuner/TunerOptionView.h"

namespace
{
    /** An option view with the page state it needs, showing a note 2 cents sharp. */
    struct OptionViewScene final : juce::Component
    {
        // The style goes in as 0, 1 or 2, which the scenes below use for hidden, target and bar.
        // With touched set, the scene also starts a touch on the tone wheel.
        explicit OptionViewScene (int style, bool touched = false)
            : view (ViewContext::program(), &state, 0)
        {
            addAndMakeVisible (view);
            view.setTunerStyle (style, true);
            view.updateFromSettings();
            view.updateOctaveDisplay();
            // Target and bar are both taken out of idle and given the same 2 cent offset whatever
            // the style, so the scenes differ only in what the style shows.
            view.getTargetView().setIdle (false);
            view.getTargetView().setPitchOffset (2.0f, 0.3f);
            view.getTunerBar().setIdle (false);
            view.getTunerBar().setNote (69);
            view.getTunerBar().setPitchOffset (2.0f);
            // The labels are filled by hand and must agree with the values above: A4 is MIDI note
            // 69, and "+2.0" is the 2.0f offset.
            view.getBarNoteLabel().setText ("A4", juce::dontSendNotification);
            view.getCentsOffsetLabel().setText ("+2.0", juce::dontSendNotification);
            if (touched)
                view.toneWheelTouchBegan();
        }

        void resized() override  { view.setBounds (getLocalBounds()); }

        // The view's constructor receives a pointer to this member, so it must stay declared
        // before the view: it is then built first and destroyed last.
        TunerOptionViewManager state;
        TunerOptionView view;
    };

    // The page type is handed through unchanged: 0 gives the tuner's panel, 1 the analysis page's.
    // Calibration starts only once the header is up to date.
    std::unique_ptr<juce::Component> panel (int pageType, bool calibrating)
    {
        auto nav = std::make_unique<TargetOptionsViewNav> (ViewContext::program(), pageType);
        nav->updateHeader();
        if (calibrating)
            nav->getOptionsView()->startCalibration();
        return nav;
    }

    std::unique_ptr<juce::Component> face (float cents, float smile, bool enabled)
    {
        auto f = std::make_unique<TargetSmiley> (ViewContext::program());
        f->setSize (120, 120);
        f->setFaceEnabled (enabled);
        f->setCents (cents);
        f->setSmileAmount (smile);
        f->setFaceSize (100.0f);
        return f;
    }
}

ZV_GALLERY_FAMILY (tuneroptions)
{
    family.add ("option-view-target", 420, 320, [] { return std::make_unique<OptionViewScene> (1); });
    family.add ("option-view-bar", 420, 320, [] { return std::make_unique<OptionViewScene> (2); });
    family.add ("option-view-hidden", 420, 320, [] { return std::make_unique<OptionViewScene> (0); });
    family.add ("option-view-wheel-touched", 420, 320, [] { return std::make_unique<OptionViewScene> (1, true); });
    // Same style as the target scene and the same height; only the width grows from 420 to 700.
    family.add ("option-view-wide", 700, 320, [] { return std::make_unique<OptionViewScene> (1); });

    family.add ("target-options-tuner", 250, 640, [] { return panel (0, false); });
    family.add ("target-options-analysis", 250, 640, [] { return panel (1, false); });
    family.add ("target-options-calibrating", 250, 640, [] { return panel (0, true); });

    family.add ("face-disc-only", 120, 120, [] { return face (8.0f, 0.0f, true); });
    family.add ("face-smile", 120, 120, [] { return face (1.0f, 0.3f, true); });
    family.add ("face-wide-smile", 120, 120, [] { return face (1.0f, 0.8f, true); });
    // Repeats the cents and smile of the wide smile, so the enabled flag is the only difference
    // between the two pictures.
    family.add ("face-disabled", 120, 120, [] { return face (1.0f, 0.8f, false); });
}
