#include "stats_section/Templates.h"

#include <algorithm>
#include <optional>

#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"
#include "stats_section/TemplateMenu.h"

namespace vt {

namespace {

using Kind = StatsLayout::Place::Kind;

// Values beyond this cannot belong to any bar; they are kept at it so that they fit.
constexpr long long kLargest = 1000000000;

// A line taken as a number: blanks and tabs around it ignored, an optional sign, digits
// with an optional decimal fraction, rounded down to a whole number. Nothing for a line
// that is no number.
std::optional<int> wholeNumber(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = line.find_last_not_of(" \t");
    const std::string text = line.substr(first, last - first + 1);

    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    long long whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        whole = std::min(kLargest, whole * 10 + (text[i] - '0'));
    bool fraction = false;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            fraction = fraction || text[i] != '0';
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    if (!negative) return static_cast<int>(whole);
    // Rounding down takes a negative number with a fraction one further from zero.
    return static_cast<int>(-std::min(kLargest, whole + (fraction ? 1 : 0)));
}

std::string lineName(std::size_t index) {
    return "line " + std::to_string(index + 1);
}

// Why a value cannot stand at its place; empty when it can.
std::string outOfRange(std::size_t index, int value) {
    const auto& place = StatsLayout::places()[index];
    int min = 0;
    int max = 1;
    switch (place.kind) {
        case Kind::Placeholder:
            return {};
        case Kind::Bar: {
            const auto& bar = StatsLayout::bar(place.group, place.index);
            min = bar.min;
            max = bar.max;
            break;
        }
        case Kind::FreezeHurtOwner:
        case Kind::CameraDestroyable:
            break;
    }
    if (value >= min && value <= max) return {};
    return lineName(index) + " holds " + std::to_string(value) + ", but that value must lie from " +
           std::to_string(min) + " to " + std::to_string(max) + ".";
}

std::string templatePath(const Session& session, const std::string& name) {
    return joinPath(session.appFolder, name + Templates::kExtension);
}

// The name typed for a new template; empty when the user gave none or cancelled.
std::string askName(Session& session) {
    return session.platform.ui.inputBox("Your Template file will be stored in...\r\r" +
                                            session.appFolder +
                                            "\r\rwith the filename that you specify now.",
                                        "Template Name...", "New Episode");
}

bool inMenu(const Session& session, const std::string& name) {
    for (const auto& entry : session.templateMenu)
        if (equalsIgnoreCase(entry, name)) return true;
    return false;
}

}  // namespace

const char* const Templates::kExtension = ".template";

std::string Templates::serialize(const StatsValues::LayoutValues& values) {
    std::vector<std::string> lines;
    const auto& places = StatsLayout::places();
    for (std::size_t i = 0; i < places.size(); ++i)
        lines.push_back(places[i].kind == Kind::Placeholder
                            ? std::string("0")
                            : " " + std::to_string(values[i]) + " ");
    return joinLinesCrLf(lines);
}

Templates::Parsed Templates::parse(const std::string& bytes) {
    Parsed out;
    const std::vector<std::string> lines = splitLines(bytes);
    if (lines.size() < static_cast<std::size_t>(StatsLayout::kPlaceCount)) {
        out.problem = "It holds " + std::to_string(lines.size()) + " lines, but a template holds " +
                      std::to_string(StatsLayout::kPlaceCount) + ".";
        return out;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(StatsLayout::kPlaceCount); ++i) {
        const auto number = wholeNumber(lines[i]);
        if (!number) {
            out.problem = lineName(i) + " holds \"" + lines[i] + "\", which is not a number.";
            break;
        }
        out.problem = outOfRange(i, *number);
        if (!out.problem.empty()) break;
        out.values.push_back(*number);
    }
    if (!out.problem.empty()) out.values.clear();
    return out;
}

void Templates::save(Session& session) {
    auto& platform = session.platform;
    std::string name;
    std::string path;
    for (;;) {
        name = askName(session);
        // An empty answer is also what Cancel gives: nothing is saved.
        if (name.empty() || name.find('\0') != std::string::npos) return;
        // A name with a "/" is no file name of AppFolder: the user is told, and asked again.
        if (name.find('/') != std::string::npos) {
            platform.ui.messageBox(
                "A template name cannot hold \"/\": the template is saved as a "
                "file of " +
                    session.appFolder +
                    ", and \"/\" separates folders.\r\rChoose a name "
                    "without \"/\".",
                session.pickMessageTitle());
            continue;
        }
        path = templatePath(session, name);
        // A name that begins with a dot gives a hidden file; it is still there to be
        // written over, so the question comes all the same.
        if (!platform.fs.exists(path)) break;
        const Answer answer =
            platform.ui.messageBox(Windows1252::toUpperUtf8(name + kExtension) +
                                       " already exists!  Do you want to write over this file?",
                                   session.pickMessageTitle(), Buttons::YesNo, Answer::Yes);
        if (answer == Answer::Yes) break;
    }

    IoResult written;
    {
        BusyGuard busy(platform.ui, Window::Stats);
        written = platform.fs.writeFileAtomic(path, serialize(session.stats.layoutValues()));
        if (written) {
            TemplateMenu::refreshList(session);
            // A template written over keeps the entry it has.
            if (!inMenu(session, name)) session.templateMenu.push_back(name);
        }
    }
    // The menu lists only templates that are there to be opened.
    if (!written) {
        platform.ui.messageBox("Your Settings could not be saved as the template " + name +
                                   kExtension + " in " + session.appFolder + ".\r" + written.reason,
                               session.pickMessageTitle());
        return;
    }
    platform.ui.messageBox(
        "Your Settings have been saved, and can be reloaded at a later time by loading them "
        "from the Templates Menu above.",
        session.pickMessageTitle());
    platform.ui.setBusy(Window::Stats, false);
}

void Templates::open(Session& session, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= session.templateMenu.size()) return;
    auto& fs = session.platform.fs;
    const std::string& name = session.templateMenu[static_cast<std::size_t>(entry)];
    const std::string path = templatePath(session, name);

    Parsed parsed;
    std::string bytes;
    // A template saved under a name that begins with a dot is hidden, and opens all the same.
    if (!fs.exists(path)) {
        parsed.problem = "The file is no longer there.";
    } else if (const IoResult read = fs.readFile(path, bytes); !read) {
        parsed.problem = read.reason;
    } else {
        parsed = parse(bytes);
    }
    if (!parsed.problem.empty()) {
        session.platform.ui.messageBox("The template " + Windows1252::toUpperUtf8(name) +
                                           " cannot be loaded from " + path + ".\r" +
                                           parsed.problem,
                                       session.pickMessageTitle());
        return;
    }

    session.list2 = parsed.values;
    StatsValues::LayoutValues values{};
    std::copy(parsed.values.begin(), parsed.values.end(), values.begin());
    session.stats.setLayoutValues(values);
}

}  // namespace vt
