/*
 * Shows string tunings as a two-level tree and turns a selected row into a stored choice. A row
 * reports its group and tuning indexes to the chooser, which writes them to the shared
 * configuration, broadcasts the change and closes the panel. The selectingFromCode flag keeps
 * selections made by selectTuning apart from the user's.
 */
#include "pages/common/StringTuningChooser.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "widgets/PanelClosing.h"

StringTuningTreeItem::StringTuningTreeItem (StringTuningChooser& c, const juce::String& n, int group, int tuning)
    : groupIndex (group), tuningIndex (tuning), name (n), chooser (c)
{
}

void StringTuningTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    const bool tuningRow = tuningIndex >= 0;
    g.setColour (tuningRow ? juce::Colours::white : juce::Colour (0xffadd8e6));
    g.setFont (tuningRow ? 15.0f : 16.0f);
    g.drawText (name, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void StringTuningTreeItem::itemClicked (const juce::MouseEvent&)
{
    // A group row can't be selected, so its click opens or closes it instead.
    if (tuningIndex < 0)
        setOpen (! isOpen());
}

void StringTuningTreeItem::itemSelectionChanged (bool isNowSelected)
{
    // Only the row that gains the selection is a choice; the one losing it is not.
    if (tuningIndex >= 0 && isNowSelected && ! chooser.selectingFromCode)
        chooser.tuningChosen (groupIndex, tuningIndex);
}

//==============================================================================
StringTuningChooser::StringTuningChooser (ViewContext c) : context (c)
{
    setName ("stringTuningChooser");
    addAndMakeVisible (tree);
    addAndMakeVisible (title);
    buildTree();

    tree.setRootItemVisible (false);
    tree.setDefaultOpenness (false);
    tree.setMultiSelectEnabled (false);
    tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::black);
    tree.setColour (juce::TreeView::selectedItemBackgroundColourId, juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.6f, 0.7f));
    tree.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);

    title.setName ("String Tunings");
    title.setText ("String Tunings", juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, juce::Colour (0xfff7f7f7));
    title.setFont (17.0f);
    title.setJustificationType (juce::Justification::centredLeft);
}

StringTuningChooser::~StringTuningChooser()
{
    // The view doesn't own its root item, and root, declared after tree, is destroyed first.
    // Detaching here keeps the view from pointing at a deleted item.
    tree.setRootItem (nullptr);
}

void StringTuningChooser::buildTree()
{
    auto* store = context.shared().temperamentStore;

    // Builds at most once. Without a store root stays null, which lets selectTuning try again
    // later.
    if (store == nullptr || root != nullptr)
        return;

    // The index pair tells the rows apart: (-1, -1) is the root, (g, -1) a group and (g, t) a
    // tuning.
    root = std::make_unique<StringTuningTreeItem> (*this, "String Tunings", -1, -1);
    const auto& groupNames = store->getTuningGroupNames();

    for (int g = 0; g < store->getNumTuningGroups(); ++g)
    {
        // Each group gets a row even if it has no tunings, so a child's position under the root
        // equals its group index, as selectTuning expects. addSubItem passes ownership to the
        // parent.
        auto* group = new StringTuningTreeItem (*this, groupNames[g], g, -1);
        root->addSubItem (group);

        for (int t = 0; t < store->getNumStringTunings (g); ++t)
            if (auto* tuning = store->getStringTuning (g, t))
                group->addSubItem (new StringTuningTreeItem (*this, tuning->name, g, t));
    }

    tree.setRootItem (root.get());
}

void StringTuningChooser::selectTuning (int groupIndex, int tuningIndex)
{
    if (root == nullptr)
    {
        buildTree();
        tree.setRootItemVisible (false);
    }

    if (root == nullptr || groupIndex < 0 || groupIndex >= root->getNumSubItems())
        return;

    auto* group = root->getSubItem (groupIndex);
    // Opened before scrolling, since a row inside a closed group isn't shown.
    group->setOpen (true);
    // Holds the flag until the function returns, so a selection callback in the meantime isn't
    // taken for a choice.
    const juce::ScopedValueSetter<bool> fromCode (selectingFromCode, true);

    if (tuningIndex >= 0 && tuningIndex < group->getNumSubItems())
    {
        auto* tuning = group->getSubItem (tuningIndex);
        tuning->setSelected (true, true, juce::dontSendNotification);
        tree.scrollToKeepItemVisible (tuning);
    }
    else
    {
        tree.scrollToKeepItemVisible (group);
    }
}

void StringTuningChooser::tuningChosen (int groupIndex, int tuningIndex)
{
    auto* state = &context.shared();
    // Both indexes are stored before the broadcast, so listeners read the new pair. Closing comes
    // last, and nothing here touches the chooser after it.
    state->config.selected_tuning_group = groupIndex;
    state->config.selected_tuning_group_item = tuningIndex;
    state->pitchSettingsBroadcaster.sendChangeMessage();
    closeEnclosingPanel (*this);
}

void StringTuningChooser::resized()
{
    auto area = getLocalBounds().reduced (4);
    title.setBounds (area.removeFromTop (juce::jmin (24, area.getHeight())));
    area.removeFromTop (4);
    tree.setBounds (area);
}
