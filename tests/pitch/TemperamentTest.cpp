/*
 * Checks the tempering arithmetic and the store that hands it to other threads. A PitchTemperament
 * rounds a note, takes its pitch class from the root and adds one of twelve offsets;
 * StringPitchTemperament decides from the absolute note instead. TemperamentStore keeps built-in
 * and user temperaments, one selection and a default root, and getSnapshot() gives readers a fixed
 * view of that state. A snapshot taken earlier keeps its temperament even after the store has
 * deleted it.
 */
#include "audio/pitch/StringPitchTemperament.h"
#include "audio/pitch/TemperamentStore.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace QuorAudio;

namespace
{
// One expected row, in the store's order, so the row index is also the built-in index. The row at
// index 3 has zeros because its shifts depend on the absolute note.
struct BuiltInRow
{
    const char* shortName;
    const char* name;
    // Compared with getRoot() alone. The tempering tests pass their own root to getTemperedNote(),
    // and the result follows that one.
    int root;
    // Fractions of a semitone added to the note number: -0.13686 turns 64 into 63.86314.
    float offsets[12];
};

// The built-in temperaments as published, pitch classes 0..11 from the root.
const BuiltInRow expectedBuiltIns[] = {
    { "Just",         "Just / Pure",              -1, { 0, 0.11731f, 0.0391f, 0.15641f, -0.13686f, -0.01955f, -0.09776f, 0.01955f, 0.13687f, -0.15641f, -0.03909f, -0.11731f } },
    { "HJust",        "Harmonic Just / Pure",     -1, { 0, 0.11731f, 0.0391f, 0.15641f, -0.13686f, -0.01955f, -0.175f, 0.01955f, 0.13687f, -0.15641f, -0.31174f, -0.11731f } },
    { "Pythag",       "Pythagorean",              -1, { 0, -0.09775f, 0.0391f, -0.05865f, 0.0782f, -0.01955f, 0.1173f, 0.01955f, -0.0782f, 0.05865f, -0.0391f, 0.09775f } },
    { "Stretched/P5", "Stretched Perfect 5ths",   -1, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { "PyJust",       "Pythagorean Just",         -1, { 0, 0.137f, 0.039f, -0.059f, 0.078f, -0.02f, 0.117f, 0.02f, -0.078f, 0.059f, -0.039f, 0.098f } },
    { "Mean",         "Meantone 1/4 Comma",       -1, { 0, -0.24f, -0.068f, 0.103f, -0.137f, 0.034f, -0.205f, -0.032f, -0.274f, -0.103f, 0.068f, -0.171f } },
    { "Mean1/3",      "Meantone 1/3 Comma",       -1, { 0, -0.3685f, -0.1053f, 0.158f, -0.22f, 0.053f, -0.316f, -0.053f, -0.421f, -0.158f, 0.105f, -0.263f } },
    { "Werck3",       "Werckmeister III",          9, { 0, -0.09775f, -0.0782f, -0.05865f, -0.09775f, -0.01955f, -0.1173f, -0.0391f, -0.0782f, -0.1173f, -0.0391f, -0.0782f } },
    { "Werck4",       "Werckmeister IV",           9, { 0, -0.142f, -0.047f, -0.05f, -0.065f, -0.02f, -0.098f, -0.067f, -0.123f, -0.084f, 0.038f, -0.117f } },
    { "Werck5",       "Werckmeister V",            9, { 0, -0.04f, 0.04f, 0, -0.04f, 0.04f, 0, 0.02f, -0.08f, 0, 0.02f, -0.02f } },
    { "Young",        "Young's Well Temperament",  9, { 0, -0.061f, -0.042f, -0.022f, -0.083f, -0.001f, -0.081f, -0.021f, -0.042f, -0.062f, -0.002f, -0.082f } },
    { "Kirn",         "Kirnberger III",            9, { 0, -0.1f, -0.07f, -0.06f, -0.14f, -0.02f, -0.1f, -0.035f, -0.08f, -0.105f, -0.04f, -0.12f } },
    { "Kell",         "Kellner Bach",              9, { 0, -0.1f, -0.056f, -0.06f, -0.112f, -0.02f, -0.12f, -0.028f, -0.08f, -0.084f, -0.04f, -0.092f } },
    { "Barn",         "Barnes Bach",               9, { 0, -0.059f, -0.039f, -0.02f, -0.078f, 0.02f, -0.078f, -0.02f, -0.039f, -0.059f, 0, -0.059f } },
    { "Rous2",        "Rousseau II",               9, { 0, -0.183f, -0.07f, -0.128f, -0.14f, -0.02f, -0.19f, -0.04f, -0.16f, -0.1f, -0.062f, -0.17f } },
    { "Vall",         "Vallotti",                  9, { 0, 0.059f, -0.039f, 0.059f, 0, 0.02f, 0.039f, -0.02f, 0.078f, -0.02f, 0.039f, 0.02f } },
};
} // namespace

TEST (Temperament, BuiltInsAreThePublishedTable)
{
    TemperamentStore store;
    ASSERT_EQ (store.getNumBuiltInTemperaments(), 16);

    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        const auto& row = expectedBuiltIns[i];
        const auto* t = store.getBuiltInTemperament (i);
        ASSERT_NE (t, nullptr);
        EXPECT_EQ (t->getName(), juce::String (row.name));
        EXPECT_EQ (t->getShortName(), juce::String (row.shortName));
        EXPECT_EQ (t->getRoot(), row.root);
        for (int p = 0; p < 12; ++p)
            EXPECT_EQ (t->getOffset (p), row.offsets[p]) << "pitch class " << p;
        // The type is checked as well, since at index 3 a plain temperament with zero offsets
        // would pass the checks above.
        EXPECT_EQ (dynamic_cast<const StringPitchTemperament*> (t) != nullptr, i == 3);
    }
}

TEST (Temperament, TemperedNotesOfEveryBuiltInOverAnOctave)
{
    TemperamentStore store;
    for (int i = 0; i < 16; ++i)
    {
        if (i == 3)
            continue; // the stretched temperament depends on the absolute note
        const auto* t = store.getBuiltInTemperament (i);
        for (int root = 0; root < 12; ++root)
            for (int note = 48; note < 60; ++note)
            {
                // The note's distance above the root, from 0 to 11: note 50 with root 3 gives 47 %
                // 12 = 11.
                const int p = ((note - root) % 12 + 12) % 12;
                // The added 0.3 has to be rounded away before the offset goes on. Exact comparison
                // works because the expected value is the same float addition. ASSERT stops at the
                // first miss, as there are 15 * 12 * 12 = 2160 cases.
                ASSERT_EQ (t->getTemperedNote ((float) note + 0.3f, (float) root), (float) note + expectedBuiltIns[i].offsets[p])
                    << expectedBuiltIns[i].name << " note " << note << " root " << root;
            }
    }
}

TEST (Temperament, RoundingAndPitchClassRules)
{
    TemperamentStore store;
    const auto* werck3 = store.findBuiltInTemperament ("Werckmeister III");
    ASSERT_NE (werck3, nullptr);
    // 61.7 rounds to 62 first, and 62 - 2 = 60 is pitch class 0, so nothing is added.
    EXPECT_EQ (werck3->getTemperedNote (61.7f, 2.0f), 62.0f);                      // pitch class 0
    // 3 - 7 = -4 must wrap up to 8; a bare % would leave it negative.
    EXPECT_EQ (werck3->getTemperedNote (3.0f, 7.0f), 3.0f + werck3->getOffset (8)); // low note under a high root
    EXPECT_EQ (werck3->getTemperedNote (62.5f, 0.0f), 62.0f + werck3->getOffset (2)); // half to even: 62
    EXPECT_EQ (werck3->getTemperedNote (63.5f, 0.0f), 64.0f + werck3->getOffset (4)); // half to even: 64
    EXPECT_EQ (werck3->getTemperedNote (60.0f, std::nanf ("")), 60.0f); // no pitch class: offset 0

    struct Case { float note; float expected; };
    // 48 drops by 0.0588 while 60 stays, though both are C, so twelve offsets could not express
    // this. 55.4 is rounded to 55 first. Three roots are tried for each note, as the root must
    // make no difference.
    const Case stretched[] = {
        { 28.0f, 28.0196f }, { 76.0f, 76.0196f }, { 36.0f, 35.9412f }, { 48.0f, 47.9412f },
        { 38.0f, 37.9804f }, { 50.0f, 49.9804f }, { 62.0f, 61.9804f }, { 43.0f, 42.961f },
        { 55.4f, 54.961f }, { 57.0f, 57.0f }, { 60.0f, 60.0f },
    };
    const auto* p5 = store.findBuiltInTemperament ("Stretched Perfect 5ths");
    ASSERT_NE (p5, nullptr);
    for (const auto& c : stretched)
        for (float root : { 0.0f, 5.0f, 11.0f })
            EXPECT_NEAR (p5->getTemperedNote (c.note, root), c.expected, 1.0e-5f) << c.note;

    // clone() has to keep the derived type. A copy as the base class would have zero offsets and
    // return 43 instead of 42.961.
    auto copy = p5->clone();
    EXPECT_NE (dynamic_cast<StringPitchTemperament*> (copy.get()), nullptr);
    EXPECT_NEAR (copy->getTemperedNote (43.0f, 0.0f), 42.961f, 1.0e-5f);
}

TEST (Temperament, OffsetsAndConstruction)
{
    PitchTemperament t ("X", "x", { 0.1f, 0.2f }, 4);
    EXPECT_EQ (t.getOffset (0), 0.1f);
    EXPECT_EQ (t.getOffset (1), 0.2f);
    EXPECT_EQ (t.getOffset (2), 0.0f);
    // 13 modulo 12 is 1, so this writes the second entry.
    t.setOffset (13, 0.5f);
    EXPECT_EQ (t.getOffset (1), 0.5f);
    // 0xffffffff is 4294967295, and modulo 12 that is 3, so -1 reads entry 3 and not entry 11.
    EXPECT_EQ (t.getOffset (-1), t.getOffset ((int) (0xffffffffu % 12u))); // unsigned reduction
    auto copy = t.clone();
    EXPECT_EQ (copy->getName(), "X");
    EXPECT_EQ (copy->getRoot(), 4);
    EXPECT_EQ (copy->getOffset (1), 0.5f);

    juce::Array<float> many;
    for (int i = 0; i < 20; ++i)
        many.add ((float) i);
    // Of the twenty values the first twelve are kept; the others must not be written past the
    // table.
    PitchTemperament longList ("L", "l", many, -1);
    EXPECT_EQ (longList.getOffset (11), 11.0f);
}

TEST (TemperamentStore, SelectionAndTemperedNotes)
{
    TemperamentStore store;
    EXPECT_EQ (store.getCurrentTemperamentName(), "Just / Pure");
    EXPECT_EQ (store.getCurrentTemperamentShortName(), "Just");
    EXPECT_FLOAT_EQ (store.getTemperedNote (64.0f, 0.0f), 64.0f - 0.13686f);
    // A negative root means the default root, which starts as 0.
    EXPECT_FLOAT_EQ (store.getTemperedNote (64.0f, -1.0f), 64.0f - 0.13686f); // default root C

    store.setDefaultRoot (4.0f);
    // With default root 4, note 64 is pitch class 0, whose offset is 0.
    EXPECT_FLOAT_EQ (store.getTemperedNote (64.0f, -1.0f), 64.0f);

    EXPECT_TRUE (store.selectTemperament ("Stretched Perfect 5ths"));
    EXPECT_NEAR (store.getTemperedNote (55.4f, 3.0f), 54.961f, 1.0e-5f);
    EXPECT_EQ (store.getTemperedNote (57.0f, 3.0f), 57.0f);

    EXPECT_FALSE (store.selectTemperament ("just / pure")); // case-sensitive
    EXPECT_EQ (store.getCurrentTemperamentName(), "Stretched Perfect 5ths");

    // The empty name is accepted as a choice of no temperament, unlike an unknown name. Notes then
    // pass through unrounded, as 61.3 shows.
    EXPECT_TRUE (store.selectTemperament (""));
    EXPECT_EQ (store.getCurrentIndex(), -1);
    EXPECT_EQ (store.getCurrentTemperamentName(), "");
    EXPECT_EQ (store.getCurrentTemperamentShortName(), "");
    EXPECT_EQ (store.getTemperedNote (61.3f, 0.0f), 61.3f);

    // Shares its name with a built-in. The user temperament wins: 61 moves by 0.5 and not by the
    // built-in 0.059.
    store.addUserTemperament ("Vallotti", "MyVall", { 0.0f, 0.5f });
    EXPECT_TRUE (store.selectTemperament ("Vallotti"));
    EXPECT_TRUE (store.isUserSelected());
    EXPECT_EQ (store.getCurrentTemperamentShortName(), "MyVall");
    EXPECT_FLOAT_EQ (store.getTemperedNote (61.0f, 0.0f), 61.5f);
}

TEST (TemperamentStore, RemovingKeepsTheIndex)
{
    TemperamentStore store;
    store.addUserTemperament ("A", "a", { 0.0f, 0.1f });
    store.addUserTemperament ("B", "b", { 0.0f, 0.2f });
    store.addUserTemperament ("A", "a2", { 0.0f, 0.3f }); // replaces A, now last
    juce::StringArray names;
    store.getUserTemperamentNames (names);
    EXPECT_EQ (names, juce::StringArray ({ "B", "A" }));

    ASSERT_TRUE (store.selectTemperament ("B"));
    // B sits at index 0 and the index is kept, so A slides into it and becomes current without
    // being selected.
    EXPECT_TRUE (store.removeUserTemperament ("B"));
    EXPECT_FALSE (store.removeUserTemperament ("B"));
    EXPECT_EQ (store.getCurrentTemperamentName(), "A"); // moved into the index
    EXPECT_EQ (store.getSnapshot()->getTemperament()->getName(), "A");

    ASSERT_TRUE (store.selectTemperament ("A"));
    EXPECT_TRUE (store.removeUserTemperament ("A"));
    // The list is now empty, so there is nothing to move into the index and no temperament is
    // current.
    EXPECT_EQ (store.getCurrentTemperamentName(), "");
    EXPECT_EQ (store.getTemperedNote (60.2f, 0.0f), 60.2f);
    EXPECT_FALSE (store.getSnapshot()->hasTemperament());
}

TEST (TemperamentStore, SnapshotFollowsEveryChange)
{
    TemperamentStore store;
    auto first = store.getSnapshot();
    ASSERT_TRUE (first->hasTemperament());
    EXPECT_EQ (first->getTemperament()->getName(), "Just / Pure");
    EXPECT_FLOAT_EQ (first->getTemperedNote (64.0f, -1.0f), 64.0f - 0.13686f);

    store.addUserTemperament ("Mine", "m", { 0.0f, 0.25f });
    ASSERT_TRUE (store.selectTemperament ("Mine"));
    store.setDefaultRoot (1.0f);
    auto second = store.getSnapshot();
    EXPECT_TRUE (second->isUserSelected());
    EXPECT_EQ (second->getCurrentIndex(), 0);
    EXPECT_EQ (second->getDefaultRoot(), 1.0f);
    // Pitch class (62 - 1) % 12 = 1 gives 0.25. The root -5 is negative and so stands for the
    // default root 1.
    EXPECT_FLOAT_EQ (second->getTemperedNote (62.0f, -5.0f), 62.25f);

    // The old snapshot a reader kept is unchanged and still valid after the user
    // temperament behind the new one is deleted.
    store.removeUserTemperament ("Mine");
    EXPECT_EQ (first->getTemperament()->getName(), "Just / Pure");
    EXPECT_EQ (second->getTemperament()->getName(), "Mine");
    EXPECT_FLOAT_EQ (second->getTemperedNote (62.0f, -5.0f), 62.25f);
    EXPECT_FALSE (store.getSnapshot()->hasTemperament());
}

TEST (TemperamentStore, WorkersReadWhileTheMessageThreadEdits)
{
    TemperamentStore store;
    std::atomic<bool> stop { false };
    // The worker counts bad reads here instead of raising gtest failures itself, and the test
    // thread checks the sum after the join.
    std::atomic<int> badReads { 0 };

    std::thread worker ([&]
    {
        while (! stop.load())
        {
            auto s = store.getSnapshot();
            const float t = s->getTemperedNote (61.0f, 0.0f);
            // Every temperament used here moves C# by 0, 0.5 or its built-in amount.
            if (! (t == 61.0f || t == 61.5f || t == 61.0f + 0.11731f))
                badReads.fetch_add (1);
        }
    });

    // No ASSERT in this loop: returning early would destroy a joinable std::thread, which ends the
    // process. Each round deletes the temperament it has just selected, then ends on a built-in or
    // on none.
    for (int i = 0; i < 2000; ++i)
    {
        store.addUserTemperament ("Half", "h", { 0.0f, 0.5f });
        store.selectTemperament ("Half");
        store.removeUserTemperament ("Half");
        store.selectTemperament (i % 2 == 0 ? "Just / Pure" : "");
    }

    // The flag is set before the join, or the join would wait forever. The join comes before the
    // store and the atomics go out of scope.
    stop = true;
    worker.join();
    EXPECT_EQ (badReads.load(), 0);
}

TEST (TemperamentStore, ReadingTheSnapshotDoesNotAllocate)
{
    TemperamentStore store;
    // Done before the guard is created, so allocations made by selecting stay outside its scope.
    ASSERT_TRUE (store.selectTemperament ("Stretched Perfect 5ths"));

    zvtest::AllocationGuard guard;
    float sum = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        const auto snapshot = store.getSnapshot();
        sum += snapshot->getTemperedNote (40.0f + (float) i * 0.5f, -1.0f);
    }
    EXPECT_EQ (guard.allocations(), 0);
    EXPECT_GT (sum, 0.0f);
}
