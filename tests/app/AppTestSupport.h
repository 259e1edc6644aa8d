/*
 * Gives tests a folder of their own, short helpers for text and settings files, and a way to make
 * writes fail on purpose. A test takes a fresh folder, fills it with text, and may hold a
 * LockedFolder while the code under test tries to save there. Failed writes and parses are
 * reported through gtest from inside the helper, which does not end the calling test, so a caller
 * that needs the parsed element still checks it for null.
 */
#pragma once

#include "app/SettingsFile.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/TestScratch.h"

namespace apptest
{
    /** An empty folder under the scratch folder, named after the running test. */
    inline juce::File freshFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto folder = zvtest::testScratch()
                          .getChildFile (juce::String (info->test_suite_name()) + "_" + info->name());
        /* Leftovers of an earlier run go first, since the folder's name is the same on each run. */
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }

    inline juce::String readText (const juce::File& f) { return f.loadFileAsString(); }

    inline void writeText (const juce::File& f, const juce::String& text)
    {
        ASSERT_TRUE (f.replaceWithText (text, false, false, nullptr));
    }

    inline std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        auto e = SettingsFile::parse (text);
        EXPECT_NE (e, nullptr) << text;
        return e;
    }

    /** Makes a folder refuse new entries for the life of the object (immutable flag for root,
        permissions otherwise), so that writes into it fail. ok() is false when neither works.
    */
    class LockedFolder
    {
    public:
        explicit LockedFolder (const juce::File& f) : folder (f)
        {
            /* Root is not bound by permission bits, so mode 0555 would not stop its writes; the
               immutable flag does. */
            if (geteuid() == 0)
                immutable = setImmutable (true);
            else
                readOnly = chmod (folder.getFullPathName().toRawUTF8(), 0555) == 0;
        }

        ~LockedFolder()
        {
            if (immutable)
                setImmutable (false);
            if (readOnly)
                chmod (folder.getFullPathName().toRawUTF8(), 0755);
        }

        bool ok() const { return immutable || readOnly; }

    private:
        juce::File folder;
        bool immutable = false, readOnly = false;

        bool setImmutable (bool on)
        {
            const int fd = open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
            if (fd < 0)
                return false;

            int flags = 0;
            bool done = ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
            if (done)
            {
                /* Only the immutable bit changes; the folder's other flags are written back as
                   they were read. */
                flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
                done = ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            close (fd);
            return done;
        }
    };
}
