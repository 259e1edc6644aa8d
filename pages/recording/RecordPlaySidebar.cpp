#include "pages/recording/RecordPlaySidebar.h"

#include "widgets/EmbeddedPictures.h"

namespace
{
std::unique_ptr<juce::DrawableButton> makeButton (const juce::String& tip, const char* normal, const char* on)
{
    auto button = std::make_unique<juce::DrawableButton> (tip, juce::DrawableButton::ImageFitted);
    auto off = EmbeddedPictures::getDrawable (normal);
    auto lit = EmbeddedPictures::getDrawable (on != nullptr ? on : normal);
    button->setImages (off.get(), nullptr, nullptr, nullptr, lit.get());
    button->setTooltip (tip);
    button->setTitle (tip);
    return button;
}
} // namespace

RecordPlaySidebar::RecordPlaySidebar (bool compactLayout) : compact (compactLayout)
{
    recordMicButton = makeButton (TRANS ("Record from Mic"), "new_record_inactive_png", "new_record_active_png");
    recordInstrumentsButton = makeButton (TRANS ("Record Instruments"), "new_record_out_inactive_png", "new_record_out_active_png");
    tempoPitchButton = makeButton (TRANS ("Tempo and Pitch"), "tempo_change_icon_svg", nullptr);
    showFilesButton = makeButton (TRANS ("Show Files"), "folder_png", nullptr);

    addAndMakeVisible (*recordMicButton);
    addChildComponent (*recordInstrumentsButton);
    addAndMakeVisible (*tempoPitchButton);
    addAndMakeVisible (*showFilesButton);

    recordMicButton->onClick = [this]
    {
        if (onRecordMic)
            onRecordMic();

        notifyStateChanged();
    };
    recordInstrumentsButton->onClick = [this]
    {
        if (onRecordInstruments)
            onRecordInstruments();

        notifyStateChanged();
    };
    tempoPitchButton->onClick = [this]
    {
        if (onTempoPitch)
            onTempoPitch (tempoPitchButton.get());

        notifyStateChanged();
    };
    showFilesButton->onClick = [this]
    {
        for (auto* l : juce::Array<Listener*> (listeners))
            l->showFilesRequested (this);
    };
}

RecordPlaySidebar::~RecordPlaySidebar() = default;

void RecordPlaySidebar::notifyStateChanged()
{
    updateButtonStates();
    for (auto* l : juce::Array<Listener*> (listeners))
        l->recordPlayStateChanged (this);
}

void RecordPlaySidebar::updateButtonStates()
{
    const bool recording = isRecording && isRecording();
    const bool internal = recording && isRecordingInstruments && isRecordingInstruments();

    recordMicButton->setEnabled (onRecordMic != nullptr);
    recordInstrumentsButton->setEnabled (onRecordInstruments != nullptr);
    tempoPitchButton->setEnabled (onTempoPitch != nullptr);
    recordMicButton->setToggleState (recording && ! internal, juce::dontSendNotification);
    recordInstrumentsButton->setToggleState (internal, juce::dontSendNotification);
}

void RecordPlaySidebar::rebuildLayout()
{
    resized();
}

void RecordPlaySidebar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff15191d));
    g.setColour (juce::Colour (0x33ffffff));
    g.drawVerticalLine (getWidth() - 1, 0.0f, (float) getHeight());
}

void RecordPlaySidebar::resized()
{
    const int side = juce::jmin (getWidth(), compact ? 36 : 44);
    auto area = getLocalBounds().withTrimmedTop (compact ? 4 : 30);

    for (auto* button : { recordMicButton.get(), recordInstrumentsButton.get(), tempoPitchButton.get(), showFilesButton.get() })
        if (button->isVisible())
            button->setBounds (area.removeFromTop (side).reduced (6));
}
