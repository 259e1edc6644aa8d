// The share picture: a second panel in share mode, filled at once and rendered off screen,
// written as a JPEG into the temporary folder and offered in the save dialog.

#include "pages/stats/StreaksOnboardView.h"

#include "app/ActionBridge.h"

#include <fcntl.h>
#include <unistd.h>

namespace
{
    constexpr float shareJpegQuality = 0.94f;
    constexpr size_t shareStreamBuffer = 16384;

    /** Makes the file only when nothing of that name exists yet, so two shares (or another
        program using the temporary folder) never write into one file. */
    bool createExclusively (const juce::File& file)
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0644);

        if (fd < 0)
            return false;

        ::close (fd);
        return true;
    }

    juce::File newTemporaryPictureFile()
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
        folder.createDirectory();
        auto& random = juce::Random::getSystemRandom();

        // A handful of draws: only a folder we cannot write to fails them all.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto file = folder.getChildFile ("temp_" + juce::String::toHexString (random.nextInt64()).toLowerCase() + ".jpg");

            if (! file.exists() && createExclusively (file))
                return file;
        }

        return {};
    }
} // namespace

juce::Image StreaksOnboardView::renderSharePicture (ViewContext pictureContext, Clock pictureClock)
{
    StreaksOnboardView picture (pictureContext, {}, std::move (pictureClock));
    picture.setShareMode (true);

    // The constructor's query runs on the pool and its refresh would come too late for the
    // picture: read and refresh here instead. The posted refresh finds the panel gone.
    picture.startQuery (false);
    picture.refreshFromData();
    picture.setAnimate (false);

    picture.setBounds (picture.getX(), picture.getY(), shareSize, shareSize);
    return picture.createComponentSnapshot (picture.getLocalBounds(), true, 1.0f);
}

juce::File StreaksOnboardView::writeSharePicture (const juce::Image& picture)
{
    if (! picture.isValid())
        return {};

    const auto file = newTemporaryPictureFile();

    if (file == juce::File())
        return {};

    auto* registered = juce::ImageFileFormat::findImageFormatForFileExtension (file);

    if (registered == nullptr)
    {
        file.deleteFile();
        return {};
    }

    // The registered format is shared by the whole program: the quality goes on a copy.
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (shareJpegQuality);
    auto& format = dynamic_cast<juce::JPEGImageFormat*> (registered) != nullptr ? jpeg : *registered;

    bool written = false;
    {
        juce::FileOutputStream out (file, shareStreamBuffer);

        if (out.openedOk())
        {
            written = format.writeImageToStream (picture, out);
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    if (! written)
    {
        file.deleteFile();
        return {};
    }

    return file;
}

void StreaksOnboardView::shareStreakPicture()
{
    const auto file = writeSharePicture (renderSharePicture (context, clock));

    if (file == juce::File())
        return;

    if (auto* bridge = context.controller())
        bridge->exportWithSaveDialog (file.getFullPathName(), "image/jpeg", true);
    else
        file.deleteFile();
}
