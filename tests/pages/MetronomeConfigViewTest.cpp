// The metronome's options container and the polyrhythm page's sound pop-up on a real window:
// the container's first page and its play button, the sound page for the main and for the
// polyrhythm voice with the built-in click sets, and the pop-up opened, rebuilt, kept and
// closed by mouse presses on the polyrhythm page's sound buttons.

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/MetronomeConfigView.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/MetronomePage.h"

#include <gtest/gtest.h>

using metrotest::pump;

namespace
{
juce::File generatedContent() { return juce::File (ZV_BINARY_DIR).getChildFile ("content"); }

juce::String slotName (const QuorAudio::Metronome& m, int slot)
{
    const auto* set = m.getClickSampleSet (slot);
    return set != nullptr ? juce::String (set->info.name) : juce::String();
}

/** A metronome without a device, the controller and the built-in click sets. */
class ConfigViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (generatedContent().getChildFile ("Clicks_v001").isDirectory()) << "content not generated";
        sets.builtInFolder = generatedContent().getFullPathName().toStdString();
        sets.rescanSampleSets();
        formats.registerBasicFormats();
        formats.registerFormat (new QuorAudio::ESFAudioFormat(), false);
        metronome.setAudioFormatManager (&formats);

        auto* state = AppState::getInstance();
        // An announcement that an earlier test left waiting when its message loop went would
        // hold back every later one: deliver it now.
        state->metronomeStateBroadcaster.dispatchPendingMessages();
        state->sampleSetManager = &sets;
        state->metronome = &metronome;
        state->actionBridge = &bridge;
        state->rhythmVocabulary = &vocabulary;

        auto& g = group();
        g.samplesetName = "Beep";
        g.polySamplesetName = "Digital";
        bridge.loadMetronomeSoundsOfCurrentGroup();
        ASSERT_EQ (slotName (metronome, 0), "Beep");
        ASSERT_EQ (slotName (metronome, 1), "Digital");
    }

    void TearDown() override
    {
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState (0);
        // No announcement may be left waiting when the message loop goes.
        pump (20);
        auto* state = AppState::getInstance();
        state->sampleSetManager = nullptr;
        state->metronome = nullptr;
        state->actionBridge = nullptr;
        state->rhythmVocabulary = nullptr;
    }

    static ZVConfig& config()                          { return AppState::getInstance()->config; }
    static QuorAudio::MetronomePresetGroup& group()    { return config().getCurrentMetronomePresetGroup(); }

    /** The row of the named set on a sound page, scrolled into the container's view. */
    static ConfigurationRowView* soundRow (MetronomeConfigView& view, const juce::String& name)
    {
        auto* page = dynamic_cast<MetronomeSoundOptionsPage*> (view.getCurrentView());
        if (page == nullptr)
            return nullptr;
        const auto& names = page->getSetNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (juce::String (names[i]) == name)
                if (auto* row = page->getRow (MetronomeSoundOptionsPage::firstSoundRow + (int) i))
                {
                    view.getViewport().setViewPosition (0, juce::jmax (0, row->getY() - 40));
                    return row;
                }
        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig fresh;
    QuorAudio::SampleSetManager sets;
    juce::AudioFormatManager formats;
    QuorAudio::Metronome metronome;
    ActionBridge bridge { *AppState::getInstance() };
    QuorAudio::RhythmVocabulary vocabulary;
};
} // namespace

TEST_F (ConfigViewTest, FirstPageFollowsThePageNumberAndThePlayButtonSitsInTheHeader)
{
    struct Case { int page; bool poly; const char* type; };
    for (const auto& c : { Case { 0, false, "main" }, Case { 1, false, "sound" }, Case { 1, true, "sound" },
                           Case { 2, false, "count-in" }, Case { 7, true, "main" }, Case { -1, false, "main" } })
    {
        SCOPED_TRACE (juce::String (c.page) + (c.poly ? " poly" : ""));
        MetronomeConfigView view (ViewContext::program(), c.page, c.poly);
        view.setSize (250, 400);
        EXPECT_EQ (view.getNumViews(), 1);
        auto* top = view.getCurrentView();
        const juce::String type = dynamic_cast<MetronomeMainOptionsPage*> (top) != nullptr ? "main"
                                : dynamic_cast<MetronomeCountInOptionsPage*> (top) != nullptr ? "count-in"
                                : dynamic_cast<MetronomeSoundOptionsPage*> (top) != nullptr ? "sound" : "?";
        EXPECT_EQ (type, c.type);
        if (auto* sounds = dynamic_cast<MetronomeSoundOptionsPage*> (top))
        {
            EXPECT_EQ (sounds->isForPolySounds(), c.poly);
        }

        // The title row: "Done", the page's title, then the play button at the right edge.
        view.updateHeader();
        view.updateLayout();
        view.resized();
        auto& play = view.getPlayButton();
        EXPECT_TRUE (play.isVisible());
        EXPECT_EQ (play.getParentComponent(), &view);
        EXPECT_GE (play.getX(), view.getTitleLabel().getRight());
        EXPECT_LE (play.getRight(), view.getWidth());
        EXPECT_EQ (play.getY(), view.getTitleLabel().getY());
        EXPECT_GT (play.getWidth(), 0);
        EXPECT_LT (play.getBottom(), view.getViewport().getY() + 1);
    }

    // On a page pushed from the main page the button stays in the header.
    MetronomeConfigView view (ViewContext::program(), 0, false);
    view.setSize (250, 400);
    view.pushView (nullptr, new MetronomeSoundOptionsPage (ViewContext::program()));
    view.resized();
    EXPECT_EQ (view.getNumViews(), 2);
    EXPECT_TRUE (view.getPlayButton().isVisible());
    EXPECT_GE (view.getPlayButton().getX(), view.getTitleLabel().getRight());
}

TEST_F (ConfigViewTest, PlayButtonStartsAndStopsTheMetronomeAndFollowsIt)
{
    MetronomeConfigView view (ViewContext::program(), 1, true);
    view.setSize (250, 400);
    pagetest::TestWindow window (view);

    struct Counter : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } announcements;
    AppState::getInstance()->metronomeStateBroadcaster.addChangeListener (&announcements);

    auto& play = view.getPlayButton();
    EXPECT_FALSE (play.getToggleState());

    // It acts on the press, and announces the new state.
    window.send (window.pointOf (play), {});
    window.pressAt (window.pointOf (play));
    EXPECT_TRUE (bridge.isMetronomeRunning());
    EXPECT_TRUE (play.getToggleState());
    window.releaseAt (window.pointOf (play));
    pump (30);
    EXPECT_GE (announcements.count, 1);

    window.clickAt (window.pointOf (play));
    EXPECT_FALSE (bridge.isMetronomeRunning());
    EXPECT_FALSE (play.getToggleState());

    // Started and stopped elsewhere: the announcement brings the button along.
    bridge.setMetronomeRunning (true);
    bridge.notifyMetronomeStateChanged();
    pump (30);
    EXPECT_TRUE (play.getToggleState());
    bridge.setMetronomeRunning (false);
    bridge.notifyMetronomeStateChanged();
    pump (30);
    EXPECT_FALSE (play.getToggleState());

    AppState::getInstance()->metronomeStateBroadcaster.removeChangeListener (&announcements);
}

// Each voice keeps its own set: a click on a row stores that voice's name only and loads it
// into that voice's slot; the check mark moves with it.
TEST_F (ConfigViewTest, EachVoiceStoresAndLoadsItsOwnSound)
{
    struct Case { bool poly; const char* chosen; };
    for (const auto& c : { Case { true, "Cowbell" }, Case { false, "Claves" } })
    {
        SCOPED_TRACE (c.poly ? "poly" : "main");
        const auto mainBefore = group().samplesetName, polyBefore = group().polySamplesetName;
        const auto storedMain = config().metro_sampleset;

        MetronomeConfigView view (ViewContext::program(), 1, c.poly);
        view.setSize (250, 400);
        view.updateHeader();
        view.updateLayout();
        pagetest::TestWindow window (view);
        view.resized();

        // The row of the voice's current set is the ticked one.
        auto* current = soundRow (view, c.poly ? polyBefore : mainBefore);
        ASSERT_NE (current, nullptr);
        EXPECT_TRUE (current->ticked);

        auto* row = soundRow (view, c.chosen);
        ASSERT_NE (row, nullptr);
        ASSERT_TRUE (row->isShowing());
        window.clickAt (window.pointOf (*row));
        pump (20);

        EXPECT_TRUE (row->ticked);
        EXPECT_FALSE (current->ticked);
        if (c.poly)
        {
            EXPECT_EQ (group().polySamplesetName, c.chosen);
            EXPECT_EQ (group().samplesetName, mainBefore);
            EXPECT_EQ (config().metro_sampleset, storedMain);
        }
        else
        {
            EXPECT_EQ (group().samplesetName, c.chosen);
            EXPECT_EQ (config().metro_sampleset, std::string (c.chosen));
            EXPECT_EQ (group().polySamplesetName, polyBefore);
        }
        EXPECT_EQ (slotName (metronome, c.poly ? 1 : 0), c.chosen);
        EXPECT_EQ (slotName (metronome, c.poly ? 0 : 1), c.poly ? mainBefore : polyBefore);
    }
}

// The polyrhythm page's sound buttons open the sound options in a call-out at the pressed
// button: for voice B the polyrhythm voice's page, for A the main one. The other voice rebuilds
// the options, the same voice gets them back as they were; closing them refreshes the names.
TEST_F (ConfigViewTest, PolyrhythmSoundButtonsOpenTheSoundOptionsOfTheirVoice)
{
    config().polybeat_enabled = true;
    config().polysubdiv_enabled = true;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    pagetest::TestWindow window (page);
    page.updateFromSettings();
    EXPECT_EQ (page.getMeterSoundButton (true).getButtonText(), "Digital");
    EXPECT_EQ (page.getSubdivSoundButton (true).getButtonText(), "Digital");
    EXPECT_EQ (page.getMeterSoundButton (false).getButtonText(), "Beep");

    auto soundPageOf = [] (MetronomeConfigView* v)
    {
        return v != nullptr ? dynamic_cast<MetronomeSoundOptionsPage*> (v->getCurrentView()) : nullptr;
    };
    auto closeByDone = [&]
    {
        auto& done = page.getSoundView()->getBackButton();
        ASSERT_TRUE (done.isShowing());
        window.clickAt (window.pointOf (done));
        pump (50);
        ASSERT_NE (page.getSoundCallOut(), nullptr);
        EXPECT_FALSE (page.getSoundCallOut()->isVisible());
    };

    // Meter sound B: the polyrhythm voice's page, pointing at the button, above it.
    auto& meterB = page.getMeterSoundButton (true);
    window.clickAt (window.pointOf (meterB));
    pump (30);
    auto* view = page.getSoundView();
    ASSERT_NE (view, nullptr);
    ASSERT_NE (soundPageOf (view), nullptr);
    EXPECT_TRUE (soundPageOf (view)->isForPolySounds());
    ASSERT_NE (page.getSoundCallOut(), nullptr);
    EXPECT_TRUE (page.getSoundCallOut()->isVisible());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), page.getSoundCallOut());
    EXPECT_EQ (view->getTitleLabel().getText(), soundPageOf (view)->getTitle());
    const auto anchor = window.getWindow().getLocalArea (&meterB, meterB.getLocalBounds());
    EXPECT_EQ (view->getWidth(), 250);
    EXPECT_EQ (view->getHeight(), anchor.getY() - 40);
    const auto shown = window.getWindow().getLocalArea (view, view->getLocalBounds());
    EXPECT_FALSE (shown.intersects (anchor));
    EXPECT_TRUE (window.getWindow().getLocalBounds().contains (shown));

    // A choice there names the poly button at once, and the main one keeps its name.
    auto* row = soundRow (*view, "Cowbell");
    ASSERT_NE (row, nullptr);
    window.clickAt (window.pointOf (*row));
    pump (50);
    EXPECT_EQ (group().polySamplesetName, "Cowbell");
    EXPECT_EQ (page.getMeterSoundButton (true).getButtonText(), "Cowbell");
    EXPECT_EQ (page.getSubdivSoundButton (true).getButtonText(), "Cowbell");
    EXPECT_EQ (page.getMeterSoundButton (false).getButtonText(), "Beep");

    // A press outside closes the pop-up and goes no further: the "B" balance button stays off.
    // (The box ignores presses in its first 200 ms, which a hand cannot reach anyway.)
    pump (250);
    window.clickAt (window.pointOf (page.getMeterMixButton (1)));
    pump (50);
    EXPECT_FALSE (page.getSoundCallOut()->isVisible());
    EXPECT_EQ (config().polybeat_mix_mode, -1);

    // The same voice again, from the subdivision section: the same options, pointing at it.
    auto& subdivB = page.getSubdivSoundButton (true);
    window.clickAt (window.pointOf (subdivB));
    pump (30);
    EXPECT_EQ (page.getSoundView(), view);
    EXPECT_TRUE (row->ticked);
    EXPECT_TRUE (page.getSoundCallOut()->isVisible());
    const auto subdivAnchor = window.getWindow().getLocalArea (&subdivB, subdivB.getLocalBounds());
    EXPECT_EQ (view->getHeight(), subdivAnchor.getY() - 40);
    pump (250);
    closeByDone();

    // Voice A: rebuilt for the main sound.
    window.clickAt (window.pointOf (page.getMeterSoundButton (false)));
    pump (30);
    ASSERT_NE (soundPageOf (page.getSoundView()), nullptr);
    EXPECT_FALSE (soundPageOf (page.getSoundView())->isForPolySounds());
    EXPECT_TRUE (page.getSoundCallOut()->isVisible());
    closeByDone();
}

// A sound button near the top of a short window: the options take the larger room below.
TEST_F (ConfigViewTest, SoundOptionsNearTheTopOpenBelowTheButton)
{
    config().polybeat_enabled = true;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    page.updateFromSettings();
    page.resized();

    // The page inside a taller window, its sound buttons 100 pixels from the top.
    juce::Component host;
    host.setSize (360, 900);
    auto& meterB = page.getMeterSoundButton (true);
    const int buttonY = page.getLocalArea (&meterB, meterB.getLocalBounds()).getY();
    ASSERT_GT (buttonY, 100);
    page.setTopLeftPosition (0, 100 - buttonY);
    host.addAndMakeVisible (page);
    pagetest::TestWindow window (host);

    window.clickAt (window.pointOf (meterB));
    pump (30);
    ASSERT_NE (page.getSoundView(), nullptr);
    const auto anchor = window.getWindow().getLocalArea (&meterB, meterB.getLocalBounds());
    EXPECT_EQ (page.getSoundView()->getHeight(), host.getHeight() - anchor.getBottom() - 40);
    auto* view = page.getSoundView();
    EXPECT_GE (window.getWindow().getLocalArea (view, view->getLocalBounds()).getY(), anchor.getBottom());
}

// From the metronome page: the sound options open over the polyrhythm page's call-out, and
// closing them leaves the user on the polyrhythm page.
TEST_F (ConfigViewTest, OverThePolyrhythmCallOutTheSoundOptionsCloseBackToIt)
{
    config().use_basic_met = false;
    config().polybeat_enabled = true;
    MetronomePage metronomePage { ViewContext::program() };
    metronomePage.setSize (420, 760);
    pagetest::TestWindow window (metronomePage);
    metronomePage.updateFromState (true);

    window.clickAt (window.pointOf (metronomePage.getPolyrhythmButton()));
    pump (50);
    auto* poly = metronomePage.getPolyrhythmView();
    ASSERT_NE (poly, nullptr);
    ASSERT_TRUE (poly->isShowing());
    auto* polyCallOut = metronomePage.getPolyrhythmCallOut();
    ASSERT_NE (polyCallOut, nullptr);

    window.clickAt (window.pointOf (poly->getMeterSoundButton (true)));
    pump (50);
    auto* view = poly->getSoundView();
    ASSERT_NE (view, nullptr);
    ASSERT_TRUE (view->isShowing());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), poly->getSoundCallOut());
    auto* row = soundRow (*view, "Claves");
    ASSERT_NE (row, nullptr);
    window.clickAt (window.pointOf (*row));
    pump (250);
    EXPECT_EQ (group().polySamplesetName, "Claves");
    EXPECT_TRUE (poly->isShowing());

    window.clickAt (window.pointOf (view->getBackButton()));
    pump (100);
    EXPECT_FALSE (poly->getSoundCallOut()->isVisible());
    EXPECT_EQ (metronomePage.getPolyrhythmCallOut(), polyCallOut);
    EXPECT_TRUE (poly->isShowing());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), polyCallOut);
    EXPECT_EQ (poly->getMeterSoundButton (true).getButtonText(), "Claves");
}
