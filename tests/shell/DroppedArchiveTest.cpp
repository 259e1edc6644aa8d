// A zip dropped on the real program's window: unpacked on the job thread while the window goes
// on, then its presets and recordings taken in and the user told.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"

#include "ShellTestSupport.h"
#include "support/Heartbeat.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

namespace
{

/** A zip of one metronome group and many small recordings. */
bool writeLesson (const juce::File& zip, const juce::File& scratch, int recordings)
{
    QuorAudio::MetronomePresetGroup group;
    group.name = "Dropped Group";
    group.presets.resize (2);
    const auto groupFile = scratch.getChildFile ("lesson.zvtmetgroup");

    if (! group.writeToXmlFile (groupFile.getFullPathName().toStdString()))
        return false;

    juce::ZipFile::Builder builder;
    builder.addFile (groupFile, 0, groupFile.getFileName());
    juce::Random random (7);

    for (int i = 0; i < recordings; ++i)
    {
        juce::MemoryBlock data (256);
        random.fillBitsRandomly (data.getData(), data.getSize());
        builder.addEntry (new juce::MemoryInputStream (data, true), 0, "take" + juce::String (i) + ".wav", juce::Time());
    }

    juce::FileOutputStream out (zip);
    return out.openedOk() && builder.writeToStream (out, nullptr);
}
} // namespace

TEST (DroppedArchive, IsUnpackedBesideTheRunningWindowAndThenTakenIn)
{
    const auto home = shelltest::useScratchHome (zvtest::testScratch(), "drop-home");
    std::unique_ptr<ZorventaTunerApplication> app;
    auto* main = shelltest::startProgram (app);
    ASSERT_NE (main, nullptr);

    auto* bridge = AppState::getInstance()->actionBridge;
    ASSERT_NE (bridge->getThreadPool(), nullptr);
    juce::StringArray messages;
    bridge->bubbleMessageHandler = [&] (const juce::String& text, int, int) { messages.add (text); };

    const auto drops = home.getChildFile ("drops");
    ASSERT_TRUE (drops.createDirectory().wasOk());
    const auto zip = drops.getChildFile ("Lesson.zip");
    ASSERT_TRUE (writeLesson (zip, drops, 500));

    // The job thread is held while the drop arrives: whatever the drop does on the message
    // thread is over by the time the window must go on.
    juce::WaitableEvent gate;
    bridge->getThreadPool()->addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([&gate]
    {
        gate.wait (-1);
        return juce::ThreadPoolJob::jobHasFinished;
    }));

    main->fileDragEnter ({ zip.getFullPathName() }, 10, 10);
    main->filesDropped ({ zip.getFullPathName() }, 10, 10);
    EXPECT_TRUE (messages.isEmpty()) << "imported inside the drop: " << messages.joinIntoString (" / ");
    EXPECT_FALSE (main->getDropHighlight()->isVisible());

    zvtest::Heartbeat heartbeat;
    heartbeat.startTimer (5);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return heartbeat.beats >= 3; }, 20000));
    gate.signal();

    EXPECT_TRUE (zvtest::pumpUntil ([&] { return ! messages.isEmpty(); }, 60000));
    EXPECT_EQ (messages, juce::StringArray ("Imported audio files!"));

    const auto lesson = AppState::getInstance()->recordingsLocation.getLocalFile().getChildFile ("Lesson");
    EXPECT_TRUE (lesson.getChildFile ("take0.wav").existsAsFile());
    EXPECT_TRUE (lesson.getChildFile ("take499.wav").existsAsFile());
    EXPECT_EQ (AppState::getInstance()->config.metronomeGroups.back().name, "Dropped Group");
    EXPECT_TRUE (zip.existsAsFile()) << "a dropped file is never deleted";

    heartbeat.stopTimer();
    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
