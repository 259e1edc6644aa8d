// The program's entry point.
#include "app/shell/ZorventaTunerApplication.h"

START_JUCE_APPLICATION (ZorventaTunerApplication)
