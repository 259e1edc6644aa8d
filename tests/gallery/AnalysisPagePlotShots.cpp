// Each of the page's five plots, with the phrase ending on A4 in tune and on a sharp E4: the
// plot and the read-outs beside it show the same live note.

#include "AnalysisPageShots.h"

namespace analysispageshots
{
void addPlotShots (gallery::Family& family)
{
    struct Plot { const char* name; int type; };
    const Plot plots[] {
        { "waveform", AnalysisPage::waveformPlot },
        { "staff",    AnalysisPage::staffPlot },
        { "spectrum", AnalysisPage::spectrumPlot },
        { "harmonics", AnalysisPage::harmonicsPlot },
        { "trainer",  AnalysisPage::trainerPlot },
    };

    struct Note { const char* name; double midi; };
    const Note notes[] { { "a4-in-tune", inTuneA4 }, { "e4-sharp", sharpE4 } };

    for (const auto& plot : plots)
        for (const auto& note : notes)
            family.add (juce::String ("plot-") + plot.name + "-" + note.name, 1000, 760, [plot, note]
            {
                return makePage ({ .plot = plot.type, .heldNote = note.midi });
            });
}
} // namespace analysispageshots
