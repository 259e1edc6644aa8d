#pragma once

// A host for the session page's parts, standing where the session content view stands in the
// program: it holds the displayed snapshot and its lock, reads the store on a forced reload
// (on the calling thread) and then lets the test show the snapshot again through onShow.

#include "app/stats/StatsManager.h"
#include "pages/stats/SessionViewHost.h"

#include <functional>

namespace pagetest
{

class SessionTestHost : public SessionViewHost
{
public:
    explicit SessionTestHost (ViewContext viewContext) : context (viewContext) {}

    SessionViewData& getDisplayedData() override        { return data; }
    juce::CriticalSection& getDataLock() override       { return lock; }
    ViewContext getViewContext() const override         { return context; }

    void reloadData (bool force) override
    {
        ++reloads;

        if (force)
        {
            ++forcedReloads;

            if (store != nullptr)
                load();
        }

        if (onShow)
            onShow (data);
    }

    /** Reads the range from the store into the displayed snapshot, keeping its view settings,
        as a load of the content view does. */
    bool load()
    {
        const juce::ScopedLock sl (lock);
        data.clear();
        return store != nullptr
            && data.readFromStore (*store, start, end, context.config().getNotationShift (false));
    }

    ViewContext context;
    SessionViewData data;
    juce::CriticalSection lock;
    StatsManager* store = nullptr;
    double start = 0.0, end = 0.0;
    int reloads = 0, forcedReloads = 0;
    std::function<void (SessionViewData&)> onShow;   ///< the list's setData and refresh, the grid's refresh
};

} // namespace pagetest
