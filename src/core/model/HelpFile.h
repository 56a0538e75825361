#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vt {

// The tool's help file, VANTRE~1.HLP: a text file of sections. A line "[contents] title"
// starts the contents, a line "[topic N] title" starts the topic of context number N;
// the lines up to the next section are its text. Lines starting with "#" are comments.
class HelpFile {
public:
    struct Topic {
        std::string title;
        std::string text;
    };

    static HelpFile parse(const std::string& bytes);

    const Topic& contents() const { return contents_; }
    const std::map<std::uint32_t, Topic>& topics() const { return topics_; }
    const Topic* topic(std::uint32_t context) const;
    bool empty() const { return contents_.title.empty() && topics_.empty(); }

private:
    Topic contents_;
    std::map<std::uint32_t, Topic> topics_;
};

}  // namespace vt
