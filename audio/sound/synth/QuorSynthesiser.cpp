/*
 * Cuts each audio block at its MIDI events, lets the voices render the stretches between, and
 * turns the events into per-channel state and calls on the voices. A note-on looks up a sound,
 * picks a taken-over, idle or stolen voice and starts it with the channel's stored controller
 * values. Note-offs and pedals work on flags kept in each voice, so a key can be up while a pedal
 * still holds the note. A changed sound list is swapped in under a lock; the rendering side only
 * marks its reads with a counter, which the changing thread watches before it releases the old
 * list.
 */
#include "audio/sound/synth/QuorSynthesiser.h"

#include <cmath>
#include <thread>

namespace QuorAudio
{

namespace
{
    // Marks a stretch in which the rendering thread reads the published sound list.
    struct SoundReadWindow
    {
        // Makes the counter odd, say 6 to 7, before the list pointer is loaded. Sequential
        // consistency here and in publishSounds means that either the writer sees the odd count or
        // this reader sees the new list. Windows must not nest or overlap, since two open ones
        // would make the count even.
        explicit SoundReadWindow (std::atomic<std::uint32_t>& e) noexcept : edges (e) { edges.fetch_add (1, std::memory_order_seq_cst); }
        // Makes the count even again. The release order puts the reads made inside the window
        // before the moment a waiting writer sees the change and goes on to free the old list.
        ~SoundReadWindow() { edges.fetch_add (1, std::memory_order_release); }

        // A copy would add an increment of its own on destruction and leave the parity wrong from
        // then on.
        SoundReadWindow (const SoundReadWindow&) = delete;
        SoundReadWindow& operator= (const SoundReadWindow&) = delete;

        std::atomic<std::uint32_t>& edges;
    };
}

// The per-channel arrays have no initialisers, so they must be filled here. 8192 is the centre of
// the 14-bit pitch wheel, pan 64 becomes exactly 0.5 in startVoice, volume and expression 127
// become 1, and a portamento note of -1 means there is nothing to glide from.
QuorSynthesiser::QuorSynthesiser()
{
    lastPitchWheelValues.fill (8192);
    channelVolume.fill (127);
    channelPan.fill (64);
    channelExpression.fill (127);
    portamentoNote.fill (-1);
    glideTimes.fill (0.0f);
}

QuorSynthesiser::~QuorSynthesiser()
{
    // Takes no lock and does not wait for a reader, so rendering and sound changes must have ended
    // by now.
    delete sounds.exchange (nullptr);
}

//==============================================================================
QuorSynthesiserVoice* QuorSynthesiser::addVoice (QuorSynthesiserVoice* newVoice)
{
    // The voice needs the rate here, because setCurrentPlaybackSampleRate returns early when it is
    // given the rate already in use.
    newVoice->setCurrentPlaybackSampleRate (sampleRate);
    // The new voice is not counted in voices yet, hence the one added.
    stealCandidates.reserve ((size_t) voices.size() + 1);
    return voices.add (newVoice);
}

QuorSynthesiserVoice* QuorSynthesiser::getVoice (int index) const
{
    return voices[index];
}

int QuorSynthesiser::getNumVoices() const
{
    return voices.size();
}

QuorSynthesiserSound* QuorSynthesiser::addSound (const QuorSynthesiserSound::Ptr& newSound)
{
    auto next = std::make_unique<SoundList>();
    const juce::ScopedLock sl (soundsLock);

    // Copies the current entries into the new list instead of adding to the published one, which a
    // note-on may be walking. The relaxed load is enough because changes to the pointer are made
    // under this lock.
    if (auto* current = sounds.load (std::memory_order_relaxed))
        next->addArray (*current);

    next->add (newSound.get());
    publishSounds (std::move (next));
    return newSound.get();
}

void QuorSynthesiser::clearSounds()
{
    const juce::ScopedLock sl (soundsLock);
    // The list handed back is dropped at once, so its references are released on the calling
    // thread.
    publishSounds (nullptr);
}

void QuorSynthesiser::replaceSounds (juce::ReferenceCountedArray<QuorSynthesiserSound>& newSounds)
{
    auto next = std::make_unique<SoundList>();
    // Takes the caller's entries without copying them and leaves newSounds empty.
    next->swapWith (newSounds);
    std::unique_ptr<SoundList> old;

    {
        const juce::ScopedLock sl (soundsLock);
        old = publishSounds (std::move (next));
    }

    // With no previous list, newSounds simply stays empty from the first swap. The swap is done
    // outside the lock, as the old list now belongs to this call alone.
    if (old != nullptr)
        newSounds.swapWith (*old);
}

std::unique_ptr<QuorSynthesiser::SoundList> QuorSynthesiser::publishSounds (std::unique_ptr<SoundList> next)
{
    // The exchange must come before the counter is read. In the other order a note-on could begin
    // between the two steps, load the old list and go unnoticed.
    std::unique_ptr<SoundList> old (sounds.exchange (next.release(), std::memory_order_seq_cst));

    // A note-on that began before the exchange may still read the old list: wait for it to
    // end. Later ones see the new list, so only the one under way counts.
    const auto edges = soundReadEdges.load (std::memory_order_seq_cst);

    // An even count means nobody is reading. With an odd count such as 7, the loop ends at the
    // first change: 8 means that note-on has finished, and any higher value means a later one has
    // begun, which can only load the new list.
    if ((edges & 1u) != 0)
        while (soundReadEdges.load (std::memory_order_seq_cst) == edges)
            std::this_thread::yield();

    return old;
}

int QuorSynthesiser::getNumSounds() const
{
    const juce::ScopedLock sl (soundsLock);
    const auto* list = sounds.load (std::memory_order_relaxed);
    return list != nullptr ? list->size() : 0;
}

QuorSynthesiserSound::Ptr QuorSynthesiser::getSound (int index) const
{
    const juce::ScopedLock sl (soundsLock);
    const auto* list = sounds.load (std::memory_order_relaxed);
    // The counted pointer is made while the lock is held, so the sound stays alive for the caller
    // even if the list is replaced straight afterwards.
    return list != nullptr ? (*list)[index] : nullptr;
}

bool QuorSynthesiser::isMPEMemberChannel (int channel) const noexcept
{
    // The master itself is not a member: with master 1 and 3 members this is true for channels 2
    // to 4.
    return mpeMemberCount > 0 && channel > mpeMasterChannel && channel <= mpeMasterChannel + mpeMemberCount;
}

//==============================================================================
void QuorSynthesiser::renderNextBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                                       int startSample, int numSamples)
{
    auto event = midi.findNextSamplePosition (0);   // skips negative positions
    const auto end = midi.cend();
    int position = 0;
    int remaining = numSamples;

    while (remaining > 0)
    {
        // position plus remaining stays equal to numSamples. With 512 samples and events at 100,
        // 100 and 300, the voices render 100 samples, both events at 100 are handled with nothing
        // rendered between them, then 200 samples, the event at 300, and the last 212. An event
        // inside the block leaves at least one sample, so the other branch always finishes the
        // block. A block of zero samples handles no events.
        if (event != end && (*event).samplePosition < position + remaining)
        {
            const auto meta = *event;
            const int length = meta.samplePosition - position;

            if (length > 0)
            {
                renderVoices (buffer, startSample + position, length);
                position += length;
                remaining -= length;
            }

            // Events are at most a few bytes: the message keeps them inline, no allocation.
            handleMidiEvent (meta.getMessage());
            ++event;
        }
        else
        {
            renderVoices (buffer, startSample + position, remaining);
            position += remaining;
            remaining = 0;
        }
    }
}

void QuorSynthesiser::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    for (int i = voices.size(); --i >= 0;)
        voices.getUnchecked (i)->renderNextBlock (buffer, startSample, numSamples);
}

void QuorSynthesiser::handleMidiEvent (const juce::MidiMessage& m)
{
    const int channel = m.getChannel();

    if (channel <= 0)
        return;   // system messages

    // JUCE reports a note-on with velocity 0 as a note-off, so it takes the second branch.
    // All-notes-off and all-sound-off are controller messages too and must be tested before
    // isController, or they would reach handleController as ordinary controllers.
    if (m.isNoteOn())
        noteOn (channel, m.getNoteNumber(), (float) m.getVelocity() / 127.0f);
    else if (m.isNoteOff())
        noteOff (channel, m.getNoteNumber(), (float) m.getVelocity() / 127.0f, true);
    else if (m.isAllNotesOff() || m.isAllSoundOff())
        allNotesOff (channel, true);
    else if (m.isPitchWheel())
    {
        const int value = m.getPitchWheelValue();
        // Kept for startVoice, which gives a new note the wheel position its channel already has.
        lastPitchWheelValues[(size_t) channel - 1] = value;
        handlePitchWheel (channel, value);
    }
    else if (m.isAftertouch())
        handleAftertouch (channel, m.getNoteNumber(), m.getAfterTouchValue());
    else if (m.isChannelPressure())
        handleChannelPressure (channel, m.getChannelPressureValue());
    else if (m.isController())
        handleController (channel, m.getControllerNumber(), m.getControllerValue());
}

//==============================================================================
void QuorSynthesiser::noteOn (int channel, int note, float velocity)
{
    if (! isChannel (channel))
        return;

    const auto ch = (size_t) channel - 1;

    // The list may be replaced meanwhile; the started voice holds its own reference.
    const SoundReadWindow window (soundReadEdges);
    auto* sound = findSound (channel, note, velocity);

    if (sound == nullptr)
        return;

    const bool legatoDown = legatoPedalsDown[(size_t) channel];
    const int glideSource = portamentoNote[ch];
    QuorSynthesiserVoice* takeover = nullptr;

    // One pass does two jobs: it releases voices already playing this note on the channel, and
    // with the legato pedal down it looks for the voice to carry on from, which must play the
    // glide's source note with the very same sound.
    for (int i = voices.size(); --i >= 0;)
    {
        auto* v = voices.getUnchecked (i);

        if (v->currentNote == note && v->isPlayingChannel (channel))
            stopVoice (v, 1.0f, true);

        if (legatoDown && glideSource != -1 && v->isPlayingChannel (channel)
            && v->currentNote == glideSource && v->currentSound.get() == sound)
            takeover = v;
    }

    auto* voice = takeover != nullptr ? takeover : findFreeVoice (sound, channel, note, shouldStealNotes);

    // Runs before the new voice starts, so a sound whose choke group is its own group does not
    // silence itself. A choke group of 2 releases voices whose sound is in group 2; zero or less
    // chokes nothing.
    if (const int choke = sound->getChokeGroup(); choke > 0)
        for (auto* v : voices)
            if (v->currentSound != nullptr && v->currentSound->getGroup() == choke)
                stopVoice (v, 1.0f, true);

    // Must be read before startVoice, which resets the entry to -1.
    const int previousNote = portamentoNote[ch];
    startVoice (voice, sound, channel, note, velocity);

    if (portamentoSwitches[(size_t) channel])
    {
        if (legatoDown)
            for (auto* v : voices)
                if (v->isPlayingChannel (channel) && v->currentNote == previousNote && v->isVoiceActive())
                    stopVoice (v, 1.0f, true);

        // The next note on this channel will glide from here. With the switch off nothing is
        // stored, so only a source note set by controller 84 can start a glide.
        portamentoNote[ch] = note;
    }
}

QuorSynthesiserSound* QuorSynthesiser::findSound (int channel, int note, float velocity) const noexcept
{
    if (const auto* list = sounds.load (std::memory_order_seq_cst))
        for (int i = list->size(); --i >= 0;)
            if (auto* s = list->getObjectPointerUnchecked (i); s->appliesToNote (note, velocity) && s->appliesToChannel (channel))
                return s;

    return nullptr;
}

void QuorSynthesiser::startVoice (QuorSynthesiserVoice* voice, QuorSynthesiserSound* sound,
                                  int channel, int note, float velocity)
{
    if (voice == nullptr || sound == nullptr || ! isChannel (channel))
        return;

    const auto ch = (size_t) channel - 1;
    const bool legatoDown = legatoPedalsDown[(size_t) channel];

    // Clears what the voice's previous note left behind, so that a note without a source does not
    // glide.
    voice->glideFromNote = -1;

    if (portamentoNote[ch] != -1)
    {
        voice->glideFromNote = portamentoNote[ch];
        voice->glideTime = glideTimes[ch];
        // The source is used up by one note: controller 84 with 60 followed by note 64 glides from
        // 60, and the note after that has no source unless noteOn stored a new one.
        portamentoNote[ch] = -1;
    }

    // A reused voice is cut without a tail before it gets its new sound. Under the legato pedal a
    // voice that already has the same sound is left running, so that startNote can carry on from
    // it.
    if (voice->currentSound != nullptr && ! (voice->currentSound.get() == sound && legatoDown))
        voice->stopNote (0.0f, false);

    // These flags, the glide fields and the bend range have to be in place when startNote runs.
    // The note, channel and key fields below are written only after it returns.
    voice->legatoOn = legatoDown;
    voice->portamentoOn = portamentoSwitches[(size_t) channel];
    voice->setPitchBendRange (isMPEMemberChannel (channel) ? mpeMemberBendRange : bendRange);

    voice->startNote (note, velocity, sound, lastPitchWheelValues[ch],
                      (float) channelVolume[ch] / 127.0f,
                      (float) channelExpression[ch] / 127.0f,
                      (float) channelPan[ch] * (1.0f / 128.0f));

    voice->currentNote = note;
    voice->currentChannel = channel;
    voice->noteOnTime = ++lastNoteOnCounter;
    voice->currentSound = sound;
    voice->keyIsDown = true;
    // Sostenuto holds only notes that were sounding when it was pressed, whereas the sustain and
    // hold 2 pedals also catch notes started while they are down.
    voice->sostenutoPedalDown = false;
    voice->sustainPedalDown = sustainPedalsDown[(size_t) channel];
    // Looping sounds are left out because they have no end of their own: noteOff does not stop a
    // voice with this flag, and lifting the pedal does not clear it.
    voice->hold2PedalDown = hold2PedalsDown[(size_t) channel] && ! sound->isLooping();
}

void QuorSynthesiser::stopVoice (QuorSynthesiserVoice* voice, float velocity, bool allowTailOff)
{
    if (voice != nullptr)
        voice->stopNote (velocity, allowTailOff);
}

void QuorSynthesiser::noteOff (int channel, int note, float velocity, bool allowTailOff)
{
    for (int i = voices.size(); --i >= 0;)
    {
        auto* v = voices.getUnchecked (i);

        if (v->currentNote == note && (channel <= 0 || v->isPlayingChannel (channel))
            && v->currentSound != nullptr
            && v->currentSound->appliesToNote (note, 0.0f) && v->currentSound->appliesToChannel (channel))
        {
            // Recorded even when a pedal keeps the note going, because handleSustainPedal later
            // stops the voices whose key is up.
            v->keyIsDown = false;

            if (! (v->sustainPedalDown || v->sostenutoPedalDown || v->hold2PedalDown))
                stopVoice (v, velocity, allowTailOff);
        }
    }

    if (isChannel (channel))
    {
        const auto ch = (size_t) channel - 1;

        // Releasing the key that would be the next glide's source cancels that glide. After 60 and
        // then 64 with both held, releasing 60 changes nothing, while releasing 64 clears the
        // source.
        if (portamentoSwitches[(size_t) channel] && portamentoNote[ch] == note)
            portamentoNote[ch] = -1;
    }
}

void QuorSynthesiser::allNotesOff (int channel, bool allowTailOff)
{
    // Goes straight to stopNote without looking at the pedal flags, so notes held by a pedal stop
    // as well.
    for (auto* v : voices)
        if (v->isVoiceActive() && (channel <= 0 || v->isPlayingChannel (channel)))
            v->stopNote (1.0f, allowTailOff);

    sustainPedalsDown.reset();
}

//==============================================================================
void QuorSynthesiser::handlePitchWheel (int channel, int value)
{
    for (auto* v : voices)
        if (channel <= 0 || v->isPlayingChannel (channel))
            v->pitchWheelMoved (value);
}

void QuorSynthesiser::handleAftertouch (int channel, int note, int value)
{
    for (auto* v : voices)
        if (v->currentNote == note && (channel <= 0 || v->isPlayingChannel (channel)))
            v->aftertouchChanged (value);
}

void QuorSynthesiser::handleChannelPressure (int channel, int value)
{
    // On a member channel, pressure takes the place of expression for the notes that start later;
    // voices already sounding receive it as pressure below.
    if (isChannel (channel) && isMPEMemberChannel (channel))
        channelExpression[(size_t) channel - 1] = value;

    for (auto* v : voices)
        if (channel <= 0 || v->isPlayingChannel (channel))
            v->channelPressureChanged (value);
}

void QuorSynthesiser::handleController (int channel, int controller, int value)
{
    if (isChannel (channel))
    {
        const auto ch = (size_t) channel - 1;
        // The bitsets are indexed by the channel itself and the arrays by channel minus one;
        // mixing them up would read a neighbouring channel's state.
        const auto bit = (size_t) channel;

        switch (controller)
        {
            // Squaring gives finer steps at short times: 64 yields about 0.25 and 127 yields 1.
            case 5:   { const float t = (float) value / 127.0f; glideTimes[ch] = t * t; break; }
            case 6: case 38: case 98: case 99: case 100: case 101:
                handleRPNController (channel, controller, value); break;
            // The stored value only serves later notes. Sounding voices learn of the change
            // through controllerMoved below.
            case 7:   channelVolume[ch] = value; break;
            case 10:  channelPan[ch] = value; break;
            case 11:  channelExpression[ch] = value; break;
            case 64:  handleSustainPedal (channel, value >= 64); break;
            case 65:
                portamentoSwitches[bit] = value >= 64;
                if (value < 64)
                    portamentoNote[ch] = -1;
                break;
            case 66:  handleSostenutoPedal (channel, value >= 64); break;
            case 67:  handleSoftPedal (channel, value >= 64); break;
            case 68:  legatoPedalsDown[bit] = value >= 64; break;
            case 69:  handleHold2Pedal (channel, value >= 64); break;
            case 84:  portamentoNote[ch] = value; break;
            default:  break;
        }

        const bool isMaster = mpeMemberCount > 0 && channel == mpeMasterChannel;

        if (isMaster && (controller == 7 || controller == 10 || controller == 11))
        {
            // A master's volume, pan or expression also becomes the starting value on its members.
            // The zone may reach past the last channel, for example master 15 with 15 members, so
            // the loop is capped at 16 to stay inside the arrays.
            for (int c = mpeMasterChannel + 1; c <= juce::jmin (numChannels, mpeMasterChannel + mpeMemberCount); ++c)
            {
                auto& target = controller == 7 ? channelVolume : (controller == 10 ? channelPan : channelExpression);
                target[(size_t) c - 1] = value;
            }
        }

        // Voices on the master and its members get the controller here, and the return keeps those
        // on the master from getting it a second time below.
        if (isMaster)
        {
            for (auto* v : voices)
                if (v->currentChannel >= mpeMasterChannel && v->currentChannel <= mpeMasterChannel + mpeMemberCount)
                    v->controllerMoved (controller, value);

            return;
        }
    }

    for (auto* v : voices)
        if (channel <= 0 || v->isPlayingChannel (channel))
            v->controllerMoved (controller, value);
}

void QuorSynthesiser::handleRPNController (int channel, int controller, int value)
{
    // Collects a parameter number and its value across several controller messages. Controllers
    // 101, 100 and 6 with 0, 0 and 2 call handleRPN with parameter 0/0 and value 2/0, and a
    // following 38 with 50 calls it again with 2/50.
    auto& s = rpnStates[(size_t) channel - 1];
    // Data entry that arrives before both halves of a parameter number is ignored.
    const bool parameterSet = s.parameterMSB != -1 && s.parameterLSB != -1;

    switch (controller)
    {
        // A new parameter byte discards the value bytes, so that data meant for the previous
        // parameter is not applied to this one.
        case 101: s.parameterMSB = value; s.valueMSB = s.valueLSB = -1; s.isRPN = true;  break;
        case 100: s.parameterLSB = value; s.valueMSB = s.valueLSB = -1; s.isRPN = true;  break;
        case 99:  s.parameterMSB = value; s.valueMSB = s.valueLSB = -1; s.isRPN = false; break;
        case 98:  s.parameterLSB = value; s.valueMSB = s.valueLSB = -1; s.isRPN = false; break;
        case 6:
            // The coarse byte alone is enough to send the parameter, as a missing fine byte counts
            // as 0. A fine byte that arrived first is kept and goes out with it.
            if (parameterSet)
            {
                s.valueMSB = value;
                if (s.valueLSB == -1)
                    s.valueLSB = 0;
            }
            break;
        case 38:
            if (parameterSet)
                s.valueLSB = value;
            break;
        default: return;
    }

    if (s.parameterMSB != -1 && s.parameterLSB != -1 && s.valueMSB != -1 && s.valueLSB != -1)
    {
        // The state is kept, so a later data entry sends the parameter again.
        if (s.isRPN)
            handleRPN (channel, s.parameterMSB, s.parameterLSB, s.valueMSB, s.valueLSB);
        else
            handleNRPN (channel, s.parameterMSB, s.parameterLSB, s.valueMSB, s.valueLSB);
    }
}

void QuorSynthesiser::handleRPN (int channel, int parameterMSB, int parameterLSB, int valueMSB, int /*valueLSB*/)
{
    // Also drops the null parameter 127/127, which senders use to end data entry.
    if (parameterMSB != 0)
        return;

    if (parameterLSB == 6)
    {
        setMPEZone (channel - 1, juce::jlimit (1, 15, valueMSB));
    }
    else if (parameterLSB == 0)
    {
        const auto semitones = (float) valueMSB;   // the cents byte is not used

        // The members share one bend range, and it is taken from the first member channel only.
        if (mpeMemberCount > 0 && channel == mpeMasterChannel + 1)
        {
            // A repeated message with the same range stops here instead of going through all the
            // voices again.
            if (juce::roundToInt (mpeMemberBendRange) != valueMSB)
                setMPEMemberBendRange (semitones);
        }
        else if (juce::roundToInt (bendRange) != valueMSB)
        {
            setPitchBendRange (semitones);
        }
    }
}

// Does nothing itself, but decoded messages still arrive here, so a subclass can override it.
void QuorSynthesiser::handleNRPN (int, int, int, int, int) {}

//==============================================================================
void QuorSynthesiser::handleSustainPedal (int channel, bool isDown)
{
    if (! isChannel (channel))
        return;

    if (isDown)
    {
        // startVoice reads this bit, so notes begun while the pedal is down are held as well.
        sustainPedalsDown.set ((size_t) channel);

        for (int i = voices.size(); --i >= 0;)
        {
            auto* v = voices.getUnchecked (i);
            // Only keys still down are caught; a note that is already fading out goes on fading.
            if (v->isPlayingChannel (channel) && v->keyIsDown)
                v->sustainPedalDown = true;
        }
    }
    else
    {
        for (int i = voices.size(); --i >= 0;)
        {
            auto* v = voices.getUnchecked (i);

            if (v->isPlayingChannel (channel))
            {
                v->sustainPedalDown = false;

                if (! v->keyIsDown)
                    stopVoice (v, 1.0f, true);
            }
        }

        sustainPedalsDown.reset ((size_t) channel);
    }
}

// There is no channel bit for this pedal, only the flag in each voice, which startVoice clears for
// a new note.
void QuorSynthesiser::handleSostenutoPedal (int channel, bool isDown)
{
    for (int i = voices.size(); --i >= 0;)
    {
        auto* v = voices.getUnchecked (i);

        if (! v->isPlayingChannel (channel))
            continue;

        if (isDown)
            v->sostenutoPedalDown = true;
        else if (v->sostenutoPedalDown)
            stopVoice (v, 1.0f, true);
    }
}

void QuorSynthesiser::handleHold2Pedal (int channel, bool isDown)
{
    if (! isChannel (channel))
        return;

    if (isDown)
    {
        hold2PedalsDown.set ((size_t) channel);

        for (int i = voices.size(); --i >= 0;)
        {
            auto* v = voices.getUnchecked (i);
            if (v->isPlayingChannel (channel) && v->currentSound != nullptr && ! v->currentSound->isLooping())
                v->hold2PedalDown = true;
        }
    }
    else
    {
        // Voices keep their flag: notes the pedal held ring out to their end.
        hold2PedalsDown.reset ((size_t) channel);
    }
}

void QuorSynthesiser::handleSoftPedal (int, bool) {}

//==============================================================================
void QuorSynthesiser::setCurrentPlaybackSampleRate (double rate)
{
    // Without this check, setting the same rate again would cut every sounding note.
    if (rate == sampleRate)
        return;

    // Notes are cut without a tail before the voices are given the new rate.
    allNotesOff (0, false);
    sampleRate = rate;

    for (auto* v : voices)
        v->setCurrentPlaybackSampleRate (rate);
}

void QuorSynthesiser::setPitchBendRange (float semitones)
{
    bendRange = semitones;

    // Updates the voices at once; startVoice chooses between the two ranges again for each new
    // note.
    for (auto* v : voices)
        if (! isMPEMemberChannel (v->currentChannel))
            v->setPitchBendRange (semitones);
}

void QuorSynthesiser::setMPEMemberBendRange (float semitones)
{
    mpeMemberBendRange = semitones;

    if (mpeMemberCount > 0)
        for (auto* v : voices)
            if (isMPEMemberChannel (v->currentChannel))
                v->setPitchBendRange (semitones);
}

void QuorSynthesiser::setMPEZone (int masterChannel, int memberCount)
{
    mpeMasterChannel = juce::jlimit (1, 15, masterChannel);
    mpeMemberCount = juce::jlimit (0, 15, memberCount);

    // Some channels may just have become members, so their voices get the member range. The zone
    // fields must already be set, because isMPEMemberChannel reads them.
    if (mpeMemberCount > 0)
        setMPEMemberBendRange (mpeMemberBendRange);

    // With master 1 and 3 members, voices on channels 1 to 4 play on and those on 5 and above are
    // released with their tail.
    for (auto* v : voices)
        if (v->isVoiceActive()
            && (v->currentChannel < mpeMasterChannel || v->currentChannel > mpeMasterChannel + mpeMemberCount))
            v->stopNote (1.0f, true);
}

//==============================================================================
QuorSynthesiserVoice* QuorSynthesiser::findFreeVoice (QuorSynthesiserSound* sound, int channel, int note, bool stealIfAllBusy)
{
    for (auto* v : voices)
        if (! v->isVoiceActive() && v->canPlaySound (sound))
            return v;

    // A null result is passed on by noteOn to startVoice, which then starts nothing.
    return stealIfAllBusy ? findVoiceToSteal (sound, channel, note) : nullptr;
}

QuorSynthesiserVoice* QuorSynthesiser::findVoiceToSteal (QuorSynthesiserSound* sound, int, int note)
{
    // Oldest first; capacity was reserved in addVoice, so this never allocates.
    stealCandidates.clear();
    QuorSynthesiserVoice* low = nullptr;
    QuorSynthesiserVoice* top = nullptr;

    for (auto* v : voices)
    {
        if (! v->canPlaySound (sound))
            continue;

        // An insertion sort into the reserved storage. The passes below each walk this order, so
        // each one returns its oldest match.
        auto pos = stealCandidates.begin();
        while (pos != stealCandidates.end() && (*pos)->wasStartedBefore (*v))
            ++pos;
        stealCandidates.insert (pos, v);

        // Only active voices that have not been released compete for the protected lowest and
        // highest places.
        if (v->isVoiceActive() && ! v->isPlayingButReleased())
        {
            if (low == nullptr || v->currentNote < low->currentNote)
                low = v;
            if (top == nullptr || v->currentNote > top->currentNote)
                top = v;
        }
    }

    // With a single held note both point to the same voice. Dropping top leaves it protected as
    // low and lets it be returned at the very end.
    if (top == low)
        top = nullptr;

    // The order of preference is: a voice on the same note, even a protected one; then released
    // voices, voices whose key is up, and any other unprotected voice. With 40, 52, 64 and 76 held
    // in that order and 60 arriving, 40 and 76 are protected and 52 is taken.
    for (auto* v : stealCandidates)
        if (v->currentNote == note)
            return v;

    for (auto* v : stealCandidates)
        if (v != low && v != top && v->isPlayingButReleased())
            return v;

    for (auto* v : stealCandidates)
        if (v != low && v != top && ! v->keyIsDown)
            return v;

    for (auto* v : stealCandidates)
        if (v != low && v != top)
            return v;

    // Only protected voices remain, and the top note goes before the bass. The result is null when
    // no voice can play the sound.
    return top != nullptr ? top : low;
}

} // namespace QuorAudio
