#include "SessionTest.h"

#include <stdexcept>

namespace vt::test {

Session& SessionTest::start(const std::string& version, int levels) {
    makeBed(version, levels);
    return startMadeBed();
}

TestBed& SessionTest::makeBed(const std::string& version, int levels) {
    bed.reset();  // one bed at a time: its end gives the current folder back
    bed = std::make_unique<TestBed>(version, levels);
    return *bed;
}

Session& SessionTest::startMadeBed() {
    if (!bed->start()) {
        ADD_FAILURE() << "start-up ended the tool";
        throw std::runtime_error("the bed did not start");
    }
    return *bed->session;
}

}  // namespace vt::test
