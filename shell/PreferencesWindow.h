#pragma once

#include "shell/PageWindow.h"

class PreferencesView;

/** The detached preferences window. It borrows the main component's page and hands it back when
    it closes; the page may be deleted first, which the window only finds gone. */
class PreferencesWindow final : public PageWindow
{
public:
    PreferencesWindow (PreferencesView& page, juce::Rectangle<int> bounds);
};
