// The session note list: with statistics, without, with a previewed note; its header with
// each column selected; and the header's two sort menus open in their call-out boxes.

#include "SessionNotesShots.h"

#include "app/AppState.h"
#include "pages/stats/SessionListView.h"

namespace
{
    /** The list over a host of its own, which shows the snapshot again on a reload. */
    struct ListScene : juce::Component, SessionViewHost
    {
        /** The list with these notes (MIDI note, seconds, share in tune), in the configuration's
            order; menuColumn 0 or 2 opens that column's menu once the scene has its size. */
        ListScene (std::initializer_list<std::tuple<int, float, float>> notes, int menuColumn = -1)
            : openColumn (menuColumn)
        {
            for (const auto& [note, seconds, inTune] : notes)
            {
                TuneNoteEntry e;
                e.note = note;
                e.duration = seconds;
                e.in_tune_ratio = inTune;
                e.out_tune_ratio = 0.6f * (1.0f - inTune);
                e.far_out_tune_ratio = 1.0f - e.in_tune_ratio - e.out_tune_ratio;
                e.sharp_count = 1 + note % 3;
                e.flat_count = 3 - note % 3;
                data.noteStats.entries.push_back (e);
            }
            data.computeNoteFigures (0);
            list = std::make_unique<SessionListView> (*this);
            addAndMakeVisible (*list);
            reloadData (false);
        }

        SessionViewData& getDisplayedData() override   { return data; }
        juce::CriticalSection& getDataLock() override  { return lock; }
        ViewContext getViewContext() const override    { return ViewContext::program(); }
        void reloadData (bool) override                { list->setData (data); list->refresh(); }

        void resized() override
        {
            list->setBounds (getLocalBounds());

            if (openColumn >= 0 && list->getHeader().getOpenMenu() == nullptr)
            {
                auto& header = list->getHeader();
                header.showSortMenu (openColumn == 0 ? static_cast<juce::Button&> (header.getNoteButton())
                                                     : header.getDurationButton());
            }
        }

        void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xff1a1a1a)); }

        SessionViewData data;
        juce::CriticalSection lock;
        std::unique_ptr<SessionListView> list;
        const int openColumn;
    };

    /** Sets the stored column and directions, then makes the scene. They stay set: an open
        menu reads them when the scene gets its size; no other shot reads them. */
    template <typename Make>
    std::unique_ptr<juce::Component> withColumn (int column, bool descending, Make make)
    {
        auto& config = AppState::getInstance()->config;
        config.tunelisttype = column;
        config.tune_note_desc = config.tune_tuning_desc = config.tune_dur_desc = descending;
        config.tune_note_groupoct = false;
        config.tune_hideshort = true;
        return make();
    }

    std::unique_ptr<ListScene> someNotes (int menuColumn = -1)
    {
        return std::make_unique<ListScene> (std::initializer_list<std::tuple<int, float, float>> {
            { 57, 12.5f, 0.85f }, { 60, 0.6f, 0.3f }, { 62, 4.0f, 0.55f }, { 64, 7.5f, 0.7f },
            { 65, 2.5f, 0.1f }, { 67, 20.0f, 0.92f }, { 69, 1.5f, 0.45f } }, menuColumn);
    }
}

void sessionnotes::addNoteListShots (gallery::Family& family)
{
    family.add ("list-with-statistics", 640, 320, [] { return withColumn (0, false, [] { return someNotes(); }); });
    family.add ("list-without-statistics", 640, 200, []
    {
        return withColumn (0, false, [] { return std::make_unique<ListScene> (std::initializer_list<std::tuple<int, float, float>> {}); });
    });
    family.add ("list-previewed-note", 640, 320, []
    {
        return withColumn (2, true, []
        {
            auto scene = someNotes();
            scene->list->startNotePreview (64);
            return scene;
        });
    });

    struct Column { const char* name; int column; bool descending; };
    for (const auto& c : { Column { "header-note", 0, false }, Column { "header-tuning", 1, true },
                           Column { "header-performance-time", 2, true } })
        family.add (c.name, 640, 40, [c] { return withColumn (c.column, c.descending, [] { return someNotes(); }); });

    family.add ("header-note-menu", 640, 320, [] { return withColumn (0, false, [] { return someNotes (0); }); });
    family.add ("header-performance-time-menu", 640, 320, [] { return withColumn (2, true, [] { return someNotes (2); }); });
}
