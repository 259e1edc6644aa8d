#pragma once

// Records the fsync and rename calls of the test program (its own code and the framework's,
// which are linked into it) so that a test can check the order in which a whole-file replace
// reaches the disk. Include it in exactly one source file of a test program: it defines the
// two C functions, which then take the place of the C library's in that program.

#include <juce_core/juce_core.h>

#include <atomic>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace synctest
{
    struct Log
    {
        std::mutex lock;
        std::vector<std::string> events;   // "sync <path>", "rename <from> <to>"
        std::atomic<bool> on { false };
    };

    inline Log& log()
    {
        static Log l;
        return l;
    }

    inline void add (std::string event)
    {
        const std::lock_guard<std::mutex> guard (log().lock);
        log().events.push_back (std::move (event));
    }

    inline std::string pathOf (int fd)
    {
        char buffer[PATH_MAX] {};
        const auto link = "/proc/self/fd/" + std::to_string (fd);
        const auto n = readlink (link.c_str(), buffer, sizeof (buffer) - 1);
        return n > 0 ? std::string (buffer, (size_t) n) : std::string ("?");
    }

    /** Records while it lives; events() returns what was recorded so far. */
    struct Recording
    {
        Recording()
        {
            {
                const std::lock_guard<std::mutex> guard (log().lock);
                log().events.clear();
            }
            log().on = true;
        }

        ~Recording() { log().on = false; }

        std::vector<std::string> events() const
        {
            const std::lock_guard<std::mutex> guard (log().lock);
            return log().events;
        }
    };

    /** Why the events do not show target replaced durably (empty when they do): the file
        renamed onto target was synced before the rename, and target's folder after it. */
    inline std::string replaceProblem (const std::vector<std::string>& events, const juce::File& target)
    {
        const auto to = target.getFullPathName().toStdString();
        const auto folder = target.getParentDirectory().getFullPathName().toStdString();

        for (size_t i = 0; i < events.size(); ++i)
        {
            const auto& e = events[i];
            const auto prefix = std::string ("rename ");

            if (e.rfind (prefix, 0) != 0 || e.size() < to.size() || e.compare (e.size() - to.size(), to.size(), to) != 0)
                continue;

            const auto from = e.substr (prefix.size(), e.size() - prefix.size() - to.size() - 1);
            bool syncedBefore = false, folderAfter = false;

            for (size_t j = 0; j < i; ++j)
                syncedBefore = syncedBefore || events[j] == "sync " + from;

            for (size_t j = i + 1; j < events.size(); ++j)
                folderAfter = folderAfter || events[j] == "sync " + folder;

            if (! syncedBefore)
                return "the new file was not synced before it replaced the old one";
            if (! folderAfter)
                return "the folder was not synced after the rename";
            return {};
        }

        return "nothing was renamed onto the target";
    }
}

extern "C" int fsync (int fd)
{
    if (synctest::log().on)
        synctest::add ("sync " + synctest::pathOf (fd));

    return (int) syscall (SYS_fsync, fd);
}

extern "C" int rename (const char* from, const char* to) noexcept
{
    if (synctest::log().on)
        synctest::add (std::string ("rename ") + from + " " + to);

   #ifdef SYS_renameat
    return (int) syscall (SYS_renameat, AT_FDCWD, from, AT_FDCWD, to);
   #else
    return (int) syscall (SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
   #endif
}
