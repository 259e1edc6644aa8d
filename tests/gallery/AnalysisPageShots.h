#pragma once

// The analysis page's gallery family: every shot is a whole page fed a sung phrase through a
// live tuner, built by makePage (AnalysisPageGallery.cpp); the shots are added by one function
// per group, each in a file of its own.

#include "Gallery.h"

#include "app/ZVConfig.h"
#include "pages/analysis/AnalysisPage.h"

#include <functional>
#include <memory>

namespace analysispageshots
{

/** What one shot shows. */
struct PageSetup
{
    int width = 1000, height = 760;
    bool header = true;
    int plot = AnalysisPage::waveformPlot;
    int tunerStyle = 1;              ///< 0 none, 1 target, 2 bar
    double heldNote = 69.0;          ///< the phrase's last, held note (MIDI; a fraction is out of tune)
    int namingSystem = 0;
    /** More settings, made before the page is. */
    std::function<void (ZVConfig&)> configure;
    /** Puts the fed page into the state to show. */
    std::function<void (AnalysisPage&)> afterFeed;
};

/** The held notes the shots are fed: A4 in tune, and an E4 24 cents sharp. */
constexpr double inTuneA4 = 69.0, sharpE4 = 64.24;

/** A page built under the setup and fed its phrase; the settings hold for as long as the
    shot lives, and are put back when it goes. */
std::unique_ptr<juce::Component> makePage (PageSetup setup);

/** The name part of a size: "460x860". */
juce::String sizeName (int width, int height);

void addPlotShots (gallery::Family&);
void addStateShots (gallery::Family&);

} // namespace analysispageshots
