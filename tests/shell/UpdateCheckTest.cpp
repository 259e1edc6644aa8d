// The update check's rules and the installer download against a real loopback server.
#include "app/LatestVersionCheckerAndUpdater.h"
#include "shell/DownloadAndInstallThread.h"
#include "shell/ReleaseInfo.h"
#include "shell/UpdateDialog.h"
#include "shell/UpdateSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

#include "ShellTestSupport.h"
#include "support/TestScratch.h"

namespace
{
// Stands in for the thread that a download asks whether to stop. It is not started in these tests:
// its exit flag can be set without running, and that flag is what the cancelled case uses.
struct IdleThread final : juce::Thread
{
    IdleThread() : juce::Thread ("download test") {}
    void run() override {}
};

// Empties the folder before handing it out. The download tests count the files in it, and the
// failure cases reuse one name, so a file left by an earlier case or run would upset the count.
juce::File freshFolder (const char* name)
{
    auto f = zvtest::testScratch().getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

// Makes a pattern in which a lost or shifted piece shows. The values step by 7 modulo 256 (0, 7,
// 14, and 3 at index 37, where 259 wraps), and as 7 is odd they repeat only after 256 bytes.
std::string bytes (int n)
{
    std::string b ((size_t) n, '\0');
    for (int i = 0; i < n; ++i)
        b[(size_t) i] = (char) (i * 7);
    return b;
}

// Permits plain http to the loopback server while it is in scope. The switch is static and
// outlives a test, so the destructor turns it off even when a failed ASSERT leaves the test early.
struct LoopbackAllowed
{
    LoopbackAllowed()  { ReleaseInfo::allowLoopbackHttp (true); }
    ~LoopbackAllowed() { ReleaseInfo::allowLoopbackHttp (false); }
};
} // namespace

TEST (UpdateVersions, NewerFollowsTheProgramsOwnRule)
{
    struct Case { const char* tag; bool newer; };
    const Case cases[] = {
        { "2.0.7", false }, { "2.0.8", true }, { "2.0.10", true }, { "2.1", true }, { "2.1.0", true }, { "3", true },
        { "2.0", false }, { "2.0.7.1", false }, { "1.9.9", false }, { "v2.0.8", false },
        { "2.b1", true }, { "2.B1", false }, { "", false }, { " 2.0.9", true },
    };

    for (auto& c : cases)
        EXPECT_EQ (ReleaseInfo::isNewerVersion ("2.0.7", c.tag), c.newer) << c.tag;
}

TEST (UpdateRelease, TheDescriptionIsReadOrRefusedWhole)
{
    // The bare 7 among the assets is no object and is skipped without spoiling the rest, which
    // leaves two. The second size is beyond 32 bits, so it shows that sizes are kept in 64.
    auto info = ReleaseInfo::parse (R"({"tag_name":"2.0.8","body":"Fixes","assets":[
        {"name":"zorventatuner-2.0.8-win.exe","url":"https://x.example/w","size":10},
        7,
        {"name":"zorventatuner-2.0.8-linux.tar.gz","url":"https://x.example/l","size":1234567890123}]})");
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->versionString, "2.0.8");
    EXPECT_EQ (info->releaseNotes, "Fixes");
    ASSERT_EQ (info->assets.size(), 2);
    EXPECT_EQ (info->assets[1].size, 1234567890123);

    // The tag must be there and not empty, and the assets must be an array, though an empty one
    // will do. Otherwise the caller gets null and no half-filled description.
    for (auto* bad : { "", "[]", "\"text\"", R"({"tag_name":"","assets":[]})", R"({"tag_name":"2.0.8"})",
                       R"({"tag_name":"2.0.8","assets":{}})", "{not json" })
        EXPECT_EQ (ReleaseInfo::parse (bad), nullptr) << bad;
}

namespace
{
// Builds an answer that is valid apart from its depth: the brackets balance, and depth 2 gives
// "x":[[]]. The same builder therefore serves both the refused answer and the accepted one.
std::string deeplyNestedAnswer (int depth)
{
    return R"({"tag_name":"2.1","assets":[],"x":)" + std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']') + "}";
}
} // namespace

TEST (UpdateRelease, AnswersTheParserCannotTakeAreRefusedUnparsed)
{
    struct Case { const char* what; std::string bytes; };
    // These go in as raw bytes with their length, because a string would already have decoded them
    // or stopped at a NUL. In the last row the explicit 32 covers a complete 30-byte description,
    // the NUL and one more brace; without it the text would end at the NUL and be valid.
    const Case cases[] = {
        { "nested 100000 deep", deeplyNestedAnswer (100000) },
        { "a number too long to add up", R"({"tag_name":"2.1","assets":[{"name":"a","size":123456789012345678901234567890}]})" },
        { "an exponent too long to add up", R"({"tag_name":"2.1","assets":[{"name":"a","size":1e12345678901}]})" },
        { "not UTF-8", "{\"tag_name\":\"2.1\xff\",\"assets\":[]}" },
        { "a cut UTF-8 sequence", "{\"tag_name\":\"2.1\",\"assets\":[],\"body\":\"\xc3" },
        { "a NUL inside", std::string ("{\"tag_name\":\"2.1\",\"assets\":[]}\0{", 32) },
    };

    for (auto& c : cases)
        EXPECT_EQ (ReleaseInfo::parseAnswer (c.bytes.data(), c.bytes.size()), nullptr) << c.what;

    // What a release description really nests still reads.
    const std::string fine = deeplyNestedAnswer (10);
    EXPECT_NE (ReleaseInfo::parseAnswer (fine.data(), fine.size()), nullptr);
}

TEST (UpdateRelease, ASizeThatIsNoByteCountReadsAsNotGiven)
{
    struct Case { const char* json; juce::int64 size; };
    // A bad size costs the asset its size, not the release its description. 1e18 still fits a
    // 64-bit integer, whose largest value is about 9.22e18, so 9.3e18 reads as 0, as do fractions,
    // negative numbers and numbers written as strings. The download takes 0 as "size not known"
    // and then has just its limit to go by.
    const Case cases[] = {
        { "10", 10 }, { "0", 0 }, { "1e18", 1000000000000000000 }, { "1234567890123", 1234567890123 },
        { "1e300", 0 }, { "-1e300", 0 }, { "9.3e18", 0 }, { "-5", 0 }, { "2.5", 0 },
        { "\"12\"", 0 }, { "\"1e300\"", 0 }, { "true", 0 }, { "null", 0 }, { "[1]", 0 },
    };

    for (auto& c : cases)
    {
        const auto info = ReleaseInfo::parse (juce::String (R"({"tag_name":"2.1","assets":[{"name":"a","size":)") + c.json + "}]}");
        ASSERT_NE (info, nullptr) << c.json;
        ASSERT_EQ (info->assets.size(), 1);
        EXPECT_EQ (info->assets[0].size, c.size) << c.json;
    }
}

TEST (UpdateRelease, OnlyASafeInstallerOfThisPlatformIsChosen)
{
    // Both a refused description and a release without a fitting asset come out as "(none)", so
    // that result doesn't tell which step refused.
    auto choose = [] (const char* json) -> juce::String
    {
        auto info = ReleaseInfo::parse (json);
        auto* asset = info != nullptr ? info->findInstallerAsset ("linux") : nullptr;
        return asset != nullptr ? asset->name : juce::String ("(none)");
    };

    // The Windows file is passed over and the first fitting Linux package wins, so the order in
    // the description decides between the archive and the .deb after it.
    EXPECT_EQ (choose (R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-win.exe","url":"https://a/1"},
                          {"name":"zorventatuner-2.0.8-linux.tar.gz","url":"https://a/2"},
                          {"name":"zorventatuner-2.0.8-linux.deb","url":"https://a/3"}]})"),
               "zorventatuner-2.0.8-linux.tar.gz");
    // The name must match in letter case too: the capital Z is enough to rule this package out.
    EXPECT_EQ (choose (R"({"tag_name":"2.0.8","assets":[{"name":"Zorventatuner-2.0.8-linux.deb","url":"https://a/1"}]})"), "(none)");

    // The server names the file and says where it is: nothing outside the folder, no local files.
    EXPECT_EQ (choose (R"({"tag_name":"../../x","assets":[{"name":"zorventatuner-../../x-linux.sh","url":"https://a/1"}]})"), "(none)");
    EXPECT_EQ (choose (R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.deb","url":"file:///etc/passwd"}]})"), "(none)");
    EXPECT_EQ (choose (R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.deb","url":"http://a/1"}]})"), "(none)");

    // Only packages the platform installs: never a script or launcher the file browser would run.
    for (auto* json : { R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.sh","url":"https://a/1"}]})",
                        R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.desktop","url":"https://a/1"}]})",
                        R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.deb.sh","url":"https://a/1"}]})",
                        R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.AppImage","url":"https://a/1"}]})" })
        EXPECT_EQ (choose (json), "(none)") << json;
    EXPECT_EQ (choose (R"({"tag_name":"2.0.8","assets":[{"name":"zorventatuner-2.0.8-linux.rpm","url":"https://a/1"}]})"),
               "zorventatuner-2.0.8-linux.rpm");
    // The same name is judged by platform: an .exe is a package for "win" and none for "linux".
    EXPECT_TRUE (ReleaseInfo::isInstallablePackage ("zorventatuner-2.0.8-win.exe", "win"));
    EXPECT_FALSE (ReleaseInfo::isInstallablePackage ("zorventatuner-2.0.8-win.exe", "linux"));

    // Both kinds of slash and the colon are refused on every platform, since Windows reads them as
    // folder and drive separators. A leading dot is refused as well, which covers the hidden
    // .profile besides the two folder names.
    for (auto* name : { "", ".", "..", ".profile", "a/b", "a\\b", "c:x" })
        EXPECT_FALSE (ReleaseInfo::isPlainFileName (name)) << name;
    EXPECT_TRUE (ReleaseInfo::isPlainFileName ("zorventatuner-2.0.8-linux.tar.gz"));
}

TEST (UpdateRelease, TheLatestReleaseIsFetchedFromTheServer)
{
    LoopbackAllowed allowed;
    zvtest::LoopbackHttpServer server;
    // Port 0 means the server didn't start; the fetches below would then fail for the wrong
    // reason.
    ASSERT_NE (server.getPort(), 0);
    server.setText ("/rel/latest.json", R"({"tag_name":"2.1","body":"","assets":[]})");

    // The caller passes the folder's address and fetchLatest adds latest.json to it, which is why
    // the reply above is stored under the longer path. The null thread means that nothing can
    // cancel this request; the 2000 is its timeout in milliseconds.
    auto info = ReleaseInfo::fetchLatest (juce::URL (server.address ("/rel/")), nullptr, 2000);
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->versionString, "2.1");

    EXPECT_EQ (ReleaseInfo::fetchLatest (juce::URL (server.address ("/missing/")), nullptr, 2000), nullptr);

    server.setText ("/bad/latest.json", "<html>not json</html>");
    EXPECT_EQ (ReleaseInfo::fetchLatest (juce::URL (server.address ("/bad/")), nullptr, 2000), nullptr);

    server.setText ("/deep/latest.json", deeplyNestedAnswer (100000));
    EXPECT_EQ (ReleaseInfo::fetchLatest (juce::URL (server.address ("/deep/")), nullptr, 2000), nullptr);

    // Redirects are followed only on the release host, by the same scheme.
    struct Hop { const char* path; juce::String location; bool followed; };
    // This leads to the valid release stored above, but under another name for the host. A refusal
    // thus rests on the name and not on what the target would answer.
    const auto otherHost = "http://localhost:" + juce::String (server.getPort()) + "/rel/latest.json";
    const Hop hops[] = {
        { "/same/", server.address ("/rel/latest.json"), true },
        { "/relative/", "/rel/latest.json", true },
        { "/away/", otherHost, false },
        { "/file/", "file:///etc/hostname", false },
        { "/ftp/", "ftp://127.0.0.1:" + juce::String (server.getPort()) + "/rel/latest.json", false },
    };

    for (auto& hop : hops)
    {
        zvtest::LoopbackHttpServer::Reply redirect;
        redirect.status = 302;
        redirect.location = hop.location;
        // The Location value goes out as given, so the relative one has to be resolved against the
        // address first asked for.
        server.setReply (juce::String (hop.path) + "latest.json", redirect);
        EXPECT_EQ (ReleaseInfo::fetchLatest (juce::URL (server.address (hop.path)), nullptr, 2000) != nullptr, hop.followed) << hop.path;
    }
    // The path of the file redirect must not have been asked of the server either, as if it were a
    // relative address.
    EXPECT_FALSE (server.getRequests().contains ("/etc/hostname"));

    // Without the test switch plain http is never used.
    ReleaseInfo::allowLoopbackHttp (false);
    // The same address succeeded at the start of the test, so the switch is what makes the
    // difference.
    EXPECT_EQ (ReleaseInfo::fetchLatest (juce::URL (server.address ("/rel/")), nullptr, 2000), nullptr);
}

TEST (UpdateRelease, RedirectsStayOnTheHostAndScheme)
{
    const juce::URL from ("https://releases.zorventa.app/tuner/latest.json");
    struct Case { const char* to; bool allowed; };
    // Scheme, host and port must all agree with the first address. Host names compare without
    // regard to case, and a port of 8443 differs from the default of https. In the row with the @,
    // the text before it is user information, so the real host is the one after it.
    const Case cases[] = {
        { "https://releases.zorventa.app/tuner/2.0.8.json", true },
        { "https://RELEASES.zorventa.app/x", true },
        { "http://releases.zorventa.app/tuner/latest.json", false },
        { "https://cdn.example.org/tuner/latest.json", false },
        { "https://releases.zorventa.app:8443/tuner/latest.json", false },
        { "https://releases.zorventa.app@cdn.example.org/x", false },
        { "file:///etc/passwd", false },
        { "ftp://releases.zorventa.app/x", false },
        { "", false },
    };

    for (auto& c : cases)
        EXPECT_EQ (ReleaseInfo::isAllowedRedirect (from, juce::URL (c.to)), c.allowed) << c.to;
}

TEST (InstallerDownload, AWholeFileArrivesUnderAFreeName)
{
    LoopbackAllowed allowed;
    zvtest::LoopbackHttpServer server;
    auto folder = freshFolder ("download_ok");
    const auto payload = bytes (100000);
    zvtest::LoopbackHttpServer::Reply reply;
    reply.body = payload;
    server.setReply ("/f/installer.deb", reply);

    auto existing = folder.getChildFile ("installer.deb");
    // Occupies the wanted name, so the download has to choose another and leave this file as it
    // is.
    ASSERT_TRUE (existing.replaceWithText ("older download"));

    IdleThread thread;
    juce::File target;
    // Starts outside the range of a progress value, so a callback that isn't called can't pass for
    // a finished download.
    double lastProgress = -2.0;
    // The limit, 1048576 bytes, is well above the 100000 announced, so it plays no part here.
    const auto error = DownloadAndInstallThread::download ({ "installer.deb", server.address ("/f/installer.deb"), 100000 },
                                                           folder, thread, target, 2000, 1 << 20,
                                                           [&] (double p, const juce::String&) { lastProgress = p; });
    EXPECT_TRUE (error.isEmpty()) << error;
    EXPECT_NE (target, existing);
    EXPECT_EQ (target.getParentDirectory(), folder);
    juce::MemoryBlock got;
    ASSERT_TRUE (target.loadFileAsData (got));
    EXPECT_EQ (got, juce::MemoryBlock (payload.data(), payload.size()));
    EXPECT_EQ (existing.loadFileAsString(), "older download");
    EXPECT_DOUBLE_EQ (lastProgress, 1.0);
    EXPECT_TRUE (server.getLastRequestHeaders().containsIgnoreCase ("Accept: application/octet-stream"));
    // The two are the older download and the new one.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 2) << "no temporary file stays";
}

TEST (InstallerDownload, FailuresLeaveNoFileAndSaySo)
{
    LoopbackAllowed allowed;
    zvtest::LoopbackHttpServer server;

    // Its case states 90000 as the release's size as well, so the two numbers agree and the early
    // end of the data is the one thing wrong.
    zvtest::LoopbackHttpServer::Reply cut;       // announces more than it sends
    cut.body = bytes (5000);
    cut.announcedSize = 90000;
    server.setReply ("/cut", cut);

    zvtest::LoopbackHttpServer::Reply whole;
    whole.body = bytes (5000);
    server.setReply ("/short", whole);           // shorter than the release said

    // hop2 leads to hop1 and hop1 to the file. Starting at hop1 makes one redirect, which is
    // allowed; starting at hop2 makes two, which is not.
    zvtest::LoopbackHttpServer::Reply hop1, hop2;
    hop1.status = hop2.status = 302;
    hop1.location = server.address ("/short");
    hop2.location = server.address ("/hop1");
    server.setReply ("/hop1", hop1);
    server.setReply ("/hop2", hop2);

    zvtest::LoopbackHttpServer::Reply away, toFile;
    // The away target exists and has the size its case states, which leaves the change of host as
    // the reason to refuse it.
    away.status = toFile.status = 302;
    away.location = "http://localhost:" + juce::String (server.getPort()) + "/short";
    toFile.location = "file:///etc/hostname";
    server.setReply ("/away", away);
    server.setReply ("/tofile", toFile);

    zvtest::LoopbackHttpServer::Reply endless;   // far more than the release says or allows
    // At 300000 bytes the body exceeds both the limit of 100000, tried with no stated size, and
    // the stated 5000 of the last case.
    endless.body = bytes (300000);
    server.setReply ("/endless", endless);

    struct Case { const char* what; const char* path; juce::int64 size; bool cancel; const char* error; };
    // The cancelled case asks for a file that matches its stated 5000 bytes and would otherwise
    // arrive, so the exit flag alone explains its failure. It also has an error text of its own,
    // apart from the failures that name the address.
    const Case cases[] = {
        { "not found",           "/nothing", 0,     false, "Failed to download from: " },
        { "dropped early",       "/cut",     90000, false, "Failed to download from: " },
        { "shorter than said",   "/short",   9000,  false, "Failed to download from: " },
        { "two redirects",       "/hop2",    5000,  false, "Failed to download from: " },
        { "cancelled",           "/short",   5000,  true,  "Cancelled" },
        { "to another host",     "/away",    5000,  false, "Failed to download from: " },
        { "to a local file",     "/tofile",  0,     false, "Failed to download from: " },
        { "beyond the limit",    "/endless", 0,     false, "Failed to download from: " },
        { "longer than said",    "/endless", 5000,  false, "Failed to download from: " },
    };
    constexpr juce::int64 limit = 100000;

    for (auto& c : cases)
    {
        auto folder = freshFolder ("download_fail");
        IdleThread thread;
        // Set before the call, so the download finds the wish to stop already there.
        if (c.cancel)
            thread.signalThreadShouldExit();

        juce::File target;
        juce::int64 mostReceived = 0;
        const auto error = DownloadAndInstallThread::download ({ "setup.deb", server.address (c.path), c.size }, folder, thread,
                                                               target, 2000, limit, [&] (double progress, const juce::String&)
                                                               {
                                                                   // Turns the reported fraction back into bytes: 0.5
                                                                   // of a stated 9000 is 4500. With a stated size of 0
                                                                   // there is nothing to multiply by, and the value
                                                                   // stays 0. For the last case the check below allows
                                                                   // 5000 + 8192 = 13192 of the 300000 bytes.
                                                                   if (c.size > 0)
                                                                       mostReceived = juce::jmax (mostReceived, (juce::int64) (progress * (double) c.size));
                                                               });
        EXPECT_TRUE (error.startsWith (c.error)) << c.what << ": " << error;
        // Folders count too, so neither a partial file nor a temporary folder may stay behind.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.what;
        // Reading stops soon after the announced size instead of taking all the server sends.
        EXPECT_LE (mostReceived, c.size + 8192) << c.what;
    }

    // One redirect is enough to succeed.
    auto folder = freshFolder ("download_redirect");
    IdleThread thread;
    juce::File target;
    EXPECT_TRUE (DownloadAndInstallThread::download ({ "setup.deb", server.address ("/hop1"), 5000 }, folder, thread, target,
                                                     2000, limit, [] (double, const juce::String&) {}).isEmpty());
    EXPECT_EQ (target.getSize(), 5000);

    // Names and addresses the server should not give are refused before anything is fetched.
    const auto before = server.getRequests().size();
    for (auto& bad : { ReleaseAsset { "../setup.deb", server.address ("/short"), 0 },
                       ReleaseAsset { "setup.deb", "file:///etc/hostname", 0 },
                       ReleaseAsset { "setup.sh", server.address ("/short"), 0 },
                       ReleaseAsset { "setup.desktop", server.address ("/short"), 0 },
                       ReleaseAsset { "setup.deb", server.address ("/short"), limit + 1 } })
        EXPECT_FALSE (DownloadAndInstallThread::download (bad, folder, thread, target, 2000, limit, [] (double, const juce::String&) {}).isEmpty())
            << bad.name << " " << bad.size;
    EXPECT_EQ (server.getRequests().size(), before);
}

TEST (UpdateDialogLayout, ChildrenSitWhereTheDesignSays)
{
    // Has to come before the dialog, since components need the framework's GUI set up first.
    shelltest::initialiseGui();
    UpdateDialog dialog ("2.0.8", "Notes");
    dialog.setBounds (0, 0, 500, 360);

    // Worked out for 500 by 360 with margins of 10: the labels end at 74 + 416 = 490, as the
    // editor does at 10 + 480. The editor ends at 84 + 180 = 264, so the buttons start at 274.
    // They keep 30 from either side with 40 between them, and the toggle is centred, at 130 + 240
    // / 2 = 250.
    EXPECT_EQ (dialog.titleLabel.getBounds(), juce::Rectangle<int> (74, 10, 416, 25));
    EXPECT_EQ (dialog.contentLabel.getBounds(), juce::Rectangle<int> (74, 40, 416, 34));
    EXPECT_EQ (dialog.releaseNotesEditor.getBounds(), juce::Rectangle<int> (10, 84, 480, 180));
    EXPECT_EQ (dialog.downloadButton.getBounds(), juce::Rectangle<int> (30, 274, 200, 40));
    EXPECT_EQ (dialog.cancelButton.getBounds(), juce::Rectangle<int> (270, 274, 200, 40));
    EXPECT_EQ (dialog.futureChecksToggle.getBounds(), juce::Rectangle<int> (130, 318, 240, 36));
}

TEST (UpdateRelease, QuittingDuringARequestToASilentServerEndsSoon)
{
    LoopbackAllowed allowed;
    zvtest::LoopbackHttpServer server;
    zvtest::LoopbackHttpServer::Reply silent;
    silent.neverAnswer = true;
    server.setReply ("/hung/latest.json", silent);

    const auto base = server.address ("/hung/");
    auto checker = std::make_unique<LatestVersionCheckerAndUpdater>();
    // Atomic because the check runs on the checker's thread while the test reads the result on its
    // own. It starts false, so it also shows whether the check ran to its end.
    std::atomic<bool> gotNothing { false };
    // Has to be set before startCheck, whose thread calls it. Passing that thread on is what lets
    // its exit signal reach the hanging request. The program's own timeout is used here, not the
    // 2000 ms of the other tests.
    checker->check = [&] (int, juce::Thread& thread)
    {
        gotNothing = ReleaseInfo::fetchLatest (juce::URL (base), &thread, UpdateSettings::requestTimeoutMs) == nullptr;
    };
    ASSERT_TRUE (checker->startCheck (0));

    // Quit only once the request has reached the server and hangs there.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return server.getRequests().contains ("/hung/latest.json"); }, 10000));

    // The program quits while the request hangs: the exit signal cancels it at once.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Destroying the checker has to end its thread first: the check refers to locals of this test,
    // and the result is read right after.
    checker.reset();
    const auto waited = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_LT (waited, 1000.0);
    EXPECT_TRUE (gotNothing);
}
