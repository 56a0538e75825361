#pragma once

#include <string>
#include <vector>

#include "session/Session.h"

namespace vt {

// Template files: the 70 values of the Stats section in StatsLayout order, saved under a
// name in AppFolder ("<name>.template") and loaded back from the Templates menu.
class Templates {
public:
    static const char* const kExtension;  // ".template"

    // Save Template: asks for a name, asks before writing over an existing file, writes
    // the current values and adds the name to the Templates menu unless an entry of that
    // name stands there already. An empty answer (or Cancel) ends the command without
    // saving; so does a name that is no plain file name or a file that cannot be written,
    // without a message.
    static void save(Session& session);

    // Open Template: reads the template of menu entry `entry` into List2 and sets every
    // bar and both check boxes from it. A file that is missing or that no Save Template
    // wrote (too few lines, a line that is no number, a value outside its bar's range,
    // a check box other than 0 or 1) is refused with a message and changes nothing.
    static void open(Session& session, int entry);

    // The bytes of a template file: 70 lines, each value as " <digits> ", "0" at the
    // placeholders.
    static std::string serialize(const StatsValues::LayoutValues& values);

    // The values of a template file's bytes, or the reason it cannot be used (empty on
    // success). Lines after the 70th are ignored.
    struct Parsed {
        std::vector<int> values;
        std::string problem;
    };
    static Parsed parse(const std::string& bytes);
};

}  // namespace vt
