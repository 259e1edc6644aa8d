// The Sound page in each play type, wide and tall, with a tone heard on the input (fed by the
// real tuner engine) so that its readouts show what a musician sees while playing.

#include "Gallery.h"
#include "pages/TunerPageFeed.h"
#include "pages/tonegen/ToneGenPage.h"

namespace
{
    /** A page of the play type with an A3 heard for two seconds. */
    std::unique_ptr<juce::Component> tonePage (int type, int w, int h, double hz)
    {
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        auto page = std::make_unique<ToneGenPage> (ViewContext::program(), type, true, true);
        page->setSize (w, h);
        page->setVisible (true);
        page->updateSettingsLabels();
        page->resized();

        tunerfeed::feedLiveTuner (tunerfeed::tone (hz, 2.0), [&page] { page->updateReadouts(); });
        state->config = saved;
        return page;
    }
}

ZV_GALLERY_FAMILY (tonegenpage)
{
    const char* const names[] { "pitch-wheel", "string-tuner", "keyboard", "pitch-grid" };

    for (int type = 0; type < 4; ++type)
    {
        family.add (juce::String (names[type]) + "-tall", 420, 720, [type] { return tonePage (type, 420, 720, 220.0); });
        family.add (juce::String (names[type]) + "-wide", 900, 520, [type] { return tonePage (type, 900, 520, 223.0); });
    }

    family.add ("pitch-wheel-silence-tall", 420, 720, [] { return tonePage (0, 420, 720, 0.0); });

    // The page's own record/play strip, opened by a swipe from the left edge.
    family.add ("string-tuner-record-strip-tall", 420, 720, []
    {
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        state->config.recordingSidebarAlwaysOn = false;
        state->config.recordingSidebarState = 1;
        auto page = tonePage (tonePlayStrings, 420, 720, 220.0);
        dynamic_cast<ToneGenPage&> (*page).updateRecordPlayVisibility();
        state->config = saved;
        return page;
    });

    // The hints as they look on screen: the keyboard's drag hint of the first show, the mixer
    // hint slid in at the right edge and the red swipe hint at the left edge.
    family.add ("keyboard-hints-tall", 420, 720, []
    {
        auto page = tonePage (tonePlayKeyboard, 420, 720, 220.0);
        auto& p = dynamic_cast<ToneGenPage&> (*page);
        p.getKeyDragLabel().setVisible (true);
        p.getKeyDragLabel().toFront (false);
        p.getHintImage().setBounds (p.getHintImageShownBounds());
        p.getHintImage().setVisible (true);
        p.getRecHintLabel().setBounds (p.getRecHintShownBounds().translated (20, 0));
        p.getRecHintLabel().setVisible (true);
        p.getRecHintLabel().toFront (false);
        return page;
    });
}
