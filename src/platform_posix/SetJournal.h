#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The journal of a set of files on its way into place: a small hidden file beside the
// set's last target, written and made durable with the set's temporaries before the first
// name changes and removed once the set is in place. It names every file of the set and
// where its contents wait, so that what a killed writer left can be finished or undone
// whole. The text is a header line, the number of files, then nine fields for each file,
// each one its length in decimal, ":", its bytes and a line end (so any byte of a name
// passes), and "end".
class SetJournal {
public:
    // The journal's name in its folder; a second one, should that name be taken, has "-2"
    // after it, and so on.
    static constexpr const char* kName = ".Vantrel.vt-set";

    // A file of the set. Paths are whole, from the root.
    struct Entry {
        std::string target;        // the file that takes the new content
        std::string temporary;     // the new content's temporary; after a swap, the old content
        std::string oldContent;    // where the old content waits where names are not swapped
        std::string displaced;     // a file whose name differs from the target's only in case
        std::string linkFrom;      // a link to the target that takes a new name ...
        std::string linkTo;        // ... this one
        bool hadOld = false;       // the target was there before
        std::uint64_t device = 0;  // the identity of the new content's file
        std::uint64_t inode = 0;

        bool operator==(const Entry& other) const;
    };

    static std::string text(const std::vector<Entry>& entries);
    // Reads a journal's text; false when it is not one written whole.
    static bool read(const std::string& text, std::vector<Entry>& entries);

    // The name of journal `n` (1 for the first).
    static std::string name(int n);
    static bool isJournalName(const std::string& name);
};

}  // namespace vt
