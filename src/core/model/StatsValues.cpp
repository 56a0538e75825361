/*
 * Holds the live Stats values per group, beside the texts of their value boxes, and converts them
 * to and from the flat 70-place layout. Bar values change only through setValue. setValue clamps
 * to the bar's range and, only on a real change, counts the change and rewrites every box of that
 * group. The constructor takes the values from each bar's start and the check boxes from list1.
 */
#include "model/StatsValues.h"

#include <algorithm>

namespace vt {

namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}
std::size_t at(BarGroup group) {
    return static_cast<std::size_t>(group);
}

}  // namespace

StatsValues::StatsValues() {
    for (const auto& g : StatsLayout::groups()) {
        auto& values = values_[at(g.group)];
        for (int i = 0; i < g.count; ++i) values.push_back(StatsLayout::bar(g.group, i).start);
        // Boxes start as "~"; copyIntoBoxes writes only enabled members, so disabled ones keep it.
        boxes_[at(g.group)].assign(values.size(), "~");
        // Calls copyIntoBoxes directly, not change, so every change count starts at 0.
        copyIntoBoxes(g.group);
    }
    const auto& list1 = StatsLayout::list1();
    // list1 holds "1" and "0" here, giving true and false.
    freezeHurtOwner_ = list1[StatsLayout::kFreezeHurtOwnerPlace] != "0";
    cameraDestroyable_ = list1[StatsLayout::kCameraDestroyablePlace] != "0";
}

int StatsValues::value(BarGroup group, int index) const {
    return values_[at(group)].at(at(index));
}

const std::string& StatsValues::boxText(BarGroup group, int index) const {
    return boxes_[at(group)].at(at(index));
}

void StatsValues::setValue(BarGroup group, int index, int value) {
    const auto& bar = StatsLayout::bar(group, index);
    // Example: WhatLeft member 0 has range 1..100, so 0 becomes 1; a disabled bar's 0..0 range
    // forces 0.
    const int clamped = std::clamp(value, bar.min, bar.max);
    int& current = values_[at(group)].at(at(index));
    // Compared after clamping: setting 1500 on a 0..999 bar already at 999 runs no change
    // handling.
    if (current == clamped) return;
    current = clamped;
    change(group);
}

void StatsValues::setGameValues(GameVersion version) {
    // Only the Plutonium Pack changes anything here.
    if (!version.isPlutonium()) return;
    // Each value goes through setValue, so clamping and change handling apply as for a user's
    // change.
    setValue(BarGroup::PlayOpt, kSwearingFrequency, 100);
    setValue(BarGroup::WeaponStr, kFreezerStrength, 20);
    setValue(BarGroup::WeaponBlast, kShrinkerBlastRadius, 680);
}

StatsValues::LayoutValues StatsValues::layoutValues() const {
    LayoutValues out{};
    const auto& places = StatsLayout::places();
    for (std::size_t i = 0; i < places.size(); ++i) {
        switch (places[i].kind) {
            case StatsLayout::Place::Kind::Bar:
                out[i] = value(places[i].group, places[i].index);
                break;
            case StatsLayout::Place::Kind::Placeholder:
                out[i] = 0;
                break;
            case StatsLayout::Place::Kind::FreezeHurtOwner:
                out[i] = freezeHurtOwner_ ? 1 : 0;
                break;
            case StatsLayout::Place::Kind::CameraDestroyable:
                out[i] = cameraDestroyable_ ? 1 : 0;
                break;
        }
    }
    return out;
}

void StatsValues::setLayoutValues(const LayoutValues& values) {
    const auto& places = StatsLayout::places();
    for (std::size_t i = 0; i < places.size(); ++i) {
        switch (places[i].kind) {
            case StatsLayout::Place::Kind::Bar:
                // Disabled bars are Placeholder places and never reach here. Each member that
                // changes runs its group's handling again, so one load can count several changes
                // per group.
                setValue(places[i].group, places[i].index, values[i]);
                break;
            case StatsLayout::Place::Kind::Placeholder:
                break;
            case StatsLayout::Place::Kind::FreezeHurtOwner:
                freezeHurtOwner_ = values[i] != 0;
                break;
            case StatsLayout::Place::Kind::CameraDestroyable:
                cameraDestroyable_ = values[i] != 0;
                break;
        }
    }
}

void StatsValues::change(BarGroup group) {
    ++changes_[at(group)];
    copyIntoBoxes(group);
}

// The change handling of an array: every enabled member's value into its box, in
// ascending order; the running speed's box then shows ten times its bar. The boxes of
// disabled bars keep "~".
void StatsValues::copyIntoBoxes(BarGroup group) {
    const auto& values = values_[at(group)];
    auto& boxes = boxes_[at(group)];
    for (int i = 0; i < StatsLayout::memberCount(group); ++i)
        if (StatsLayout::bar(group, i).enabled) boxes[at(i)] = std::to_string(values[at(i)]);
    if (group == BarGroup::PlayOpt)
        boxes[at(kRunningSpeed)] = std::to_string(values[at(kRunningSpeed)] * 10);
}

}  // namespace vt
