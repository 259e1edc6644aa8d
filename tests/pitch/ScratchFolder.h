#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>
#include "support/TestScratch.h"

/** A fresh, empty folder under the test scratch folder, named after the running test. */
inline juce::File makeScratchFolder()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    auto folder = zvtest::testScratch().getChildFile (juce::String (info->test_suite_name()) + "_" + info->name());
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

/** Writes UTF-8 text to a file and returns the file. */
inline juce::File writeTextFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
    return file;
}
