#pragma once

// The steps of the scrolling display's pitch trace that its painting files share. Message
// thread only.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include <array>

class TemperamentStore;

namespace scrolltrace
{

/** The settings one paint reads. */
struct TraceSettings
{
    float inTune = 0.0f;            ///< T, semitones
    float range = 0.3f;             ///< R, semitones
    float rangeCents = 30.0f;
    int key = 0;                    ///< subtracted from a pitch to give the written note
    int transposeOctave = 0;        ///< further octaves subtracted on the staff
    int clef = 1;                   ///< 0 grand staff, 1 treble, 2 bass, 3 alto, 4 tenor
    const TemperamentStore* temperaments = nullptr;   ///< set while a custom temperament is in use
    float keyNote = 60.0f;
};

/** The sizes one paint derives from the component's height and the settings. */
struct TraceLayout
{
    float traceHeight = 0.0f;       ///< H
    float labelHeight = 0.0f;       ///< H2
    float yOffset = 0.0f;           ///< yo
    float dotSize = 2.0f;
    float secondsPerPoint = 0.0f;
    int nameBoxHeight = 0;          ///< hn
    float gridStep = 10.0f;         ///< cents
    int halfDivisions = 0;          ///< m
    float pixelsPerStep = 0.0f;     ///< p
};

/** The tuner's current pitch as one paint sees it. */
struct CurrentPitch
{
    float note = 0.0f;              ///< c; 0 without a pitch
    float deviation = 0.0f;         ///< dc, semitones
    bool steady = false;
};

/** A note name to print under the trace (or an accidental beside the staff), or a silence
    marker (pitch -1). */
struct NoteLabel
{
    int index = 0;
    float pitch = 0.0f;
};

struct NoteLabels
{
    std::array<NoteLabel, AudioLiveScrollingDisplay::ringSize + 1> items;
    int size = 0;

    void add (int index, float pitch) noexcept
    {
        if (size < (int) items.size())
            items[(size_t) size++] = { index, pitch };
    }
};

/** Everything the steps of one paint share. */
struct TraceFrame
{
    AudioLiveScrollingDisplay& display;
    const AudioLiveScrollingDisplay::PaintMetrics& metrics;
    const TraceSettings& settings;
    const TraceLayout& layout;
    const CurrentPitch& current;
};

/** Where a position from getStaffPosition lies: midY - (position - 0.5) * H + yo, taking midY
    as given (the trace uses the float middle, the labels the integer one). */
float staffY (const TraceFrame& f, float middle, float writtenNote) noexcept;

/** A coordinate about to enter a path or a rectangle: a non-finite one is a fault upstream,
    replaced so that the geometry stays sound. */
float finiteCoordinate (float value, float fallback) noexcept;

/** The font for note names: the CJK font while the naming system is Japanese. */
juce::Font noteNameFont (juce::Graphics& g, float height);

void paintCurrentNoteName (juce::Graphics& g, const TraceFrame& f);
void paintCurrentCents (juce::Graphics& g, const TraceFrame& f);
void paintNoteLabels (juce::Graphics& g, const TraceFrame& f, const NoteLabels& labels);

void paintStaffWaveform (juce::Graphics& g, const TraceFrame& f, const NoteLabels& labels, int tracedPoints);
void paintStaffLines (juce::Graphics& g, const TraceFrame& f);
void paintClefs (juce::Graphics& g, const TraceFrame& f);

} // namespace scrolltrace
