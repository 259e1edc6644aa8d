// The "Current Streak" row of the statistics overview: whether it belongs on screen for a range
// and the days it shows, its band and the order of its children, and on a real window with
// synthesised mouse events that a release after a press anywhere on it (on any of its children,
// the chevron included, or dragged off it) opens the streaks panel.

#include "PageTestWindow.h"

#include "app/stats/StatsRecords.h"
#include "pages/stats/StatsStreakCounterView.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr double midnight = 1735603200.0;   // any local midnight serves: only the order counts
constexpr double day = 86400.0;

StatsPeriodSummary rangeAndStreak (double rangeStart, double streakStart, int days)
{
    StatsPeriodSummary data;
    data.range_start = rangeStart;
    data.range_end = rangeStart + day;
    data.current_streak.start = streakStart;
    data.current_streak.end = midnight + 0.5 * day;
    data.current_streak.day_count = days;
    return data;
}
} // namespace

TEST (StatsStreakCounterView, ShowsForRangesFromTheStreaksStartWithItsDays)
{
    juce::ScopedJuceInitialiser_GUI gui;
    StatsStreakCounterView view;
    EXPECT_FALSE (view.showStreak);
    EXPECT_EQ (view.getDaysLabel().getText(), "_ Days");
    EXPECT_EQ (view.getCaption().getText(), juce::translate ("Current Streak"));

    const struct { const char* what; StatsPeriodSummary data; bool shows; const char* days; } cases[] = {
        { "today, in a streak begun three evenings ago", rangeAndStreak (midnight, midnight - 2.2 * day, 4), true,  "4 Days" },
        { "a range starting as the streak starts",       rangeAndStreak (midnight, midnight, 1),             true,  "1 Day" },
        { "a range starting a second before it",         rangeAndStreak (midnight - 1.0, midnight, 12),      false, "12 Days" },
        { "last week, before the streak",                rangeAndStreak (midnight - 7 * day, midnight - 2 * day, 3), false, "3 Days" },
        { "no streak at all",                            rangeAndStreak (midnight, 0.0, 0),                  true,  "0 Days" },
    };

    for (const auto& c : cases)
    {
        view.setStreak (c.data);
        EXPECT_EQ (view.showStreak, c.shows) << c.what;
        EXPECT_EQ (view.getDaysLabel().getText(), c.days) << c.what;
    }
}

TEST (StatsStreakCounterView, LaysOutCaptionSymbolDaysAndChevronOnTheInsetBand)
{
    juce::ScopedJuceInitialiser_GUI gui;
    StatsStreakCounterView view;
    view.setSize (300, 44);

    const auto caption = view.getCaption().getBounds(), icon = view.getStreakIcon().getBounds();
    const auto days = view.getDaysLabel().getBounds(), chevron = view.getChevron().getBounds();
    // The band spans 0.12 · 300 = 36 to 264; each child keeps its margin.
    EXPECT_EQ (caption.getX(), 37);
    EXPECT_LT (caption.getRight(), icon.getX());
    EXPECT_LT (icon.getRight(), days.getX());
    EXPECT_LT (days.getRight(), chevron.getX());
    EXPECT_EQ (chevron.getRight(), 263);
    EXPECT_GE (icon.getWidth(), 20);
    EXPECT_GE (chevron.getWidth(), 30);
    EXPECT_GE (caption.getWidth(), 60);
    EXPECT_GE (days.getWidth(), 40);
    EXPECT_EQ (caption.getHeight(), 42);
    EXPECT_EQ (icon.getHeight(), 40);
    EXPECT_TRUE (view.getStreakIcon().getImage().isValid());
    EXPECT_TRUE (view.getChevron().getImage().isValid());

    juce::Image image (juce::Image::ARGB, 300, 44, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
    }
    EXPECT_EQ (image.getPixelAt (150, 42), juce::Colour (0xff1e142f)) << "the band";
    EXPECT_TRUE (image.getPixelAt (20, 22).isTransparent()) << "outside the band";
    EXPECT_TRUE (image.getPixelAt (280, 22).isTransparent()) << "outside the band";
    EXPECT_TRUE (image.getPixelAt (36, 0).getAlpha() < 255) << "a rounded corner";

    // Squeezed to nothing, the band is not drawn outside the view.
    view.setSize (0, 44);
    juce::Image none (juce::Image::ARGB, 1, 44, true, juce::SoftwareImageType());
    {
        juce::Graphics g (none);
        view.paintEntireComponent (g, true);
    }
    EXPECT_TRUE (none.getPixelAt (0, 22).isTransparent());
}

TEST (StatsStreakCounterView, AReleaseAfterAPressAnywhereOnTheRowOpensTheStreaks)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component host;
    host.setSize (420, 160);
    StatsStreakCounterView view;
    view.setBounds (20, 20, 300, 44);
    view.setStreak (rangeAndStreak (midnight, midnight - day, 2));
    host.addAndMakeVisible (view);
    int opened = 0;
    view.onClick = [&] { ++opened; };
    pagetest::TestWindow window (host);

    const auto centreOf = [&] (const juce::Component& c)
    {
        return window.getWindow().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    };

    const struct { const char* what; juce::Point<float> at; } places[] = {
        { "the caption",            centreOf (view.getCaption()) },
        { "the lightning",          centreOf (view.getStreakIcon()) },
        { "the days",               centreOf (view.getDaysLabel()) },
        { "the chevron",            centreOf (view.getChevron()) },
        { "beside the band",        window.getWindow().getLocalPoint (&view, juce::Point<int> (10, 22)).toFloat() },
    };

    for (const auto& p : places)
    {
        const int before = opened;
        // The peer hands the events on at once: the release has reached the row on return.
        window.clickAt (p.at);
        EXPECT_EQ (opened, before + 1) << p.what;
        pagetest::pump (20);
        EXPECT_EQ (opened, before + 1) << p.what << ": once per click";
    }

    // Pressed on the row and released outside it.
    const int before = opened;
    window.send (centreOf (view.getDaysLabel()), {});
    window.pressAt (centreOf (view.getDaysLabel()));
    window.dragTo ({ 380.0f, 140.0f });
    window.releaseAt ({ 400.0f, 150.0f });
    EXPECT_EQ (opened, before + 1) << "released outside";

    // Pressed outside and released on the row: the row never had the press.
    window.send ({ 400.0f, 150.0f }, {});
    window.pressAt ({ 400.0f, 150.0f });
    window.dragTo (centreOf (view.getCaption()));
    window.releaseAt (centreOf (view.getCaption()));
    pagetest::pump (60);
    EXPECT_EQ (opened, before + 1);

    // Without a handler a click does nothing.
    view.onClick = nullptr;
    window.clickAt (centreOf (view.getChevron()));
    pagetest::pump (30);
    EXPECT_EQ (opened, before + 1);
}
