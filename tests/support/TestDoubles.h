#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramLauncher.h"
#include "platform/RandomSource.h"
#include "platform/Screen.h"

namespace vt::test {

class FakeEnvironment : public Environment {
public:
    std::map<std::string, std::string> values;
    std::string get(const std::string& name) override {
        const auto it = values.find(name);
        // A name missing from the map reads as an empty string.
        return it == values.end() ? std::string() : it->second;
    }
};

class FakeClock : public Clock {
public:
    // 43200.25 seconds after midnight is a quarter second past noon.
    double seconds = 43200.25;
    double secondsSinceMidnight() override { return seconds; }
};

// Draws from a queue of numbers; when it runs dry it repeats `fallback`.
class ScriptedRandom : public RandomSource {
public:
    std::deque<double> draws;
    double fallback = 0.0;
    std::vector<double> seeds;
    // Counts every call to next, including those answered with the fallback, so a test can check
    // how many draws were made.
    int drawCount = 0;
    void seed(double seconds) override { seeds.push_back(seconds); }
    double next() override {
        ++drawCount;
        if (draws.empty()) return fallback;
        const double r = draws.front();
        draws.pop_front();
        return r;
    }
};

class FakeScreen : public Screen {
public:
    // The sizes are in twips, 12000 by 9000, a 4:3 ratio.
    int width = 12000;
    int height = 9000;
    int widthTwips() override { return width; }
    int heightTwips() override { return height; }
};

class RecordingHelpViewer : public HelpViewer {
public:
    std::vector<HelpRequest> requests;
    void winHelp(const HelpRequest& request) override { requests.push_back(request); }
};

class RecordingLauncher : public ProgramLauncher {
public:
    std::vector<std::string> started;
    // Returned by every start call, after the path is recorded; set it to false to make a launch
    // fail.
    bool result = true;
    bool start(const std::string& path) override {
        started.push_back(path);
        return result;
    }
};

}  // namespace vt::test
