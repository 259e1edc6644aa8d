// The streaks share picture: rendered at once from a real store whatever the panel on screen,
// written as a JPEG of its own in the temporary folder and offered in the real save dialog,
// where a cancel, a save and the end of the file exchange decide what stays.

#include "PageStateFixture.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"
#include "stats/StatsTestSupport.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace bg = boost::gregorian;

/** Points the temporary folder (TMPDIR) at a folder of the test's own while it lives. */
struct ScopedTemporaryFolder
{
    explicit ScopedTemporaryFolder (const juce::File& folder)
    {
        if (const char* old = std::getenv ("TMPDIR"))
            previous = old, hadPrevious = true;

        folder.createDirectory();
        setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryFolder()
    {
        if (hadPrevious)
            setenv ("TMPDIR", previous.c_str(), 1);
        else
            unsetenv ("TMPDIR");
    }

    std::string previous;
    bool hadPrevious = false;
};

class StreaksSharePicture : public pagetest::PageStateFixture<StreaksOnboardView>
{
protected:
    const bg::date today { 2026, 3, 10 };
    ScopedTimeZone zone { "Europe/Berlin" };
    juce::File folder;
    std::unique_ptr<ScopedTemporaryFolder> temporary;
    std::vector<std::unique_ptr<StatsManager>> stores;   // each kept for the pool's jobs still reading it

    /** Local time of a day before today (0 today), hours after midnight. */
    double at (int daysBefore, double hours) const
    {
        return StatsCalendar::midnightOf (today - bg::days (daysBefore)) + hours * 3600.0;
    }

    StreaksOnboardView::Clock clock() const
    {
        const double now = at (0, 15.0);
        return [now] { return now; };
    }

    void SetUp() override
    {
        PageStateFixture::SetUp();
        folder = zvtest::testScratch().getChildFile ("streaks-share");
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        temporary = std::make_unique<ScopedTemporaryFolder> (temporaryFolder());
    }

    void TearDown() override
    {
        PageStateFixture::TearDown();
        AppState::getInstance()->statsManager = nullptr;
        stores.clear();
        temporary.reset();
    }

    juce::File temporaryFolder() const  { return folder.getChildFile ("tmp"); }

    juce::Array<juce::File> temporaryFiles() const
    {
        return temporaryFolder().findChildFiles (juce::File::findFiles, false);
    }

    /** Opens a store of its own (name) for the program's record; with a streak it holds half
        an hour of practice on each of the last three days, today included. */
    void openStore (const juce::String& name, bool withStreak)
    {
        auto& store = stores.emplace_back (std::make_unique<StatsManager> (StatsManager::Threading::direct));
        store->setDatabaseFile (folder.getChildFile (name + ".db").getFullPathName().toStdString());
        ASSERT_TRUE (store->isDatabaseOpen());

        if (withStreak)
            for (int daysBefore : { 2, 1, 0 })
            {
                SessionRecord session;
                session.timestamp = at (daysBefore, 10.0);
                session.duration = 1800.0;
                session.tuner_page_duration = 1800.0;
                store->addSession (session);
            }

        store->recalculateStreaks();

        AppState::getInstance()->statsManager = store.get();
    }

    static juce::FileChooserDialogBox* openSaveDialog()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                if (dialog->isCurrentlyModal (false))
                    return dialog;

        return nullptr;
    }

    static juce::FileChooserDialogBox* waitForSaveDialog()
    {
        juce::FileChooserDialogBox* dialog = nullptr;
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return (dialog = openSaveDialog()) != nullptr; }, 20000))
            << "no save dialog opened";
        return dialog;
    }

    static juce::FileBrowserComponent* browserOf (juce::Component& dialog)
    {
        if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&dialog))
            return browser;

        for (auto* child : dialog.getChildren())
            if (auto* browser = browserOf (*child))
                return browser;

        return nullptr;
    }

    /** The file the dialog proposes (its name is the offered file's). */
    static juce::File proposedFile (juce::FileChooserDialogBox& dialog)
    {
        auto* browser = browserOf (dialog);
        return browser != nullptr ? browser->getSelectedFile (0) : juce::File();
    }

    /** Saves onto target (a full path) or cancels (an empty file), as the user's button does. */
    static void closeSaveDialog (juce::FileChooserDialogBox& dialog, const juce::File& target = {})
    {
        if (target != juce::File())
        {
            auto* browser = browserOf (dialog);
            ASSERT_NE (browser, nullptr);
            browser->setFileName (target.getFullPathName());
        }

        dialog.exitModalState (target != juce::File() ? 1 : 0);
        EXPECT_TRUE (zvtest::pumpUntil ([] { return openSaveDialog() == nullptr; }, 20000));
    }

    static void expectSharePicture (const juce::File& file)
    {
        const auto digits = file.getFileNameWithoutExtension().fromFirstOccurrenceOf ("temp_", false, false);
        EXPECT_TRUE (file.getFileName().matchesWildcard ("temp_*.jpg", false)) << file.getFullPathName();
        EXPECT_TRUE (digits.isNotEmpty() && digits.containsOnly ("0123456789abcdef")) << file.getFileName();
        expectSquareJpeg (file);
    }

    static void expectSquareJpeg (const juce::File& file)
    {
        juce::FileInputStream in (file);
        ASSERT_TRUE (in.openedOk()) << file.getFullPathName();
        juce::JPEGImageFormat jpeg;
        EXPECT_TRUE (jpeg.canUnderstand (in)) << file.getFileName() << " is no JPEG";
        in.setPosition (0);
        const auto image = jpeg.decodeImage (in);
        EXPECT_EQ (image.getWidth(), StreaksOnboardView::shareSize);
        EXPECT_EQ (image.getHeight(), StreaksOnboardView::shareSize);
    }

    /** How many pixels of area differ between the two pictures. */
    static int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                    ++count;

        return count;
    }
};

//==============================================================================
TEST_F (StreaksSharePicture, CarriesTheStoresFiguresWithoutWaitingForTheMessageLoop)
{
    // With the controller's pool, as in the program: a panel's own first query runs there.
    makeController();
    openStore ("empty", false);
    const auto empty = StreaksOnboardView::renderSharePicture (ViewContext::program(), clock());
    const auto emptyAgain = StreaksOnboardView::renderSharePicture (ViewContext::program(), clock());

    openStore ("streak", true);
    const auto streak = StreaksOnboardView::renderSharePicture (ViewContext::program(), clock());

    for (auto* picture : { &empty, &streak })
    {
        ASSERT_TRUE (picture->isValid());
        EXPECT_EQ (picture->getBounds(), juce::Rectangle<int> (StreaksOnboardView::shareSize, StreaksOnboardView::shareSize));
    }

    // Where the share layout puts the streak counts and today's time, the figures show: the
    // same clock over an empty store draws those places otherwise, the same store alike.
    StreaksOnboardView layout (ViewContext::program(), {}, clock());
    layout.setShareMode (true);
    layout.setBounds (0, 0, StreaksOnboardView::shareSize, StreaksOnboardView::shareSize);

    using Item = StreaksOnboardView::Item;
    for (auto item : { Item::currentValue, Item::bestValue, Item::todayTime })
    {
        const auto area = layout.getLocalArea (&layout.getItem (item), layout.getItem (item).getLocalBounds())
                              .getIntersection (streak.getBounds());
        ASSERT_FALSE (area.isEmpty()) << "item " << (int) item << " has no room in the picture";
        EXPECT_GT (differingPixels (empty, streak, area), 0) << "item " << (int) item << " shows no figure";
        EXPECT_EQ (differingPixels (empty, emptyAgain, area), 0) << "item " << (int) item;
    }

    // Made and gone within the call: nothing of it is left to the loop.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
}

TEST_F (StreaksSharePicture, WritesANewJpegEachTimeAndLeavesNothingWhenItCannot)
{
    openStore ("streak", true);
    const auto picture = StreaksOnboardView::renderSharePicture (ViewContext::program(), clock());

    const auto first = StreaksOnboardView::writeSharePicture (picture);
    const auto second = StreaksOnboardView::writeSharePicture (picture);
    ASSERT_TRUE (first.existsAsFile());
    ASSERT_TRUE (second.existsAsFile());
    EXPECT_NE (first, second);
    EXPECT_EQ (first.getParentDirectory(), temporaryFolder());
    expectSharePicture (first);
    expectSharePicture (second);
    EXPECT_EQ (temporaryFiles().size(), 2);

    // No picture, or a temporary folder that cannot take one: no file, nothing left behind.
    EXPECT_EQ (StreaksOnboardView::writeSharePicture ({}), juce::File());
    EXPECT_EQ (temporaryFiles().size(), 2);

    // (a folder below a plain file can never be made, whoever runs the test)
    const auto plainFile = folder.getChildFile ("not-a-folder");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));
    {
        const ScopedTemporaryFolder unwritable (plainFile.getChildFile ("tmp"));
        EXPECT_EQ (StreaksOnboardView::writeSharePicture (picture), juce::File());
    }
    EXPECT_TRUE (plainFile.existsAsFile());

    // Without a controller a share offers nothing, so it keeps no file either.
    StreaksOnboardView panel (ViewContext::program(), {}, clock());
    panel.setSize (400, 800);
    panel.shareStreakPicture();
    EXPECT_EQ (temporaryFiles().size(), 2);
}

TEST_F (StreaksSharePicture, SharesASquarePictureFromAnyPanelAndCancelledItGoes)
{
    openStore ("streak", true);
    makeController();

    struct Case { const char* name; int width, height; };
    for (auto c : { Case { "portrait", 400, 800 }, Case { "landscape", 1000, 600 } })
    {
        SCOPED_TRACE (c.name);
        auto& panel = holdPage (std::make_unique<StreaksOnboardView> (ViewContext::program(), std::function<void()>(), clock()),
                                c.width, c.height);
        ASSERT_TRUE (zvtest::pumpPostedMessages());
        const auto boundsBefore = panel.getBounds();
        const auto currentBefore = panel.getLabel (StreaksOnboardView::Item::currentValue).getText();

        panel.shareStreakPicture();

        EXPECT_EQ (panel.getBounds(), boundsBefore);
        EXPECT_FALSE (panel.isShareMode());
        EXPECT_EQ (panel.getLabel (StreaksOnboardView::Item::currentValue).getText(), currentBefore);

        auto* dialog = waitForSaveDialog();
        ASSERT_NE (dialog, nullptr);
        const auto files = temporaryFiles();
        ASSERT_EQ (files.size(), 1);
        EXPECT_EQ (proposedFile (*dialog).getFileName(), files[0].getFileName());
        expectSharePicture (files[0]);

        closeSaveDialog (*dialog);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return temporaryFiles().isEmpty(); }, 20000))
            << "the cancelled picture stayed";
    }
}

TEST_F (StreaksSharePicture, ASavedPictureMovesAndWhatIsStillOfferedGoesWithTheFileExchange)
{
    openStore ("streak", true);
    auto& bridge = makeController();
    auto& panel = holdPage (std::make_unique<StreaksOnboardView> (ViewContext::program(), std::function<void()>(), clock()),
                            400, 800);

    // Saved: the picture is where the user chose, the temporary file gone.
    panel.shareStreakPicture();
    auto* dialog = waitForSaveDialog();
    ASSERT_NE (dialog, nullptr);
    const auto saved = folder.getChildFile ("saved/streaks.jpg");
    ASSERT_TRUE (saved.getParentDirectory().createDirectory());
    closeSaveDialog (*dialog, saved);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return saved.existsAsFile(); }, 20000));
    expectSquareJpeg (saved);
    EXPECT_TRUE (temporaryFiles().isEmpty());

    // Two shares in a row give two files; the first one's dialog was replaced by the second's,
    // so the first is still there for the end of the file exchange.
    panel.shareStreakPicture();
    ASSERT_NE (waitForSaveDialog(), nullptr);
    const auto firstShare = temporaryFiles();
    ASSERT_EQ (firstShare.size(), 1);
    panel.shareStreakPicture();
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return temporaryFiles().size() == 2; }, 20000));
    EXPECT_NE (temporaryFiles()[0].getFileName(), temporaryFiles()[1].getFileName());

    // An ordinary export is never the file exchange's to delete, cancelled or at the end.
    const auto recording = folder.getChildFile ("take.wav");
    ASSERT_TRUE (recording.replaceWithText ("audio"));

    closeSaveDialog (*waitForSaveDialog());
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return temporaryFiles().size() == 1; }, 20000));
    EXPECT_EQ (temporaryFiles()[0], firstShare[0]) << "the cancelled one is the second";

    bridge.exportWithSaveDialog (recording.getFullPathName(), "audio/wav");
    closeSaveDialog (*waitForSaveDialog());
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_TRUE (recording.existsAsFile());

    bridge.exportWithSaveDialog (recording.getFullPathName(), "audio/wav");
    ASSERT_NE (waitForSaveDialog(), nullptr);

    pageWindow.reset();
    shownPage.reset();
    AppState::getInstance()->actionBridge = nullptr;
    this->bridge.reset();

    EXPECT_TRUE (temporaryFiles().isEmpty()) << "a picture still offered outlived the file exchange";
    EXPECT_TRUE (recording.existsAsFile());
    EXPECT_TRUE (saved.existsAsFile());
}

} // namespace
