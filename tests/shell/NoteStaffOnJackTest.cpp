// The note staff in the real program on a private JACK server: sung notes (a voice-like tone
// with a few harmonics and a little vibrato) C4, E4, F5, A3 and G2 go into the program's
// input one after another while the staff display listens in the program's listening chain;
// frozen by a double tap through its window, each note's trace lies on its line of the grand
// staff, and on every single clef where the note's staff position puts it.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "AnalysisPlotsOnJackFixture.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int plotWidth = 1000, plotHeight = 400;
constexpr float traceHeight = 292.0f, staffMiddle = 210.0f;   // H and midY + yo of a 1000 x 400 staff
const int sungNotes[] = { 60, 64, 77, 57, 43 };
constexpr double noteSeconds = 1.2, restSeconds = 0.4;

/** The notes one after another, each with an attack and a release and a rest after it. */
juce::AudioBuffer<float> sungTune()
{
    const auto rate = (double) shelltest::jackRate;
    const int noteLength = (int) (noteSeconds * rate), restLength = (int) (restSeconds * rate);
    juce::AudioBuffer<float> tune (1, (int) std::size (sungNotes) * (noteLength + restLength) + restLength);
    tune.clear();

    int start = restLength;
    for (const int note : sungNotes)
    {
        const double hz = 440.0 * std::pow (2.0, (note - 69) / 12.0);
        double phase = 0.0;
        for (int i = 0; i < noteLength; ++i)
        {
            const double t = i / rate;
            const double vibrato = std::pow (2.0, 0.06 / 12.0 * std::sin (juce::MathConstants<double>::twoPi * 5.0 * t));
            phase += juce::MathConstants<double>::twoPi * hz * vibrato / rate;
            const double envelope = juce::jmin (1.0, t / 0.05) * juce::jmin (1.0, (noteSeconds - t) / 0.05);
            const double voice = 0.3 * std::sin (phase) + 0.15 * std::sin (2 * phase) + 0.08 * std::sin (3 * phase) + 0.04 * std::sin (4 * phase);
            tune.setSample (0, start + i, (float) (envelope * voice));
        }
        start += noteLength + restLength;
    }
    return tune;
}

bool isTracePixel (juce::Colour c)  { return c.getSaturation() > 0.5f && c.getBrightness() > 0.35f; }

/** The middle row of the trace's pixels in a column, or -1 when the column has none. */
float traceRowIn (const juce::Image& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (isTracePixel (image.getPixelAt (x, y)))
        {
            first = first < 0 ? y : first;
            last = y;
        }
    return first < 0 ? -1.0f : 0.5f * (float) (first + last);
}

/** The trace points (oldest visible first) whose pitch rounds to the note; the middle one. */
int middlePointOf (const AudioLiveScrollingDisplay& display, int note, int visible)
{
    const int firstSlot = display.writeIndex.load() + AudioLiveScrollingDisplay::ringSize - 1 - visible;
    std::vector<int> points;
    for (int j = 0; j < visible; ++j)
        if (lrintf (display.pitchRing[(size_t) ((firstSlot + j) % AudioLiveScrollingDisplay::ringSize)].load()) == note)
            points.push_back (j);
    return points.empty() ? -1 : points[points.size() / 2];
}

int visiblePointsOf (const AudioLiveScrollingDisplay& display)
{
    const int labelColumn = juce::jmax ((int) std::rint (2.0f * display.largeFontHeight + 4.0f), 26);
    return juce::jmin ((int) lrintf ((float) (display.getWidth() - labelColumn - 10)), 1024);
}
} // namespace

class NoteStaffOnJack : public shelltest::AnalysisPlotsOnJack {};

TEST_F (NoteStaffOnJack, SungNotesSitOnTheirStaffLinesInEveryClef)
{
    launch ("note-staff-on-jack");
    ASSERT_FALSE (HasFatalFailure());
    state->config.clef_mode = 0;

    AudioLiveScrollingDisplay display;
    display.setStaffMode();
    display.showWaveform = false;
    show (display, plotWidth, plotHeight, &display);
    display.setTimeSpan (10.0f);
    display.setActive (true);

    const auto tune = sungTune();
    play (tune);
    letPlay ((double) tune.getNumSamples() / shelltest::jackRate + 0.5);

    tap (display, 5000);
    tap (display, 300);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return display.isFrozen(); }, 5000)) << "the double tap did not freeze the staff";

    const int visible = visiblePointsOf (display);
    for (int clef = 0; clef <= 4; ++clef)
    {
        SCOPED_TRACE ("clef " + std::to_string (clef));
        state->config.clef_mode = clef;
        display.resized();
        juce::Image image (juce::Image::ARGB, plotWidth, plotHeight, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            display.paintEntireComponent (g, false);
        }

        for (const int note : sungNotes)
        {
            SCOPED_TRACE ("note " + std::to_string (note));
            const int j = middlePointOf (display, note, visible);
            ASSERT_GE (j, 0) << "the note left no trace";

            const float position = AudioLiveScrollingDisplay::getStaffPosition ((float) note, clef);
            ASSERT_GE (position, 0.0f);
            const float expected = staffMiddle - (position - 0.5f) * traceHeight;
            EXPECT_NEAR (traceRowIn (image, 10 + j), expected, 3.0f);

            if (clef == 0)
            {
                // On the grand staff every sung note lies on a line: middle C on the faint one
                // between the staves, E4 and F5 the treble's outer lines, A3 and G2 the bass's.
                const float unit = traceHeight / 21.0f;
                const float lines = note == 60 ? 0.0f : note == 64 ? -1.0f : note == 77 ? -5.0f : note == 57 ? 1.0f : 5.0f;
                EXPECT_NEAR (traceRowIn (image, 10 + j), staffMiddle + lines * unit, 3.0f);
            }
        }
    }
}
