/*
 * Gives the placeholder page its two fixed strings and adds nothing else.
 */
#include "pages/preferences/PreferencesView.h"

PreferencesView::PreferencesView() : PlaceholderPage ("preferencesView", "Preferences") {}
