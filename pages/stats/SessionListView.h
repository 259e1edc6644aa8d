#pragma once

#include "pages/stats/SessionListComponent.h"
#include "pages/stats/SessionListLabels.h"
#include "pages/stats/SessionViewHost.h"

/** The list form of a session's notes: the sortable header over one row per note played in
    the host's displayed snapshot, each with its name, tuning circle and performance time.

    The host calls setData (which sorts the snapshot's notes in place, by the column and
    direction the header wrote into it) and then refresh (which fills the rows). Pressing a
    note's name previews the note through the controller: a tap sounds it while held, a press
    of more than 750 ms leaves it sounding, and highlighted, until the next press or until the
    list goes. Message thread only.
*/
class SessionListView : public juce::Component
{
public:
    explicit SessionListView (SessionViewHost& host);
    ~SessionListView() override;

    /** Sorts data's per-note entries in place, by its sort column and direction (ties in
        tuning in no particular order), holding the host's data lock. */
    void setData (SessionViewData& data);

    /** Fills the rows from the host's displayed snapshot, reusing the rows made before. */
    void refresh();

    /** Header height + the rows' height (always room for four rows). */
    int getHeightNeeded() const;

    /** The press and release of a row's note button. */
    void startNotePreview (int note);
    void endNotePreview();

    /** Highlights the row of the previewed note (no row when none). */
    void updatePlayingHighlight();

    /** Above this a press counts as long: its release leaves the tone sounding. */
    static constexpr juce::uint32 longPressMs = 750;

    SessionViewHost& getHost() const noexcept        { return host; }
    SessionListLabels& getHeader() noexcept          { return header; }
    SessionListComponent& getRows() noexcept         { return rows; }
    int getPreviewNote() const noexcept              { return previewNote; }
    int getPreviewSlot() const noexcept              { return previewSlot; }

    void resized() override;

private:
    // The host first: the header reads the settings through it while it is made.
    SessionViewHost& host;
    SessionListLabels header;
    SessionListComponent rows;
    juce::CriticalSection fillLock;
    int headerHeight = 40;
    int previewSlot = -1;
    int previewNote = -1;
    juce::uint32 previewStart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionListView)
};
