// The Zorventa application object. Until the full shell exists it opens one main
// window holding a plain placeholder component.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class PlaceholderComponent final : public juce::Component
{
public:
    PlaceholderComponent()
    {
        setComponentID ("placeholder");
        setSize (1024, 700);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff202428));
        g.setColour (juce::Colours::white);
        g.setFont (28.0f);
        g.drawFittedText ("Zorventa", getLocalBounds(), juce::Justification::centred, 1);
    }
};

class MainWindow final : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& name)
        : DocumentWindow (name, juce::Colours::black, DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (new PlaceholderComponent(), true);
        setResizable (true, true);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};

class ZorventaApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "Zorventa"; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override          { return true; }

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<MainWindow> (getApplicationName());
    }

    void shutdown() override { mainWindow = nullptr; }

private:
    std::unique_ptr<MainWindow> mainWindow;
};
} // namespace

START_JUCE_APPLICATION (ZorventaApplication)
