#pragma once

#include "session/Session.h"

namespace vt {

enum class CompanionProgram { Quillhaven, Dunmere };

// The two companion programs that the main menu starts by the paths of their files:
// Quillhaven (Image3) and Dunmere (Image4). The user locates each one once.
class CompanionPrograms {
public:
    // The click of the program's button: while no path is stored, the first-use message
    // and the locate; then the program is started. A file that is no longer there, or a
    // start that fails, is reported and its path forgotten, in the saved locations too,
    // so that the next click locates the program again.
    static void click(Session& session, CompanionProgram program);

    // Asks where the program is: the open-file dialog at the root; a file of the
    // program's name (any case) becomes its path, which is saved at once. Ends silently
    // on a cancel, another name or a failed save; the current folder is the same
    // afterwards on every way out.
    static void locate(Session& session, CompanionProgram program);
};

}  // namespace vt
