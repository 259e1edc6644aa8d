// The program's entry point.
#include "shell/ZorventaTunerApplication.h"

START_JUCE_APPLICATION (ZorventaTunerApplication)
