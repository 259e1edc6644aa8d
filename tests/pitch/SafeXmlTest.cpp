/*
 * Checks which XML text is accepted before parsing and that refused text gives a null result from
 * parse. One table lists text to refuse, another text to accept, and further tests cover the
 * nesting depth and the time taken. Depth has to be counted as the parser would nest, since broken
 * tags could otherwise hide levels from the check.
 */
#include "audio/pitch/SafeXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using QuorAudio::SafeXml;

namespace
{
bool safe (const std::string& text, int maxDepth = SafeXml::defaultMaxDepth)
{
    // The size is passed along with the pointer, so the check works on a counted range.
    return SafeXml::isSafeText (text.data(), text.size(), maxDepth);
}
} // namespace

TEST (SafeXml, RefusesTextTheParserCannotTake)
{
    struct Case { const char* what; std::string text; int maxDepth; };
    const Case cases[] = {
        { "a lead byte at the end", "<a\xc9", 256 },
        { "a byte that never starts UTF-8", "<->\xff", 256 },
        { "a sequence cut short", "<a b=\"\xe2\x82\"/>", 256 },
        { "an overlong form", "<a b=\"\xc0\xbc\"/>", 256 },
        { "a code point above U+10FFFF", "<a b=\"\xf4\x90\x80\x80\"/>", 256 },
        { "a processing instruction among children", "<a><?p?>x</a>", 256 },
        { "a processing instruction before the root", "<?p?><a/>", 256 },
        { "a second declaration", "<?xml version=\"1.0\"?><a><?xml version=\"1.0\"?><b/></a>", 256 },
        { "a document type", "<!DOCTYPE a><a/>", 256 },
        { "an unquoted value ends a tag the parser still nests in", "<a><S><D><I><l s=</", 4 },
        { "a stray quote hides start tags", "<a><b c=x\"><d><e><f><g>", 4 },
        { "a tag without > before the next tag", "<a><b<c><d><e><f>", 4 },
        { "a reference beyond Unicode", "<a>&#x7fffffff;</a>", 256 },
        { "a hex reference that ends the text", "<a b=\"&#x", 256 },
        { "an unknown entity the parser reads as markup", "<a>&<b><c><d><e><f>;</a>", 256 },
        { "nesting past the limit", "<a><b><c><d><e/></d></c></b></a>", 4 },
    };

    for (const auto& c : cases)
    {
        EXPECT_FALSE (safe (c.text, c.maxDepth)) << c.what;
        // parse is called without a depth, so rows with their own small limit say nothing about
        // its result.
        if (c.maxDepth == SafeXml::defaultMaxDepth)
        {
            EXPECT_EQ (SafeXml::parse (juce::String::fromUTF8 (c.text.data(), (int) c.text.size())), nullptr) << c.what;
        }
    }
}

TEST (SafeXml, TakesWhatOurFilesHold)
{
    struct Case { const char* what; std::string text; };
    // The row with comments and CDATA would reach depth 6 if the tags inside them counted, so it
    // passes a limit of 4 only when they are skipped. Empty text passes the check too.
    const Case cases[] = {
        { "a leading declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"1\"/>" },
        { "white space before the declaration", "\n  <?xml version=\"1.0\"?><a/>" },
        { "text in UTF-8", "<a name=\"Gro\xc3\x9f \xe2\x99\xaf \xf0\x9d\x84\x9e\">Stra\xc3\x9f" "e</a>" },
        { "a surrogate, as JUCE decodes UTF-16", "<a name=\"\xed\xa0\xb4\xed\xb4\x9e\"/>" },
        { "quotes of both kinds and entities", "<a b='say \"hi\"' c=\"&lt;&amp;&#60;&#x1F3B5;\">&gt;</a>" },
        { "comments and CDATA with markup inside", "<a><!-- <b><c><d><e><f> --><![CDATA[<b><c><d><e><f>]]></a>" },
        { "nesting at the limit", "<a><b><c><d/></c></b></a>" },
        { "ordinary numbers", "<a v=\"1.5e-7\" w=\"12345678901234567890\" x=\"1e308\"/>" },
        { "nothing at all", "" },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (safe (c.text, 4)) << c.what;

    // The declaration and the comment must not stop the parser from delivering the attribute and
    // the child element.
    const auto xml = SafeXml::parse ("<?xml version=\"1.0\"?><a b='x'><!-- c --><c/>t</a>");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("b"), "x");
    EXPECT_NE (xml->getChildByName ("c"), nullptr);
}

// Depth is counted as the parser nests, however the start tags are broken.
TEST (SafeXml, DepthFollowsTheParser)
{
    // Repeats a start tag without closing it, so each copy goes one level deeper.
    const auto nested = [] (const std::string& open, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += open;
        return text;
    };

    for (const auto* open : { "<a>", "<a b='\"'>", "<a\n>", "< a>", "<a b=\"1\"c='2'>" })
    {
        // The root r is level 1, so three more tags reach the limit of 4 exactly and a fourth
        // makes 5, which is refused.
        EXPECT_TRUE (safe ("<r>" + nested (open, 3), 4)) << open;
        EXPECT_FALSE (safe ("<r>" + nested (open, 4), 4)) << open;
    }

    // A stray quote makes the old count skip everything up to the next quote.
    const auto hidden = "<r><a b=x\">" + nested ("<c>", 300000) + "\"";
    // The closing quote at the very end would let a quote-matching scan jump over all 300000 start
    // tags. No depth is given, so the default limit applies.
    EXPECT_FALSE (safe (hidden));

    // Entities in attribute values are never parsed as markup.
    EXPECT_TRUE (safe ("<a b=\"&<c><d><e><f><g>;\"/>", 4));
}

TEST (SafeXml, HostileTextIsRefusedQuickly)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ (SafeXml::parse ("<a><?p?>x</a>"), nullptr);
    // With 200000 open levels a recursive parser could exhaust the stack, so the refusal has to
    // come before parsing.
    EXPECT_EQ (SafeXml::parse ("<r><a b=x\">" + juce::String::repeatedString ("<c>", 200000)), nullptr);
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (5));
}
