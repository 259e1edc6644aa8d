// The main window's tabs: which pages they hold, their icons, and the page shown.
#include "shell/MainComponent.h"

#include "app/AppState.h"
#include "shell/ContainerComponent.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/MetronomeWindow.h"
#include "shell/PreferencesWindow.h"
#include "shell/TunerWindow.h"
#include "shell/CustomLayoutView.h"
#include "shell/WindowRecords.h"
#include "pages/analysis/AnalysisPage.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/preferences/PreferencesView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/EmbeddedPictures.h"

using WindowRecords::boundsOf;
using WindowRecords::closeAttaches;

namespace
{
// Builds the main window's tabs and keeps their icons, dimming and page notifications in step with
// the configuration. rebuildTabs makes one container per tab and puts each page either into its
// container or into a window, depending on the stored attach flags; icons and button alpha follow
// once the buttons exist. A tab's index is the order in which it was added, and Prefs moves down
// by one in the mobile layout, which has no Custom tab. Selecting a tab through selectTab also
// tells its page, whereas tabChanged records the choice, hides the metronome panel and swaps the
// icons.
ZVConfig& config() { return AppState::getInstance()->config; }
// Returned by reference, so writes through it change the live configuration and not a copy.
WindowLayoutState& windowLayout() { return config().mainWindowLayout; }
} // namespace

//==============================================================================
juce::TabbedComponent& MainComponent::getTabs() noexcept
{
    return *tabs;
}

//==============================================================================
int MainComponent::getPrefsTabIndex() const
{
    // The mobile layout has no Custom tab, so Prefs follows Metro directly at 4. Ask here instead
    // of storing the index.
    return isMobileLayoutMode (ViewContext::program()) ? 4 : 5;
}

juce::Component* MainComponent::getTabContainer (int tabIndex) const
{
    return tabs != nullptr ? tabs->getTabContentComponent (tabIndex) : nullptr;
}

// Moves the page into the tab's container, taking it out of any parent it had, as JUCE does when a
// child is added elsewhere. A missing page or container makes this a no-op. resized() is called by
// hand because adding a child does not by itself lay out the container.
void MainComponent::attachPageToContainer (juce::Component* page, int tabIndex)
{
    auto* container = getTabContainer (tabIndex);

    if (page == nullptr || container == nullptr)
        return;

    page->setVisible (true);
    container->addAndMakeVisible (page);
    container->resized();
}

// Deletes the old containers and starts again. The pages are members and not owned by their
// containers, so they outlive clearTabs and can be added to the new ones. The order of the addTab
// calls fixes the tab indices used elsewhere and must match the tab constants.
void MainComponent::rebuildTabs()
{
    tabs->clearTabs();
    auto& layout = windowLayout();

    auto addTab = [this] (const juce::String& name)
    {
        auto* container = new ContainerComponent();
        // The last argument hands ownership to the tabbed component, which deletes the container
        // when the tab goes. This is why the raw new has no matching delete.
        tabs->addTab (name, juce::Colour (0xff000000), container, true);
        return container;
    };

    auto* tunerContainer = addTab (TRANS ("Tuner"));
    if (isTunerAttached())
    {
        tunerPage->setVisible (true);
        tunerContainer->addAndMakeVisible (*tunerPage);
    }
    else
    {
        // The detached tuner window has a page of its own, which needs the hooks installed
        // separately. The metronome and preferences windows below are given the tab's own page
        // instead.
        tunerWindow = std::make_unique<TunerWindow> (boundsOf (layout.tunerWindow));
        installTunerPageHooks (*tunerWindow->page);
        closeAttaches (*tunerWindow, layout.tunerWindow, *this, &MainComponent::setTunerAttached);
    }

    addTab (TRANS ("Sound"))->addAndMakeVisible (*soundPage);
    addTab (TRANS ("Analysis"))->addAndMakeVisible (*analysisPage);

    auto* metroContainer = addTab (TRANS ("Metro"));
    if (isMetronomeAttached())
    {
        metroContainer->addAndMakeVisible (*metronomePage);
    }
    else
    {
        metronomeWindow = std::make_unique<MetronomeWindow> (*metronomePage, boundsOf (layout.metronomeWindow));
        closeAttaches (*metronomeWindow, layout.metronomeWindow, *this, &MainComponent::setMetronomeAttached);
    }

    // Leaving this tab out is what shifts Prefs from 5 to 4.
    if (! isMobileLayoutMode (ViewContext::program()))
    {
        addTab (TRANS ("Custom"))->addAndMakeVisible (*customLayoutView);
        customLayoutView->resized();
    }

    auto* prefsContainer = addTab (TRANS ("Prefs"));
    if (isPreferencesAttached())
    {
        preferencesView->setVisible (true);
        prefsContainer->addAndMakeVisible (*preferencesView);
    }
    else
    {
        preferencesWindow = std::make_unique<PreferencesWindow> (*preferencesView, boundsOf (layout.preferencesWindow));
        closeAttaches (*preferencesWindow, layout.preferencesWindow, *this, &MainComponent::setPreferencesAttached);
    }

    // The gestures are seen on the contents of the first four tabs.
    for (int i = 0; i <= metroTab; ++i)
        if (auto* container = getTabContainer (i))
            container->addMouseListener (this, true);

    // Must come after all tabs have been added, since the icons are attached to existing tab
    // buttons.
    buildTabIcons();

    setTabButtonAlpha (tunerTab, isTunerTabAvailable());
    setTabButtonAlpha (soundTab, isSoundTabAvailable());
    setTabButtonAlpha (metroTab, isMetronomeAttached());
}

//==============================================================================
juce::Image MainComponent::loadIcon (const char* resourceName)
{
    return EmbeddedPictures::get (resourceName);
}

// Adds one entry to each list even if the source is invalid; a null image then holds the place, so
// the indices stay the same in both lists and for later icons.
void MainComponent::addTintedIconVariants (juce::Array<juce::Image>& normal, juce::Array<juce::Image>& selected,
                                           const juce::Image& source)
{
    auto tinted = [&source] (juce::Colour colour)
    {
        if (! source.isValid())
            return juce::Image();

        juce::Image image (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
        juce::Graphics g (image);
        g.setColour (colour);
        // The last argument makes the source's alpha channel a stencil filled with the current
        // colour, so the picture's own colours are dropped.
        g.drawImageAt (source, 0, 0, true);
        return image;
    };

    normal.add (tinted (juce::Colour (0xffcccccc)));
    selected.add (tinted (juce::Colour (0xff66ccff)));
}

void MainComponent::buildTabIcons()
{
    // The lists are read by position, so they have to be emptied before a rebuild; appended
    // entries would otherwise sit behind the old ones and never be picked.
    for (auto& list : tabIcons)
        list.clear();

    for (auto* pair : { &soundIcons, &tunerIcons, &metroIcons, &customIcons, &prefsIcons })
        for (auto& list : *pair)
            list.clear();

    // In desktop tab order, with Prefs at 5. From tabIcons, getTabIcon reads only the analysis
    // entry; the other tabs have lists of their own.
    const char* defaults[] = { "tuning_icon2_png", "wheel2_icon_png", "waveform2_icon_png", "metronome_off_png",
                               "tuning_icon2_png", "gears_icon_png" };
    auto& bar = tabs->getTabbedButtonBar();

    for (int tab = 0; tab < 6; ++tab)
    {
        if (tab == customTab && isMobileLayoutMode (ViewContext::program()))
            continue;

        // Here tab is the desktop index, and only Prefs needs translating: in the mobile layout
        // tab 5 is found at button 4, after customTab was skipped.
        const int buttonIndex = tab == 5 ? getPrefsTabIndex() : tab;
        auto* button = dynamic_cast<CustomTabbedComponent::CustomTabBarButton*> (bar.getTabButton (buttonIndex));

        if (button == nullptr)
            continue;

        auto* icon = new juce::ImageComponent ("tabIcon");
        icon->setSize (32, 32);
        addTintedIconVariants (tabIcons[0], tabIcons[1], loadIcon (defaults[tab]));

        if (tab <= metroTab || tab == 5)
            icon->setAccessible (false);

        // A click on the icon is a click on its tab button.
        icon->setInterceptsMouseClicks (false, false);

        button->setIconAboveText (icon);
    }

    // The order of the names is the index getTabIcon uses: wheel, grid, then keyboard for sound,
    // and the basic metronome before the other for metro.
    for (auto* name : { "wheel2_icon_png", "grid_icon1_png", "grandpiano_icon_png" })
        addTintedIconVariants (soundIcons[0], soundIcons[1], loadIcon (name));
    for (auto* name : { "target_tuner_mono_icon_png", "tuningpegs_mono_png" })
        addTintedIconVariants (tunerIcons[0], tunerIcons[1], loadIcon (name));
    for (auto* name : { "metro_icon_png", "metro_plus_icon_png" })
        addTintedIconVariants (metroIcons[0], metroIcons[1], loadIcon (name));
    addTintedIconVariants (customIcons[0], customIcons[1], loadIcon ("tuning_icon2_png"));
    addTintedIconVariants (prefsIcons[0], prefsIcons[1], loadIcon ("gears_icon_png"));

    updateTabIcons();
}

// Picks by tab and by the mode set in the configuration, so the icon changes with the tuner, sound
// or metronome type. The reference points into the icon lists and must not be kept across
// buildTabIcons; an unknown tab or index gives the static empty image.
const juce::Image& MainComponent::getTabIcon (int tab, bool selected) const
{
    static const juce::Image none;
    const auto& cfg = config();
    const int s = selected ? 1 : 0;

    auto pick = [&] (const juce::Array<juce::Image>& list, int i) -> const juce::Image&
    {
        return juce::isPositiveAndBelow (i, list.size()) ? list.getReference (i) : none;
    };

    if (tab == tunerTab)
        return pick (tunerIcons[(size_t) s], cfg.tuning_page_type == 0 ? 0 : 1);
    // Any type other than wheel or grid gets the third picture.
    if (tab == soundTab)
        return pick (soundIcons[(size_t) s], cfg.tone_play_type == tonePlayWheel ? 0 : cfg.tone_play_type == tonePlayGrid ? 1 : 2);
    if (tab == analysisTab)
        return pick (tabIcons[(size_t) s], analysisTab);
    if (tab == metroTab)
        return pick (metroIcons[(size_t) s], cfg.use_basic_met ? 0 : 1);
    // Tested before customTab because in the mobile layout index 4 belongs to Prefs.
    if (tab == getPrefsTabIndex())
        return pick (prefsIcons[(size_t) s], 0);
    if (tab == customTab)
        return pick (customIcons[(size_t) s], 0);
    return none;
}

void MainComponent::updateTabIcons()
{
    if (tabs == nullptr)
        return;

    auto& bar = tabs->getTabbedButtonBar();
    const int current = tabs->getCurrentTabIndex();

    for (int i = 0; i < bar.getNumTabs(); ++i)
    {
        auto* button = bar.getTabButton (i);
        auto* icon = button != nullptr ? dynamic_cast<juce::ImageComponent*> (button->getExtraComponent()) : nullptr;

        // Stops at the first button without an icon, which is the state while tabs are being
        // added. buildTabIcons calls this method again once the icons are in place.
        if (icon == nullptr)
            break;

        icon->setImage (getTabIcon (i, i == current));
    }
}

// Changes the look only: a dimmed button is not disabled by this.
void MainComponent::setTabButtonAlpha (int tabIndex, bool full)
{
    if (tabs != nullptr)
        if (auto* button = tabs->getTabbedButtonBar().getTabButton (tabIndex))
            button->setAlpha (full ? 1.0f : 0.5f);
}

//==============================================================================
void MainComponent::tabChanged (int index)
{
    soundTabJustSelected = index == soundTab;
    tunerTabJustSelected = index == tunerTab;
    metroTabJustSelected = index == metroTab;

    // Prefs is not remembered as the last used page, and nothing is stored while the startup tab
    // is still pending, so the saved value survives the tab changes made during startup.
    if (index < getPrefsTabIndex() && ! startupTabPending)
        config().last_used_page = index;

    // A change of tab puts the drop-down panel away at once, without animation. The flag, bounds
    // and visibility are changed together because resized() picks the panel's place by its
    // visibility.
    if (panelShown && metronomePanel != nullptr)
    {
        panelShown = false;
        metronomePanel->setBounds (panelBoundsHidden);
        metronomePanel->setVisible (false);
    }

    updateTabIcons();
}

// Tells the container first and then the page. The tuner tab has two pages and both are told; the
// Custom tab has no branch here, so only its container hears of it.
void MainComponent::notifyPageShown (int index)
{
    if (auto* container = getTabContainer (index))
        container->visibilityChanged();

    auto tell = [] (juce::Component* page)
    {
        if (page != nullptr)
            page->visibilityChanged();
    };

    if (index == tunerTab)
    {
        tell (tunerPage.get());
        tell (stringTunerPage.get());
    }
    else if (index == soundTab)      tell (soundPage.get());
    else if (index == analysisTab)   tell (analysisPage.get());
    else if (index == metroTab)      tell (metronomePage.get());
    else if (index == getPrefsTabIndex()) tell (preferencesView.get());
}

// Looks at the five other tabs in order, wrapping at 6, and falls back to analysis, which has no
// attach flag. From metro (3) in the desktop layout, 4 and 5 are passed over and the tuner at 0 is
// taken if available. Prefs qualifies only in the mobile layout.
int MainComponent::findNextAvailableTab (int from)
{
    const int prefs = isMobileLayoutMode (ViewContext::program()) ? 4 : 5;

    for (int i = 1; i <= 5; ++i)
    {
        const int c = (from + i) % 6;

        if ((c == tunerTab && isTunerTabAvailable()) || (c == soundTab && isSoundTabAvailable())
            || c == analysisTab || (c == metroTab && isMetronomeAttached())
            || (c == prefs && isMobileLayoutMode (ViewContext::program())))
            return c;
    }

    return analysisTab;
}

void MainComponent::selectNextAvailableTab (int from)
{
    tabs->setCurrentTabIndex (findNextAvailableTab (from));
}

void MainComponent::selectTab (int index)
{
    if (tabs == nullptr || ! juce::isPositiveAndBelow (index, tabs->getNumTabs()))
        return;

    tabs->setCurrentTabIndex (index);
    // Runs even if the tab was already current; JUCE sends no change for the same index, so the
    // page would otherwise not be refreshed.
    notifyPageShown (index);
}
