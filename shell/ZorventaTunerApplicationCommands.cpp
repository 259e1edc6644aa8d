// ZorventaTunerApplication: commands 1 to 18 and quit, the menu bar and the "Save Layout" dialog.

#include "shell/ZorventaTunerApplication.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "shell/LayoutManagerWindow.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"

#include <sys/stat.h>

namespace
{
MainComponent* mainComponent() { return AppState::getInstance()->mainComponent; }
} // namespace

void ZorventaTunerApplication::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray (juce::Array<juce::CommandID> { juce::StandardApplicationCommandIDs::quit, aboutCmd, preferencesCmd, importAudioCmd, copyCmd,
                         pasteCmd, importPresetsCmd, saveLayoutCmd, layoutManagerCmd, audioSetupCmd, chooseInstrumentCmd,
                         recordMicCmd, recordInternalCmd, metronomeOnOffCmd, metronomeOptionsCmd, usersGuideCmd,
                         feedbackCmd });
}

void ZorventaTunerApplication::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& result)
{
    const auto command = juce::ModifierKeys::commandModifier;

    switch (id)
    {
        case aboutCmd:
            result.setInfo (TRANS ("About ZorventaTuner"), TRANS ("View information about this application"), TRANS ("Application"), 0);
            break;
        case preferencesCmd:
            result.setInfo (TRANS ("Preferences..."), TRANS ("Inspect preferences"), TRANS ("Application"), 0);
            result.addDefaultKeypress (',', command);
            break;
        case importAudioCmd:
            result.setInfo (TRANS ("Import Audio File..."), TRANS ("Import an audio file"), TRANS ("File"), 0);
            break;
        case importPresetsCmd:
            result.setInfo (TRANS ("Import Presets..."), TRANS ("Import metronome or exercise presets"), TRANS ("File"), 0);
            break;
        case copyCmd:
        case pasteCmd:
        {
            const bool copy = id == copyCmd;
            result.setInfo (copy ? TRANS ("Copy") : TRANS ("Paste"), copy ? TRANS ("Copy") : TRANS ("Paste"), TRANS ("Edit"), 0);
            result.addDefaultKeypress (copy ? 'c' : 'v', command);
            auto* main = mainComponent();
            result.setActive (main != nullptr && main->isMetronomePresetEditorShowing());
            break;
        }
        case saveLayoutCmd:
            result.setInfo (TRANS ("Save Layout..."), TRANS ("Save window layout as a preset"), TRANS ("View"), 0);
            break;
        case layoutManagerCmd:
            result.setInfo (TRANS ("Layout Manager..."), TRANS ("Open a window to manage layouts"), TRANS ("View"), 0);
            break;
        case audioSetupCmd:
            result.setInfo (TRANS ("Setup Audio Device Options..."), TRANS ("Setup the audio device options"), TRANS ("Sound"), 0);
            break;
        case chooseInstrumentCmd:
            result.setInfo (TRANS ("Choose Instrument Sound..."), TRANS ("Choose an instrument sound"), TRANS ("Sound"), 0);
            break;
        // The key presses of these three come from the remote-control bindings, and there is
        // no remote-control manager yet.
        case recordMicCmd:
            result.setInfo (TRANS ("Record from mic input"), TRANS ("Start/Stop Record from mic input"), TRANS ("Sound"), 0);
            break;
        case recordInternalCmd:
            result.setInfo (TRANS ("Record internal sounds"), TRANS ("Start/Stop Record internal"), TRANS ("Sound"), 0);
            break;
        case metronomeOnOffCmd:
            result.setInfo (TRANS ("Start/Stop Metronome"), TRANS ("Start/Stop the metronome"), TRANS ("Metronome"), 0);
            break;
        case metronomeOptionsCmd:
            result.setInfo (TRANS ("Metronome Options..."), TRANS ("Inspect the metronome options"), TRANS ("Metronome"), 0);
            break;
        case usersGuideCmd:
            result.setInfo (TRANS ("Users Guide..."), TRANS ("Inspect the users guide"), TRANS ("Help"), 0);
            break;
        case feedbackCmd:
            result.setInfo (TRANS ("Send Feedback..."), TRANS ("Send an email to developers"), TRANS ("Help"), 0);
            break;
        case juce::StandardApplicationCommandIDs::quit:
            result.setInfo (TRANS ("Quit"), TRANS ("Quits the application"), TRANS ("Application"), 0);
            result.addDefaultKeypress ('q', command);
            break;
        default:
            juce::JUCEApplication::getCommandInfo (id, result);
            break;
    }
}

bool ZorventaTunerApplication::perform (const InvocationInfo& info)
{
    auto* state = AppState::getInstance();
    auto* bridge = state->actionBridge;
    auto* main = state->mainComponent;

    switch (info.commandID)
    {
        case aboutCmd:
            return true;
        case preferencesCmd:
            if (main != nullptr)
                main->showPreferences();
            return true;
        case importAudioCmd:
            if (bridge != nullptr)
                bridge->showImportChooser ("*.wav;*.aif;*.aiff;*.mp3;*.caf;*.m4a;*.zip;*.flac");
            return true;
        case importPresetsCmd:
            if (bridge != nullptr)
                bridge->showImportChooser ("*.zvtmetgroup;*.zvtexgroup;*.zvtex;*.zip;*.zvtemp;*.csv");
            return true;
        case copyCmd:
            return main != nullptr && main->copySelectedPresets();
        case pasteCmd:
            return main != nullptr && main->pasteCopiedPresets();
        case saveLayoutCmd:
            showSaveLayoutDialog();
            return true;
        case layoutManagerCmd:
            if (main != nullptr)
                main->setLayoutManagerAttached (false);
            return true;
        case audioSetupCmd:
            if (bridge != nullptr)
                bridge->showAudioSettings();
            return true;
        case chooseInstrumentCmd:
            if (main != nullptr)
                main->chooseInstrumentSound();
            return true;
        case recordMicCmd:
        case recordInternalCmd:
            if (bridge != nullptr)
                bridge->toggleRecording (info.commandID == recordInternalCmd);
            if (main != nullptr && main->getRecordSidebar() != nullptr)
                main->getRecordSidebar()->updateButtonStates();
            commandManager.commandStatusChanged();
            return true;
        case metronomeOnOffCmd:
            if (bridge != nullptr)
                bridge->setMetronomeRunning (! bridge->isMetronomeRunning());
            return true;
        case metronomeOptionsCmd:
            if (main != nullptr)
                main->showMetronomeOptions();
            return true;
        case usersGuideCmd:
            if (bridge != nullptr && isOpenableUserGuide (state->userGuideFile, state->dataFolder))
                bridge->openUserGuide();
            return true;
        case feedbackCmd:
            juce::URL ("mailto:" ZV_SUPPORT_EMAIL).launchInDefaultBrowser();
            return true;
        case juce::StandardApplicationCommandIDs::quit:
            systemRequestedQuit();
            return true;
        default:
            return false;
    }
}

bool ZorventaTunerApplication::isOpenableUserGuide (const juce::File& guide, const juce::File& dataFolder)
{
    // The guide comes from unpacked content: the viewer gets only a plain document of ours,
    // never a link out of the data folder or something it would run.
    if (guide == juce::File() || dataFolder == juce::File() || guide.isSymbolicLink())
        return false;

    struct stat info {};

    if (::lstat (guide.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    if (! guide.hasFileExtension ("pdf;html;htm"))
        return false;

    const auto realGuide = juce::File (guide.getFullPathName()).getLinkedTarget();
    const auto realFolder = dataFolder.getLinkedTarget();
    return realGuide.isAChildOf (realFolder);
}

//==============================================================================
juce::StringArray ZorventaTunerApplication::getMenuBarNames()
{
    return { TRANS ("File"), TRANS ("Edit"), TRANS ("View"), TRANS ("Sound"), TRANS ("Metronome"), TRANS ("Help") };
}

juce::PopupMenu ZorventaTunerApplication::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;
    auto* manager = &commandManager;
    auto& config = AppState::getInstance()->config;

    switch (index)
    {
        case 0:
            menu.addCommandItem (manager, importAudioCmd);
            menu.addCommandItem (manager, importPresetsCmd);
            menu.addCommandItem (manager, preferencesCmd);
            menu.addCommandItem (manager, juce::StandardApplicationCommandIDs::quit);
            break;
        case 1:
            menu.addCommandItem (manager, copyCmd);
            menu.addCommandItem (manager, pasteCmd);
            break;
        case 2:
        {
            menu.addCommandItem (manager, saveLayoutCmd);

            juce::PopupMenu layouts;
            const auto& presets = config.windowLayoutPresets;

            for (size_t i = 0; i < presets.size(); ++i)
            {
                juce::PopupMenu::Item item (juce::String::fromUTF8 (presets[i].name.c_str()));
                item.action = [i]
                {
                    if (auto* main = mainComponent())
                        main->applyWindowLayoutPreset ((int) i);
                };
                layouts.addItem (std::move (item));
            }

            menu.addSubMenu (TRANS ("Load Layout"), layouts, ! presets.empty());
            menu.addCommandItem (manager, layoutManagerCmd);
            menu.addSeparator();

            juce::PopupMenu::Item sidebar (TRANS ("Always Show Recording Sidebar"));
            sidebar.isTicked = config.recordingSidebarAlwaysOn;
            sidebar.action = [this]
            {
                auto& cfg = AppState::getInstance()->config;
                cfg.recordingSidebarAlwaysOn = ! cfg.recordingSidebarAlwaysOn;

                if (auto* main = mainComponent())
                    main->setRecordSidebarVisible (! isMobileLayoutMode (ViewContext::program()) && cfg.recordingSidebarAlwaysOn);

                menuItemsChanged();
            };
            menu.addItem (std::move (sidebar));
            menu.addSeparator();
            menu.addItem (TRANS ("Set to Phone-like Layout (Portrait)"), [this] { setPhoneLikeLayout (true); });
            menu.addItem (TRANS ("Set to Phone-like Layout (Landscape)"), [this] { setPhoneLikeLayout (false); });
            menu.addSeparator();

            for (int id = 19; id <= 29; ++id)
                menu.addCommandItem (manager, id);
            break;
        }
        case 3:
            menu.addCommandItem (manager, audioSetupCmd);
            menu.addCommandItem (manager, chooseInstrumentCmd);
            menu.addSeparator();
            menu.addCommandItem (manager, recordMicCmd);
            menu.addCommandItem (manager, recordInternalCmd);
            break;
        case 4:
            menu.addCommandItem (manager, metronomeOnOffCmd);
            menu.addCommandItem (manager, metronomeOptionsCmd);
            break;
        case 5:
            menu.addCommandItem (manager, usersGuideCmd);
            menu.addCommandItem (manager, feedbackCmd);
            break;
        default:
            break;
    }

    return menu;
}

void ZorventaTunerApplication::menuItemSelected (int, int) {}

//==============================================================================
juce::Rectangle<int> ZorventaTunerApplication::phoneLikeSize (bool portrait, juce::Rectangle<int> displayArea)
{
    int w = portrait ? 460 : 860;
    int h = portrait ? 860 : 460;

    if (! displayArea.isEmpty())
    {
        w = juce::jmin (w, displayArea.getWidth());
        h = juce::jmin (h, displayArea.getHeight() - 40);
    }

    return { w, h };
}

void ZorventaTunerApplication::setPhoneLikeLayout (bool portrait)
{
    if (mainWindow != nullptr)
    {
        const auto bounds = mainWindow->getBounds();
        juce::Rectangle<int> area;

        if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (bounds))
            area = display->totalArea;

        const auto size = phoneLikeSize (portrait, area);
        mainWindow->setBounds (bounds.getX(), bounds.getY(), size.getWidth(), size.getHeight());
    }

    AppState::getInstance()->config.recordingSidebarAlwaysOn = false;

    if (auto* main = mainComponent())
        main->setRecordSidebarVisible (false);

    menuItemsChanged();
}

void ZorventaTunerApplication::showSaveLayoutDialog()
{
    saveLayoutDialog = std::make_unique<juce::AlertWindow> (TRANS ("Save Layout"), TRANS ("Save new layout named:"),
                                                            juce::MessageBoxIconType::NoIcon);
    saveLayoutDialog->addTextEditor ("name", TRANS ("My layout"), {});
    saveLayoutDialog->addButton (TRANS ("Cancel"), 0);
    saveLayoutDialog->addButton (TRANS ("Ok"), 1);

    auto* dialog = saveLayoutDialog.get();
    dialog->enterModalState (true, juce::ModalCallbackFunction::create ([this, dialog] (int result)
    {
        if (saveLayoutDialog.get() != dialog)
            return;

        if (result > 0)
        {
            auto* editor = dialog->getTextEditor ("name");
            saveLayoutNamed (editor != nullptr ? editor->getText() : juce::String());
        }

        // Deleted after the modal callback has returned, not from inside it.
        juce::MessageManager::callAsync ([this, dialog]
        {
            if (saveLayoutDialog.get() == dialog)
                saveLayoutDialog = nullptr;
        });
    }), false);
}

void ZorventaTunerApplication::saveLayoutNamed (const juce::String& name)
{
    std::string used;
    AppState::getInstance()->config.makeUniqueLayoutName (used, name.toStdString(), true);

    if (auto* main = mainComponent())
        main->refreshLayoutManager();

    menuItemsChanged();
}
