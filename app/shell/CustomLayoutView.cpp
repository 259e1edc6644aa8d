#include "app/shell/CustomLayoutView.h"

CustomLayoutView::CustomLayoutView() : PlaceholderPage ("customLayoutView", "Custom") {}
