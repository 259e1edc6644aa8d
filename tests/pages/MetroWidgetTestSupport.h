#pragma once

// Helpers of the metronome widget tests: painting to images and a fresh configuration; their
// window and the message loop are the page tests' own (PageTestWindow.h).

#include "PageTestWindow.h"

#include "app/AppState.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace metrotest
{
using pagetest::pump;

inline juce::Image paintToImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

/** A fresh configuration for each test, the old one put back afterwards. */
class ScopedFreshConfig
{
public:
    ScopedFreshConfig()  { saved = AppState::getInstance()->config; AppState::getInstance()->config = ZVConfig(); }
    ~ScopedFreshConfig() { AppState::getInstance()->config = saved; }

private:
    ZVConfig saved;
};
} // namespace metrotest
