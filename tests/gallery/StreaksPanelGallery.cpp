// The practice-streaks panel as the main window lays it over everything: in a phone's portrait
// and on a wide window, over the generated heavy year (a streak of a whole year, in the
// evening of its last day) and over an empty store, with its goal chooser and its show-mode
// chooser open; and the square share picture of the year. Every panel has read its figures
// and been refreshed before it is painted, and its circle does not breathe.

#include "Gallery.h"

#include "StatsYearData.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"

#include <iostream>
#include <memory>
#include <unistd.h>

namespace
{
enum class Store { heavyYear, empty };
enum class Chooser { none, goal, showMode };

/** The two stores, each in its own home folder under a scratch folder of this process. */
struct Stores
{
    Stores()
    {
        folder.deleteRecursively();

        const auto heavyFile = homeFile ("heavy");
        if (! StatsYearData::file().copyFileTo (heavyFile))
            std::cerr << "the heavy year could not be copied to " << heavyFile.getFullPathName() << "\n";
        heavy.setDatabaseFile (heavyFile.getFullPathName().toStdString());
        heavy.recalculateStreaks();   // the generated year has sessions but no streaks yet
        empty.setDatabaseFile (homeFile ("empty").getFullPathName().toStdString());
    }

    ~Stores()  { folder.deleteRecursively(); }

    juce::File homeFile (const juce::String& name) const
    {
        auto home = folder.getChildFile (name).getChildFile ("home");
        home.createDirectory();
        return home.getChildFile (".stats.db");
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("zv-gallery-streakspanel-" + juce::String ((int) getpid())) };
    StatsManager heavy { StatsManager::Threading::direct }, empty { StatsManager::Threading::direct };
};

Stores& stores()
{
    static Stores s;
    return s;
}

/** 18:30 on the heavy year's last day; the empty store is seen on a fixed morning. */
StreaksOnboardView::Clock clockFor (Store store)
{
    const double now = store == Store::heavyYear
                           ? StatsYearData::localTime (StatsYearData::days - 1, 18 * 3600 + 30 * 60)
                           : (double) juce::Time (2025, 5, 14, 10, 0, 0, 0, true).toMilliseconds() / 1000.0;
    return [now] { return now; };
}

/** The panel over a record of its own, filled at once and painted still. */
class PanelScene : public juce::Component
{
public:
    PanelScene (Store store, int width, int height, Chooser chooser = Chooser::none)
    {
        record.statsManager = store == Store::heavyYear ? &stores().heavy : &stores().empty;
        record.config.daily_goal_minutes_new = 45;
        record.config.show_streaks_mode = 2;

        panel = std::make_unique<StreaksOnboardView> (ViewContext (record), nullptr, clockFor (store));
        panel->setAnimate (false);
        panel->setFirstTime (store == Store::empty);
        addAndMakeVisible (*panel);
        setSize (width, height);

        panel->startQuery (false);
        panel->refreshFromData();

        if (chooser == Chooser::goal)
            panel->showGoalChooser();
        else if (chooser == Chooser::showMode)
            panel->showShowModeChooser();
    }

    // An open chooser works over this scene's record: it must be gone before the record.
    ~PanelScene() override
    {
        if (auto* chooser = panel->getOpenChooser())
        {
            juce::Component::SafePointer<juce::CallOutBox> box (chooser->findParentComponentOfClass<juce::CallOutBox>());

            if (box != nullptr)
                box->dismiss();

            for (int i = 0; i < 200 && box != nullptr; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        panel.reset();
    }

    void resized() override  { panel->setBounds (getLocalBounds()); }

private:
    AppState record;   // no controller: no running session, no pool
    std::unique_ptr<StreaksOnboardView> panel;
};

/** The share picture of the heavy year, rendered as "Share with Friends" renders it. */
class SharePictureScene : public juce::Component
{
public:
    SharePictureScene()
    {
        record.statsManager = &stores().heavy;
        record.config.daily_goal_minutes_new = 45;
        picture = StreaksOnboardView::renderSharePicture (ViewContext (record), clockFor (Store::heavyYear));
    }

    void paint (juce::Graphics& g) override  { g.drawImage (picture, getLocalBounds().toFloat()); }

private:
    AppState record;
    juce::Image picture;
};

void addPanelShot (gallery::Family& family, const juce::String& name, Store store, int width, int height,
                   Chooser chooser = Chooser::none)
{
    family.add (name, width, height, [=] { return std::make_unique<PanelScene> (store, width, height, chooser); });
}
} // namespace

ZV_GALLERY_FAMILY (streakspanel)
{
    addPanelShot (family, "portrait-heavy-year", Store::heavyYear, 400, 700);
    addPanelShot (family, "landscape-heavy-year", Store::heavyYear, 900, 500);
    addPanelShot (family, "portrait-empty", Store::empty, 400, 700);
    addPanelShot (family, "landscape-empty", Store::empty, 900, 500);
    addPanelShot (family, "goal-chooser-open", Store::heavyYear, 400, 700, Chooser::goal);
    addPanelShot (family, "show-mode-chooser-open", Store::heavyYear, 400, 700, Chooser::showMode);
    family.add ("share-picture-heavy-year", StreaksOnboardView::shareSize, StreaksOnboardView::shareSize,
                [] { return std::make_unique<SharePictureScene>(); });
}
