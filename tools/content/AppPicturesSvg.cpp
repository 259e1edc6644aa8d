// The SVG icons: drawn in a 24 x 24 view box (the drone icon in 32 x 32) with the same
// line weight as the PNG icons (2 units of 24), white, round caps and joins.

#include "tools/content/AppPictures.h"

namespace ZvContent
{

std::vector<AppPictures::Svg> AppPictures::svgPictures()
{
    const juce::String line = "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    const juce::String solid = "fill=\"#ffffff\"";

    return {
        { "menustack.svg", 24, 24,
          "<g " + line + "><path d=\"M4 6.5h16\"/><path d=\"M4 12h16\"/><path d=\"M4 17.5h16\"/></g>" },

        // Split the pane left and right: a vertical divider with an arrow pushing right.
        { "splithoriz.svg", 24, 24,
          "<rect x=\"2.5\" y=\"3.5\" width=\"19\" height=\"17\" rx=\"2.5\" " + line + " stroke-opacity=\"0.55\"/>"
          "<g " + line + "><path d=\"M9 3.5v17\"/><path d=\"M12 12h6.5\"/><path d=\"M15.5 9l3 3-3 3\"/></g>" },

        // Split the pane top and bottom: a horizontal divider with an arrow pushing down.
        { "splitvert.svg", 24, 24,
          "<rect x=\"2.5\" y=\"3.5\" width=\"19\" height=\"17\" rx=\"2.5\" " + line + " stroke-opacity=\"0.55\"/>"
          "<g " + line + "><path d=\"M2.5 9.5h19\"/><path d=\"M12 12.5v5.5\"/><path d=\"M9 15l3 3 3-3\"/></g>" },

        { "share.svg", 24, 24,
          "<g " + line + "><path d=\"M8.5 9.5H6.5a1.5 1.5 0 0 0-1.5 1.5v8a1.5 1.5 0 0 0 1.5 1.5h11a1.5 1.5 0 0 0 1.5-1.5v-8"
          "a1.5 1.5 0 0 0-1.5-1.5h-2\"/><path d=\"M12 14V3\"/><path d=\"M8.5 6.5L12 3l3.5 3.5\"/></g>" },

        { "stopwatch_light_icon.svg", 24, 24,
          "<g fill=\"none\" stroke=\"#e9e9e9\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
          "<circle cx=\"12\" cy=\"13.5\" r=\"7.5\"/><path d=\"M10 2.5h4\"/><path d=\"M12 2.5v3.5\"/>"
          "<path d=\"M18.5 6.5l1.5-1.5\"/><path d=\"M12 13.5l3-3\"/></g>" },

        // Silence whole bars: a bar between two bar lines holding a whole rest.
        { "bar_silence_icon.svg", 24, 24,
          "<g " + line + "><path d=\"M3 5v14\"/><path d=\"M21 5v14\"/><path d=\"M3 9h18\" stroke-width=\"1.2\" stroke-opacity=\"0.6\"/></g>"
          "<rect x=\"7.5\" y=\"9\" width=\"9\" height=\"4\" rx=\"0.6\" " + solid + "/>" },

        // Silence single beats: four beats, the third left out.
        { "beat_silence_icon.svg", 24, 24,
          "<circle cx=\"4\" cy=\"12\" r=\"2.6\" " + solid + "/><circle cx=\"9.33\" cy=\"12\" r=\"2.6\" " + solid + "/>"
          "<circle cx=\"14.67\" cy=\"12\" r=\"2.1\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.2\" stroke-opacity=\"0.7\"/>"
          "<circle cx=\"20\" cy=\"12\" r=\"2.6\" " + solid + "/>"
          "<path d=\"M12 19.5l5.5-15\" " + line + "/>" },

        // Gradual tempo change: a ramp rising under a beat note.
        { "tempo_change_icon.svg", 24, 24,
          "<g " + line + "><path d=\"M3 20h18\" stroke-opacity=\"0.55\"/><path d=\"M4 18L20 8\"/><path d=\"M16 7.5l4 0.5-1.5 3.8\"/></g>"
          "<ellipse cx=\"6.2\" cy=\"10\" rx=\"2.2\" ry=\"1.6\" transform=\"rotate(-20 6.2 10)\" " + solid + "/>"
          "<path d=\"M8.1 9.6V2.5\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.3\" stroke-linecap=\"round\"/>" },

        // The drone: a held note with its sound running on.
        { "drone_seq.svg", 32, 32,
          "<path fill-rule=\"evenodd\" " + solid + " d=\"M2.5 16a5.5 3.8 0 1 0 11 0a5.5 3.8 0 1 0-11 0z"
          "M5.4 16a2.6 1.9 0 1 0 5.2 0a2.6 1.9 0 1 0-5.2 0z\"/>"
          "<path d=\"M15.5 16c1.5-3.5 3-3.5 4.5 0s3 3.5 4.5 0 3-3.5 4.5 0\" " + line + "/>" },
    };
}

juce::String AppPictures::svgDocument (const Svg& picture)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String (picture.viewWidth) + "\" height=\""
         + juce::String (picture.viewHeight) + "\" viewBox=\"0 0 " + juce::String (picture.viewWidth) + " "
         + juce::String (picture.viewHeight) + "\">" + picture.body + "</svg>\n";
}

} // namespace ZvContent
