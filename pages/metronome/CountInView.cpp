/*
 * Draws the count-in overlay from state that its hosts poll. readMetronome copies the engine's
 * values and the conductor's voice codes into a CountInState, and updateCountIn turns that into
 * visibility, count text and bar length. Text and bar are rewritten only when the beat number
 * changes, while visibility is checked on every poll. Between polls the view remembers the last
 * beat, whether a tap dismissed it and the progress, which resized needs to lay the bar out again.
 */
#include "pages/metronome/CountInView.h"

#include "app/MetronomeConductor.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/Metronome.h"

#include <cstdlib>

namespace
{
/** A plain filled rectangle. */
struct FilledBox final : juce::Component
{
    explicit FilledBox (juce::Colour c) : colour (c) { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};

// The label squeezes its text to half width at most before cutting it, and lets clicks through, so
// a tap on the text still reaches CountInView::mouseDown.
std::unique_ptr<juce::Label> makeLabel (const juce::String& text, float height, juce::Colour colour)
{
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setFont (juce::Font (height));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, colour);
    label->setMinimumHorizontalScale (0.5f);
    label->setInterceptsMouseClicks (false, false);
    return label;
}
} // namespace

CountInView::CountInView (ViewContext c) : context (c)
{
    titleLabel = makeLabel ("METRONOME\nCOUNT-IN", 18.0f, juce::Colour (0xffcfcfcf));
    countLabel = makeLabel ("1", 65.0f, juce::Colour (0xccffffa3));
    progressArea = std::make_unique<juce::Component>();
    progressArea->setInterceptsMouseClicks (false, false);
    progressTrackComponent = std::make_unique<FilledBox> (juce::Colour (0xff0f1f2c));
    progressFillComponent = std::make_unique<FilledBox> (juce::Colour (0xff54b5e8));
    // The track goes in first so that the fill is drawn over it.
    progressArea->addAndMakeVisible (*progressTrackComponent);
    progressArea->addAndMakeVisible (*progressFillComponent);

    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (*countLabel);
    addAndMakeVisible (*progressArea);

    layout.flexDirection = juce::FlexBox::Direction::column;
    // The items stretch across the overlay (the column's default alignment); 60 is their least width.
    layout.items.add (juce::FlexItem (*titleLabel).withHeight (40).withMinWidth (60).withMinHeight (40).withMargin (8));
    // The only item with a flex factor, so the spare height goes to the count while caption and
    // bar keep theirs.
    layout.items.add (juce::FlexItem (*countLabel).withHeight (50).withMinWidth (60).withFlex (1).withMargin (8));
    layout.items.add (juce::FlexItem (*progressArea).withHeight (16).withMinWidth (60));

    setVisible (false);
}

CountInView::~CountInView() = default;

CountInView::CountInState CountInView::readMetronome (const ViewContext& context)
{
    CountInState s;
    auto* m = context.metronome();
    auto* bridge = context.metronomeConductor();

    // The default state has wanted false, so a missing or stopped metronome hides the overlay.
    if (m == nullptr || bridge == nullptr || ! bridge->isMetronomeRunning())
        return s;

    // "Show Visual Count-In" off: the count-in is only heard.
    s.wanted = context.config().countInViewFlag && m->countInEnabled.load() && m->inCountIn.load();
    // These values are loaded one by one and may straddle a beat change, so updateCountIn has to
    // check the index it derives from them against the codes.
    s.beat = m->countInBeat.load();
    s.beatsPerBar = m->countInBeatsPerBar.load();   // the engine's bar is the whole count-in
    s.kind = m->countInUnit.load();
    s.bars = m->countInBars.load();
    s.beats = m->countInBeats.load();
    s.altBeats = m->countInEighths.load();
    s.voiceCodes = bridge->displayedCountInCodes;
    return s;
}

void CountInView::updateCountIn()
{
    updateCountIn (readMetronome (context));
}

void CountInView::updateCountIn (const CountInState& s)
{
    if (! s.wanted)
    {
        if (isVisible())
            setVisible (false);

        // Clearing the flag once the count-in is over lets the next one show again after a tap.
        dismissedByTap = false;
        return;
    }

    const int i = s.beat;

    // Hosts poll far more often than beats pass; lastCountIndex starts at -1, so the first beat
    // gets through.
    if (i != lastCountIndex)
    {
        // A bar of no beats has no position in it: the text stays.
        const int b = s.beatsPerBar;
        // Counting in bars, the codes repeat with each bar: beat 6 with 4 beats per bar gives
        // index 1. The other kinds run straight on, and beat 6 gives index 5. Beat 0 gives -1
        // either way and leaves the text alone.
        const int k = s.kind != 0 ? i - 1 : b > 0 ? (i - 1) % b : -1;

        if (k >= 0 && k < (int) s.voiceCodes.size())
        {
            // The sign is dropped, and the hundreds from 100 to 399 are folded away: 103, 203 and
            // 303 all show "3". From 500 on a code names a word, so 502 looks up word 2.
            int c = std::abs (s.voiceCodes[(size_t) k]);

            if (c > 100 && c < 200)       c -= 100;
            else if (c >= 200 && c < 300) c -= 200;
            else if (c >= 300 && c < 400) c -= 300;

            // Codes 200 and 300 fold to 0, which shows nothing new and keeps the previous text.
            if (c > 0 && c < 500)
            {
                countLabel->setFont (juce::Font (65.0f));
                countLabel->setText (juce::String (c), juce::dontSendNotification);
            }
            else if (c >= 500)
            {
                const auto word = juce::translate (juce::String (QuorAudio::countInWordName (c - 500)));
                const int bytes = (int) word.getNumBytesAsUTF8();
                // The byte count stands for the length of the word: 8 bytes in a 200 pixel wide
                // view give 200 * 1.5 / 8 = 37.5, and 65 is the upper limit. An empty word takes
                // the first branch, so nothing is divided by zero.
                countLabel->setFont (juce::Font (bytes <= 3 ? 65.0f : juce::jmin (65.0f, (float) getWidth() * 1.5f / (float) bytes)));
                countLabel->setText (word, juce::dontSendNotification);
            }
        }

        // Recorded even if no code matched, so the same beat is not tried again on the next poll.
        lastCountIndex = i;

        // A count-in of no length has no progress to show.
        float f = 0.0f;
        // The cast to float avoids integer division. Beat 2 of two bars of 4 gives 2 / 8 = 0.25,
        // and the last beat fills the bar.
        const auto fraction = [i] (float total) { return total > 0.0f ? (float) i / total : 0.0f; };

        if (s.kind == 0)      f = fraction ((float) b * (float) s.bars);
        else if (s.kind == 1) f = fraction ((float) s.beats);
        else if (s.kind == 2) f = fraction ((float) s.altBeats);

        setProgress (f);
    }

    // Outside the beat check, so the overlay can appear on any poll. After a tap it stays hidden
    // while text and progress keep up.
    if (! isVisible() && ! dismissedByTap)
    {
        setVisible (true);
        // The false argument raises the view without taking keyboard focus from the page.
        toFront (false);   // above whatever the pages added since
    }
}

void CountInView::setProgress (float fraction)
{
    // Kept so that resized can apply the same fraction to a new width.
    progress = fraction;
    // Cut to whole pixels: 0.25 of 150 gives 37. The fraction is not clamped here.
    const juce::Rectangle<int> fill (0, 0, (int) ((float) progressArea->getWidth() * fraction), progressArea->getHeight());

    if (progressFillComponent->getBounds() != fill)
        progressFillComponent->setBounds (fill);
}

void CountInView::mouseDown (const juce::MouseEvent&)
{
    // Without the flag, the next poll would show the overlay again during the same count-in.
    dismissedByTap = true;
    setVisible (false);
}

// The corners outside the 8 pixel radius stay unpainted, so the component must not be declared
// opaque.
void CountInView::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff30353a));   // solid: no text of the page may show through
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (juce::Colour (0x4c808080));
    g.drawRoundedRectangle (area, 8.0f, 1.0f);
}

void CountInView::resized()
{
    // The layout has to run first: it sizes progressArea, from which both the track and the fill
    // take their bounds.
    layout.performLayout (getLocalBounds());
    progressTrackComponent->setBounds (progressArea->getLocalBounds());
    setProgress (progress);
}
