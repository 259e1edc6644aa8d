/*
 * Shows a scrolling list of saved layouts, either window layouts or custom view layouts, and lets
 * the user apply, rename, reorder, add, replace and delete them. The presets live in the shared
 * configuration; names and rows are copies made from it, and selection holds row indices. An edit
 * changes the configuration and names, then sends a change message through the main component,
 * where this panel is itself registered as a listener. Only refreshPresets rebuilds the rows, so
 * until it runs the three can differ in length, and indices are checked before use.
 */
#include "shell/PresetTabComponent.h"

#include "app/AppState.h"
#include "shell/CustomLayoutView.h"
#include "shell/MainComponent.h"

#include <algorithm>

namespace
{
ZVConfig& config() { return AppState::getInstance()->config; }
MainComponent* mainComponent() { return AppState::getInstance()->mainComponent; }

// Height set aside for one row. The row itself is 42 high, with one pixel free above and below.
constexpr int rowPitch = 44;
} // namespace

PresetTabComponent::PresetTabComponent (CustomLayoutView* layoutView, bool showWindowLayouts, bool withTitle,
                                        bool withClose, std::function<void()> onFinished)
    : finishedCallback (std::move (onFinished)),
      deleteButton (juce::translate ("Delete Selected")),
      saveButton (juce::translate ("Save New Layout")),
      view (layoutView), windowLayouts (showWindowLayouts), hasTitle (withTitle), hasClose (withClose)
{
    setWantsKeyboardFocus (true);

    // The holder is a member of this panel, so the viewport must not delete it.
    viewport.setViewedComponent (&rowHolder, false);
    addAndMakeVisible (viewport);
    // Clicks on the holder's empty part arrive in mouseDown here and clear the selection.
    rowHolder.addMouseListener (this, false);

    deleteButton.setEnabled (false);
    addAndMakeVisible (deleteButton);
    addAndMakeVisible (saveButton);

    if (windowLayouts)
    {
        replaceButton = std::make_unique<juce::TextButton> (juce::translate ("Replace Layout"));
        replaceButton->setEnabled (false);
        addAndMakeVisible (*replaceButton);
    }

    if (hasClose)
    {
        closeButton = std::make_unique<juce::TextButton> (juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));
        addAndMakeVisible (*closeButton);
    }

    if (hasTitle)
    {
        titleLabel = std::make_unique<juce::Label> ("presets-label", juce::translate ("View Presets"));
        titleLabel->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*titleLabel);
    }

    for (auto* b : { &deleteButton, &saveButton, replaceButton.get(), closeButton.get() })
        if (b != nullptr)
            b->addListener (this);

    // Must follow the creation of the buttons: it ends in resized(), which dereferences
    // replaceButton whenever windowLayouts is set.
    refreshPresets();

    if (auto* main = mainComponent())
    {
        // Kept so that the destructor unregisters from this same component, whatever AppState
        // points to by then.
        broadcastOwner = main;
        main->getRefreshPresetsBroadcaster().addChangeListener (this);
    }
}

PresetTabComponent::~PresetTabComponent()
{
    if (auto* main = broadcastOwner.getComponent())
        main->getRefreshPresetsBroadcaster().removeChangeListener (this);

    rowHolder.removeAllChildren();
    rows.clear();
}

// Counts the stored presets, not the rows, which can lag behind until the next refreshPresets.
int PresetTabComponent::listSize() const
{
    return windowLayouts ? (int) config().windowLayoutPresets.size() : (int) config().customViewLayoutPresets.size();
}

//==============================================================================
void PresetTabComponent::refreshPresets()
{
    names.clear();

    // Window layout names are UTF-8 in a std::string and need converting; custom view names are
    // juce::String already.
    if (windowLayouts)
        for (const auto& p : config().windowLayoutPresets)
            names.add (juce::String::fromUTF8 (p.name.c_str()));
    else
        for (const auto& p : config().customViewLayoutPresets)
            names.add (p.name);

    rowHolder.removeAllChildren();
    rows.clear();

    for (int i = 0; i < names.size(); ++i)
    {
        auto* row = rows.add (new LayoutPresetComponent (names[i], i,
                                                         [this] (int index) { switchToPreset (index); },
                                                         [this] (int index) { renamePreset (index); }));
        // The ID carries the index that mouseDown reads back to tell which row was hit.
        row->setComponentID (juce::String (i));
        // Nested children are included, so a click on a row's label or a drag on its handle
        // reaches this panel too.
        row->addMouseListener (this, true);
        rowHolder.addAndMakeVisible (row);
    }

    // The indices kept so far may now name other presets: nothing stays selected.
    clearSelection();
    // The panel's own size has not changed, so JUCE would not call this by itself and the new rows
    // would have no bounds.
    resized();
}

void PresetTabComponent::announceChange()
{
    auto* main = mainComponent();

    if (main == nullptr)
        return;

    // Delivered later on the message thread, so the calling edit is finished before a listener
    // runs.
    main->getRefreshPresetsBroadcaster().sendChangeMessage();

    if (windowLayouts)
        if (auto* bar = main->getMenuBar())
            if (auto* model = bar->getModel())
                model->menuItemsChanged();
}

void PresetTabComponent::saveNewPreset()
{
    const auto name = juce::translate ("New Preset");
    auto& cfg = config();

    if (windowLayouts)
    {
        // The configuration hands back the name in used; that one, not the name asked for, goes
        // into the list.
        std::string used;
        cfg.makeUniqueLayoutName (used, name.toStdString(), true);
        names.add (juce::String::fromUTF8 (used.c_str()));
    }
    else
    {
        CustomWindowLayoutState layout;

        // The main component's custom view is preferred, then the view given to the constructor;
        // with neither, a default layout is stored.
        if (auto* main = mainComponent(); main != nullptr && main->getCustomLayoutView() != nullptr)
            layout = main->getCustomLayoutView()->getLayoutState();
        else if (view != nullptr)
            layout = view->getLayoutState();

        names.add (cfg.storeLayoutPreset (name, layout, true));
    }

    announceChange();
}

void PresetTabComponent::replaceSelectedPreset()
{
    const int index = selection.isEmpty() ? 0 : selection.getFirst();
    auto& cfg = config();

    // The question is answered some time after it was asked, so the index is checked against the
    // list as it is now.
    if (! juce::isPositiveAndBelow (index, listSize()))
        return;

    // By position, not by name: two presets may share a name, and the selected one is meant.
    if (windowLayouts)
    {
        // Lets the source write into mainWindowLayout before it is copied; without a source the
        // layout is copied as it stands.
        if (cfg.windowLayoutSource != nullptr)
            cfg.windowLayoutSource->captureWindowLayout (cfg.mainWindowLayout);

        cfg.windowLayoutPresets[(size_t) index].state = cfg.mainWindowLayout;
    }
    else
    {
        CustomWindowLayoutState layout;

        if (auto* main = mainComponent(); main != nullptr && main->getCustomLayoutView() != nullptr)
            layout = main->getCustomLayoutView()->getLayoutState();

        cfg.customViewLayoutPresets[(size_t) index].setLayout (layout);
    }
}

void PresetTabComponent::deleteSelectedPresets()
{
    auto sorted = selection;
    sorted.sort();
    auto& cfg = config();

    // Runs from the highest index down, because each removal shifts the later entries. With 1 and
    // 3 selected, 3 goes first and 1 still names the same preset; the other way round, the old 3
    // would have become 2.
    for (int i = sorted.size(); --i >= 0;)
    {
        const int index = sorted[i];

        if (juce::isPositiveAndBelow (index, listSize()))
        {
            if (windowLayouts)
                cfg.windowLayoutPresets.erase (cfg.windowLayoutPresets.begin() + index);
            else
                cfg.customViewLayoutPresets.erase (cfg.customViewLayoutPresets.begin() + index);
        }

        if (juce::isPositiveAndBelow (index, names.size()))
            names.remove (index);
    }

    // The indices belonged to the list before the removal and must not be used on the shorter one.
    clearSelection();
    announceChange();
}

void PresetTabComponent::renamePreset (int index)
{
    auto* row = rows[index];
    auto& cfg = config();

    if (row == nullptr || ! juce::isPositiveAndBelow (index, listSize()) || ! juce::isPositiveAndBelow (index, names.size()))
        return;

    // The row already holds the edited text when it calls back; the stored preset follows it here.
    auto newName = row->getPresetName();

    if (windowLayouts)
    {
        // No preset may take the name under which the current layout is stored.
        const auto allowed = cfg.allowedWindowLayoutPresetName (newName.toStdString());
        cfg.windowLayoutPresets[(size_t) index].name = allowed;
        // The stored name may differ from the typed one, so the list takes what was stored.
        newName = juce::String::fromUTF8 (allowed.c_str());
    }
    else
    {
        cfg.customViewLayoutPresets[(size_t) index].name = newName;
    }

    names.set (index, newName);
    announceChange();
}

void PresetTabComponent::switchToPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, listSize()))
        return;

    if (windowLayouts)
    {
        if (auto* main = mainComponent())
            main->applyWindowLayoutPreset (index);
    }
    else if (view != nullptr)
    {
        // A copy, so that setLayoutState does not work on a reference into the preset list.
        const auto layout = config().customViewLayoutPresets[(size_t) index].layout;
        view->setLayoutState (layout);
    }

    // Runs last: the owner may close or delete this panel in it, so no member is touched
    // afterwards.
    if (finishedCallback)
        finishedCallback();
}

void PresetTabComponent::movePreset (int from, int to)
{
    if (! juce::isPositiveAndBelow (from, listSize()) || ! juce::isPositiveAndBelow (to, listSize()))
        return;

    config().moveLayoutPreset (windowLayouts, from, to);

    // The names follow the same move: A, B, C with from 0 and to 2 becomes B, C, A.
    if (juce::isPositiveAndBelow (from, names.size()) && juce::isPositiveAndBelow (to, names.size()))
        names.move (from, to);

    announceChange();
}

// Finds the row whose vertical centre is closest to a point in this panel. A point above or below
// the list gives the first or last row; -1 means there are no rows.
int PresetTabComponent::getRowIndexNearest (juce::Point<int> pointInThis) const
{
    // Converting to the holder's coordinates also accounts for how far the list is scrolled.
    const auto p = rowHolder.getLocalPoint (this, pointInThis);
    int best = -1;
    int bestDistance = 0;

    for (int i = 0; i < rows.size(); ++i)
    {
        const auto* row = rows.getUnchecked (i);
        const int distance = std::abs (row->getY() + row->getHeight() / 2 - p.y);

        // On a tie the upper row wins. Centres lie at 22 and 66 for the first two rows, so y = 44
        // is 22 from both and gives row 0.
        if (best < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }

    return best;
}

//==============================================================================
void PresetTabComponent::selectRow (int index, bool extendRange, bool toggle)
{
    auto* row = rows[index];

    // The range runs from the entry added last to the clicked row, both included, and earlier
    // selections stay. With 1 selected, extending to 4 adds 2, 3 and 4. With nothing selected
    // there is no start, so the click is handled by the branches below.
    if (extendRange && ! selection.isEmpty())
    {
        const int last = selection.getLast();

        for (int i = juce::jmin (index, last); i <= juce::jmax (index, last); ++i)
        {
            if (auto* r = rows[i])
                r->setSelected (true);

            selection.addIfNotAlreadyThere (i);
        }
    }
    else if (toggle)
    {
        if (row != nullptr && row->isSelected())
        {
            row->setSelected (false);
            selection.removeAllInstancesOf (index);
        }
        else
        {
            if (row != nullptr)
                row->setSelected (true);

            selection.addIfNotAlreadyThere (index);
        }
    }
    else
    {
        for (auto* r : rows)
            r->setSelected (false);

        selection.clearQuick();

        if (row != nullptr)
            row->setSelected (true);

        selection.add (index);
    }

    updateButtons();
}

void PresetTabComponent::clearSelection()
{
    selection.clearQuick();

    for (auto* r : rows)
        r->setSelected (false);

    updateButtons();
}

void PresetTabComponent::updateButtons()
{
    deleteButton.setEnabled (! selection.isEmpty());

    // Replacing needs one definite target, while deleting takes any number.
    if (replaceButton != nullptr)
        replaceButton->setEnabled (selection.size() == 1);
}

//==============================================================================
void PresetTabComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff070707));
}

void PresetTabComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // Sized from the number of names: three rows give 3 * 44 + 8 = 140, and the viewport scrolls
    // whatever does not fit.
    rowHolder.setSize (juce::jmax (0, w - 8), names.size() * rowPitch + 8);

    if (closeButton != nullptr)
        closeButton->setBounds (w - 40, 4, 30, 30);

    const int t = titleLabel != nullptr ? juce::jmin (h, 36) : 0;

    if (titleLabel != nullptr)
        titleLabel->setBounds (4, 4, juce::jmax (0, w - 8), juce::jmax (0, t - 8));

    // Height is dealt out from the top, each part capped by what is left so that none turns
    // negative. At 400 high with a title: title 36, gap 6, list from 42, button strip 56 from 344,
    // list height 302.
    int remaining = h - t;
    const int gap = juce::jmin (remaining, 6);
    remaining -= gap;
    const int listTop = t + gap;

    int y = 0;
    int holderRemaining = rowHolder.getHeight();

    for (auto* row : rows)
    {
        const int step = juce::jmin (holderRemaining, rowPitch);
        row->setBounds (1, y + 1, juce::jmax (0, rowHolder.getWidth() - 2), juce::jmax (0, step - 2));
        y += step;
        holderRemaining -= step;
    }

    const int b = juce::jmin (remaining, 56);
    const int stripTop = h - b;

    juce::FlexBox strip;
    strip.flexDirection = juce::FlexBox::Direction::row;
    strip.flexWrap = juce::FlexBox::Wrap::noWrap;
    strip.justifyContent = juce::FlexBox::JustifyContent::spaceBetween;

    // Equal growth shares the width evenly. At 400 wide the strip is 384: three buttons with two 8
    // pixel margins get about 122 each, two buttons with 4 pixel margins get 188 each.
    auto button = [] (juce::Component& c) { return juce::FlexItem (c).withWidth (50.0f).withFlex (1.0f, 1.0f); };

    if (windowLayouts)
    {
        strip.items.add (button (saveButton));
        strip.items.add (button (*replaceButton).withMargin ({ 0.0f, 8.0f, 0.0f, 8.0f }));
        strip.items.add (button (deleteButton));
    }
    else
    {
        strip.items.add (button (saveButton).withMargin ({ 0.0f, 4.0f, 0.0f, 0.0f }));
        strip.items.add (button (deleteButton).withMargin ({ 0.0f, 0.0f, 0.0f, 4.0f }));
    }

    strip.performLayout (juce::Rectangle<int> (8, stripTop + 8, juce::jmax (0, w - 16), juce::jmax (0, b - 16)));

    viewport.setBounds (0, listTop, w, juce::jmax (0, remaining - b));
}

//==============================================================================
void PresetTabComponent::mouseDown (const juce::MouseEvent& e)
{
    auto* source = e.eventComponent;
    LayoutPresetComponent* target = nullptr;

    // A label counts as a click on the row that contains it; a label elsewhere is ignored and
    // leaves the selection alone.
    if (dynamic_cast<juce::Label*> (source) != nullptr)
    {
        target = dynamic_cast<LayoutPresetComponent*> (source->getParentComponent());

        if (target == nullptr)
            return;
    }
    else
    {
        target = dynamic_cast<LayoutPresetComponent*> (source);
    }

    if (target == nullptr)
    {
        // Neither a row nor a label was hit, such as the empty space below the rows.
        clearSelection();
        return;
    }

    // Shift extends the range and Alt toggles one row; with both held, selectRow tries the range
    // first.
    selectRow (target->getComponentID().getIntValue(), e.mods.isShiftDown(), e.mods.isAltDown());
}

void PresetTabComponent::mouseDrag (const juce::MouseEvent& e)
{
    auto* source = e.eventComponent;

    // Drag events keep coming while the mouse moves, so a drag already under way must not be
    // started again.
    if (source == nullptr || source->getComponentID() != "drag-handle" || isDragAndDropActive())
        return;

    auto* row = dynamic_cast<LayoutPresetComponent*> (source->getParentComponent());

    if (row == nullptr)
        return;

    // The row's index travels as the drag description, which itemDropped reads back. With an empty
    // image, JUCE draws a snapshot of the row.
    startDragging (rows.indexOf (row), row, juce::ScaledImage(), false);
}

void PresetTabComponent::itemDropped (const SourceDetails& details)
{
    const int from = (int) details.description;
    const int to = getRowIndexNearest (details.localPosition.toInt());

    // Dropping a row nearest to its own place changes nothing and announces nothing.
    if (to != -1 && to != from)
        movePreset (from, to);
}

void PresetTabComponent::buttonClicked (juce::Button* button)
{
    if (button == &deleteButton)
    {
        if (! selection.isEmpty())
            confirmDelete();
    }
    else if (button == &saveButton)
    {
        saveNewPreset();
    }
    else if (button == closeButton.get())
    {
        // Closing uses the same callback that runs after a preset is applied.
        if (finishedCallback)
            finishedCallback();
    }
    else if (button == replaceButton.get())
    {
        if (selection.size() == 1)
            confirmReplace();
    }
}

// Returns at once; the answer arrives later in the callback, where 1 is the first button, Yes. The
// panel may be gone by then, which leaves the SafePointer null and the answer without effect.
void PresetTabComponent::confirmReplace()
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, juce::translate ("Replace Selected Preset"),
                                        juce::translate ("Are you sure you want to replace the selected preset?"),
                                        juce::translate ("Yes"), juce::translate ("No"), this,
                                        juce::ModalCallbackFunction::create (
                                            [safe = juce::Component::SafePointer<PresetTabComponent> (this)] (int result)
                                            {
                                                if (result == 1 && safe != nullptr)
                                                    safe->replaceSelectedPreset();
                                            }));
}

void PresetTabComponent::confirmDelete()
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, juce::translate ("Delete Selected Presets"),
                                        juce::translate ("Are you sure you want to delete the selected presets?"),
                                        juce::translate ("Yes"), juce::translate ("No"), this,
                                        juce::ModalCallbackFunction::create (
                                            [safe = juce::Component::SafePointer<PresetTabComponent> (this)] (int result)
                                            {
                                                // The selection is read when the answer comes, not
                                                // when the question was asked.
                                                if (result == 1 && safe != nullptr)
                                                    safe->deleteSelectedPresets();
                                            }));
}
