#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class StringTuningChooser;

/** A row of the string-tuning tree: the root, a tuning group or one tuning. */
class StringTuningTreeItem final : public juce::TreeViewItem
{
public:
    StringTuningTreeItem (StringTuningChooser& chooser, const juce::String& name, int groupIndex, int tuningIndex);

    bool mightContainSubItems() override  { return tuningIndex == -1; }
    int getItemHeight() const override    { return 38; }
    bool canBeSelected() const override   { return tuningIndex >= 0; }
    void paintItem (juce::Graphics&, int width, int height) override;
    void itemClicked (const juce::MouseEvent&) override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::String getUniqueName() const override  { return name + "/" + juce::String (groupIndex) + "/" + juce::String (tuningIndex); }

    const int groupIndex, tuningIndex;
    const juce::String name;

private:
    StringTuningChooser& chooser;
};

/** The "String Tunings" list: the tunings of the string-tuning library as a tree of groups.
    Choosing a tuning stores "selected_tuning_group" and "selected_tuning_group_item",
    announces it on AppState's pitch-settings broadcaster and closes the enclosing call-out.
    The tree is built from the library as it is when first needed.
*/
class StringTuningChooser final : public juce::Component
{
public:
    /** The tunings of the context's library; a choice goes into the context's configuration. */
    explicit StringTuningChooser (ViewContext context);
    ~StringTuningChooser() override;

    /** Opens the list at a tuning: opens the group and selects the tuning (without storing
        it), or only reveals the group when tuningIndex is not one of its tunings. */
    void selectTuning (int groupIndex, int tuningIndex);

    /** Stores and announces a tuning, then closes the chooser. */
    void tuningChosen (int groupIndex, int tuningIndex);

    juce::TreeView& getTree() noexcept  { return tree; }
    StringTuningTreeItem* getRoot() const noexcept  { return root.get(); }

    void resized() override;

private:
    const ViewContext context;
    void buildTree();

    juce::TreeView tree;
    juce::Label title;
    std::unique_ptr<StringTuningTreeItem> root;
    bool selectingFromCode = false;

    friend class StringTuningTreeItem;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringTuningChooser)
};
