// The states the page's own controls put it in: a plot grown over the page, the record/play
// side panel, the quick-transposition row with a transposition in force, the plot chooser's
// and the plot menu's call-outs, and the notes named in Japanese.

#include "AnalysisPageShots.h"

namespace analysispageshots
{
namespace
{
/** Grows the plot at once instead of over the animation, then lays the page out as the
    page's timer does when the animation has ended. */
void expandNow (AnalysisPage& page)
{
    page.toggleExpandedPlot();
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
    page.resized();
}

/** A press and release on the button, delivered at once. A call-out on a page that is not on
    the screen leaves the modal state as soon as it is made and goes on the next message, so
    the picture is taken before any message runs. */
void clickNow (juce::Button& button)
{
    const auto centre = button.getLocalBounds().toFloat().getCentre();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::leftButtonModifier,
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button, now, centre, now, 1, false);
    auto& component = static_cast<juce::Component&> (button);   // the button's handlers are protected
    component.mouseDown (press);
    component.mouseUp (press);
}

void openSidePanel (ZVConfig& c)
{
    c.recordingSidebarAlwaysOn = false;
    c.recordingSidebarState = 1;
}
} // namespace

void addStateShots (gallery::Family& family)
{
    family.add ("expanded-waveform", 1000, 760, []
    {
        return makePage ({ .afterFeed = expandNow });
    });
    family.add ("expanded-staff-460x860", 460, 860, []
    {
        return makePage ({ .width = 460, .height = 860, .plot = AnalysisPage::staffPlot, .heldNote = sharpE4, .afterFeed = expandNow });
    });

    for (const auto& [w, h] : { std::pair { 460, 860 }, std::pair { 1000, 760 } })
        family.add ("side-panel-" + sizeName (w, h), w, h, [w = w, h = h]
        {
            return makePage ({ .width = w, .height = h, .configure = openSidePanel,
                               .afterFeed = [] (AnalysisPage& p)
                               {
                                   // The panel's layout sets the wheel's mark back; the next tick turns it again.
                                   p.updateRecordPlayVisibility();
                                   p.updateTargetReadouts();
                               } });
        });

    // A B-flat instrument's transposition in force; the row shows only above 990 x 500.
    const auto bFlat = [] (ZVConfig& c) { c.transpose_note = -2; };
    family.add ("quick-transpose-1000x760", 1000, 760, [bFlat] { return makePage ({ .configure = bFlat }); });
    family.add ("quick-transpose-1600x1000", 1600, 1000, [bFlat]
    {
        return makePage ({ .width = 1600, .height = 1000, .configure = bFlat });
    });
    family.add ("quick-transpose-hidden-990x760", 990, 760, [bFlat]
    {
        return makePage ({ .width = 990, .height = 760, .configure = bFlat });
    });

    family.add ("plot-chooser-open", 1000, 760, []
    {
        return makePage ({ .afterFeed = [] (AnalysisPage& p) { clickNow (p.getPlotTypeChooser()); } });
    });
    family.add ("plot-menu-open", 1000, 760, []
    {
        return makePage ({ .afterFeed = [] (AnalysisPage& p) { p.showPlotConfigMenu(); } });
    });

    // Japanese 1 (sharps): the note read-out and the quick-transposition buttons in katakana,
    // in the target and the bar style.
    constexpr int japaneseSharps = 18;
    family.add ("japanese-names-target", 1000, 760, []
    {
        return makePage ({ .namingSystem = japaneseSharps, .configure = [] (ZVConfig& c) { c.transpose_note = -2; } });
    });
    family.add ("japanese-names-bar-1600x1000", 1600, 1000, []
    {
        return makePage ({ .width = 1600, .height = 1000, .tunerStyle = 2, .heldNote = sharpE4, .namingSystem = japaneseSharps });
    });
}
} // namespace analysispageshots
