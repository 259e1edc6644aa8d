/*
 * Shows a modal window that announces a new version with its release notes and offers to download
 * it. launchDialog builds the content, hands it to a DialogWindow and returns without waiting for
 * an answer; the buttons later end the modal state through finish, with 1 for download or -1 for
 * cancel. No download starts here: the choice leaves the dialog as the modal result. The checkbox
 * works apart from the buttons and writes to the shared configuration.
 */
#include "shell/UpdateDialog.h"

#include "app/AppState.h"
#include "widgets/EmbeddedPictures.h"

UpdateDialog::UpdateDialog (const juce::String& version, const juce::String& releaseNotes)
{
    titleLabel.setText (TRANS ("Zorventa Tuner version ") + version, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);

    contentLabel.setText (TRANS ("A new version of Zorventa Tuner is available - would you like to download it?"),
                          juce::dontSendNotification);
    contentLabel.setFont (juce::Font (15.0f));
    contentLabel.setMinimumHorizontalScale (0.8f);
    contentLabel.setJustificationType (juce::Justification::topLeft);

    releaseNotesEditor.setMultiLine (true);
    releaseNotesEditor.setReadOnly (true);
    releaseNotesEditor.setText (releaseNotes, false);

    downloadButton.setButtonText (TRANS ("Download Installer"));
    downloadButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a3366));
    downloadButton.onClick = [this] { finish (1); };

    cancelButton.setButtonText (TRANS ("Cancel"));
    cancelButton.onClick = [this] { finish (-1); };

    futureChecksToggle.setButtonText (TRANS ("Check for updates in the future"));
    futureChecksToggle.setToggleState (AppState::getInstance()->config.check_new_version, juce::dontSendNotification);
    // Stored at the click, so the choice holds even if the dialog is then cancelled.
    futureChecksToggle.onClick = [this] { AppState::getInstance()->config.check_new_version = futureChecksToggle.getToggleState(); };

    icon = EmbeddedPictures::getDrawable ("Icon144_png");

    for (juce::Component* c : { (juce::Component*) &titleLabel, (juce::Component*) &contentLabel,
                                (juce::Component*) &releaseNotesEditor, (juce::Component*) &downloadButton,
                                (juce::Component*) &cancelButton, (juce::Component*) &futureChecksToggle })
        addAndMakeVisible (c);

    // Comes last because it triggers resized, which lays out the children set up above.
    setSize (500, 360);
}

juce::DialogWindow* UpdateDialog::launchDialog (const juce::String& version, const juce::String& releaseNotes)
{
    auto* dialog = new UpdateDialog (version, releaseNotes);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Download Zorventa Tuner version " + version + "?";
    options.dialogBackgroundColour = juce::Colour (0xffd3d3d3);
    options.content.setOwned (dialog);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    auto* window = options.create();
    // The content is built before its window, so the link that finish needs can't be set in the
    // constructor.
    dialog->parentWindow = window;
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setVisible (true);
    // The last argument makes the window delete itself when dismissed, along with the content it
    // owns, so the returned pointer must not be used after that.
    window->enterModalState (true, nullptr, true);
    return window;
}

void UpdateDialog::finish (int result)
{
    if (parentWindow != nullptr)
        parentWindow->exitModalState (result);
}

void UpdateDialog::lookAndFeelChanged()
{
    // Text already in the editor keeps the font it was inserted with, so the font has to be
    // applied again to all of it.
    releaseNotesEditor.applyFontToAllText (releaseNotesEditor.getFont());
}

void UpdateDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));

    if (icon != nullptr)
        icon->drawWithin (g, iconBounds.toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void UpdateDialog::resized()
{
    auto area = getLocalBounds().reduced (10);
    const int fullWidth = area.getWidth();

    // The icon is drawn by paint and is no child component, so its width is kept free of labels
    // here.
    auto top = area.removeFromTop (juce::jmin (iconBounds.getHeight(), area.getHeight()))
                   .withTrimmedLeft (iconBounds.getWidth());
    titleLabel.setBounds (top.removeFromTop (25));
    top.removeFromTop (5);
    contentLabel.setBounds (top.removeFromTop (38));

    // The bottom strips are cut before the notes, which get the height left over. At 500 x 360 the
    // area is 480 wide: a button gets 240 - 40 = 200 and the toggle 480 - 240 = 240.
    auto toggleStrip = area.removeFromBottom (36);
    auto buttonStrip = area.removeFromBottom (40);

    downloadButton.setBounds (buttonStrip.removeFromLeft (fullWidth / 2).reduced (20, 0));
    cancelButton.setBounds (buttonStrip.reduced (20, 0));
    futureChecksToggle.setBounds (toggleStrip.reduced (fullWidth / 4, 0).translated (0, 4));
    releaseNotesEditor.setBounds (area.withTrimmedTop (10).withTrimmedBottom (10));
}
