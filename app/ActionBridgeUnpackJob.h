#pragma once

#include "app/ActionBridge.h"

/** The start-up job that unpacks the resource packs on the controller's pool thread: the
    installed packs of the resources folder into the user content folder, then the zips dropped
    into the user content folder; then the shipped default patch and favourite scales are copied
    into the data folder where it has none. It ends by asking the controller to rescan the
    libraries (and so to create the engine). The folders are taken when the job is made.
*/
class ActionBridge::UnpackResourceJob : public juce::ThreadPoolJob
{
public:
    explicit UnpackResourceJob (ActionBridge& owner);

    JobStatus runJob() override;

    /** Copies "default.wrakpatch" and "favoriteScales.sxml" from resources into data where
        data lacks them; a file the user has is never replaced. */
    static void copyShippedDefaults (const juce::File& resources, const juce::File& data);

private:
    ActionBridge& bridge;
    juce::File resourcesFolder, userContentFolder, dataFolder;
};
