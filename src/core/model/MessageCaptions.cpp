/*
 * Builds the 72-entry caption table once, from runs of phrases, and draws one entry for each
 * message box. kRuns is expanded in order, so each phrase fills as many consecutive entries as its
 * count; a phrase with a larger count is more likely to be drawn. pick seeds the random source
 * from the clock and then maps the draw onto an entry number, which entry clamps into range.
 */
#include "model/MessageCaptions.h"

#include <array>
#include <cmath>

namespace vt {

namespace {

// One phrase and the number of consecutive table entries it fills.
struct Run {
    int count;
    const char* phrase;
};

// The phrases in table order, each with the number of consecutive entries it owns.
constexpr Run kRuns[] = {
    {1, "Time to kick some alien tail!"},
    {1, "Nobody messes with my episode!"},
    {1, "Pig Cops don't read manuals."},
    {3, "Let's rock this joint!"},
    {1, "Somebody call an exterminator."},
    {1, "Your map is mine now, sucker!"},
    {1, "Octabrains hate this one trick."},
    {1, "Damn, that's gonna leave a mark."},
    {2, "Come On..."},
    {1, "Chew on this, alien scum!"},
    {3, "Get back here, you slimy freak!"},
    {3, "Blow it out your exhaust port!"},
    {1, "Who wants some more?"},
    {1, "The Commander sends his regards."},
    {1, "Grunt... Snort... Oink!"},
    {1, "Drones don't take coffee breaks."},
    {2, "Looks like a job for the big guy."},
    {1, "Strap in, this one's gonna hurt."},
    {2, "Alien trash, get off my planet!"},
    {1, "Nice try, pork chop."},
    {1, "This is gonna be one ugly level."},
    {3, "Lock and load!"},
    {2, "Eat lead, lizard breath!"},
    {4, "Hey, watch where you point that thing!"},
    {1, "Holy Cow!"},
    {3, "Rest in pieces."},
    {1, "The Troopers are laughing at you."},
    {4, "Get your own episode, punk!"},
    {1, "Stop wasting my ammo."},
    {1, "Something smells like bacon in here."},
    {2, "Die, you mutant slime!"},
    {1, "Bring it on, Octabrain!"},
    {1, "Now that's what I call a blast radius."},
    {3, "I'll be at the bar when you're done."},
    {3, "Ooh, that's gotta sting."},
    {1, "My boot, your face. Any questions?"},
    {1, "Hey! I wasn't finished yet!"},
    {1, "The Battlelord wants a word with you."},
    {1, "Ready For Action!"},
    {1, "Time to take out the trash."},
    {1, "Those aliens won't know what hit 'em."},
    {1, "Oink oink, you're under arrest!"},
    {1, "Not bad for a day's work."},
    {1, "Keep your shrinker to yourself."},
    {1, "The Cycloid Emperor is not amused."},
    {1, "Stomped you flat, little guy."},
    {1, "Where is it?"},
};

const std::array<std::string, MessageCaptions::kEntryCount>& table() {
    // Built on first use and kept for the life of the program.
    static const auto entries = [] {
        std::array<std::string, MessageCaptions::kEntryCount> out;
        std::size_t k = 0;
        for (const auto& run : kRuns)
            for (int i = 0; i < run.count && k < out.size(); ++i) out[k++] = run.phrase;
        return out;
    }();
    return entries;
}

}  // namespace

const std::string& MessageCaptions::entry(int k) {
    // Out-of-range numbers are clamped rather than rejected: 0 reads entry 1, 100 reads entry 72.
    if (k < 1) k = 1;
    if (k > kEntryCount) k = kEntryCount;
    return table()[static_cast<std::size_t>(k - 1)];
}

const std::string& MessageCaptions::pick(Clock& clock, RandomSource& random) {
    // The generator is reseeded on every call, so each draw starts from the current clock reading.
    random.seed(clock.secondsSinceMidnight());
    const double r = random.next();
    // The draw is scaled to 0..71 and shifted to 1..72: r = 0.5 gives floor(36) + 1 = 37. Any
    // result past 72 is clamped by entry.
    return entry(static_cast<int>(std::floor(r * kEntryCount)) + 1);
}

}  // namespace vt
