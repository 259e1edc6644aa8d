// The session page's name and notes box, empty (the grey hint) and filled.

#include "SessionNotesShots.h"

#include "pages/SessionTestHost.h"
#include "pages/stats/TextBoxComponent.h"

namespace
{
// Shows the name and notes box over a test host whose timed event carries the given texts. The box
// is built before the constructor body fills in the event, so both refresh calls are needed to
// bring the texts in.
class TextBoxShot : public juce::Component
{
public:
    TextBoxShot (const char* name, const char* notes)
    {
        host.data.timedEvent.id = 1;
        host.data.timedEvent.name = name;
        host.data.timedEvent.description = notes;
        box.refreshName();
        box.refreshNotes();
        addAndMakeVisible (box);
    }

    void resized() override  { box.setBounds (getLocalBounds().reduced (4)); }

private:
    pagetest::SessionTestHost host { ViewContext::program() };
    TextBoxComponent box { host };
};
} // namespace

void sessionnotes::addTextBoxShots (gallery::Family& family)
{
    const auto background = juce::Colour (0xff000000);
    family.add ("text-box-empty", 420, 128, [] { return std::make_unique<TextBoxShot> ("", ""); }, {}, background);
    family.add ("text-box-filled", 420, 128, []
    {
        // The bytes are UTF-8 for a dash and a capital U umlaut. The literal is split because the
        // b of "bung" would otherwise be read as another hex digit.
        return std::make_unique<TextBoxShot> ("Tonleitern \xe2\x80\x93 \xc3\x9c" "bung 007",
                                              "Slow first, then up to tempo.\nD major: the third finger sits flat.");
    }, {}, background);
}
