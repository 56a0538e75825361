/*
 * Holds, per bar group, each bar's value and the text its box shows, both first taken from
 * StatsLayout. setValue clamps a value to its bar's range and, only when the stored value really
 * changes, calls change. change counts the change for the group and rewrites every enabled box of
 * that group, so disabled bars keep "~". The running-speed box (PlayOpt index 4) always shows ten
 * times its bar.
 */
#include "stats_section/StatsValues.h"

#include <algorithm>

namespace vt {

StatsValues::StatsValues() {
    for (const auto& g : StatsLayout::groups()) {
        auto& values = values_[static_cast<std::size_t>(g.group)];
        auto& boxes = boxes_[static_cast<std::size_t>(g.group)];
        for (int i = 0; i < g.count; ++i) {
            const auto& bar = StatsLayout::bar(g.group, i);
            values.push_back(bar.start);
            boxes.push_back(bar.enabled ? std::to_string(bar.start) : "~");
        }
    }
    // The running-speed box shows ten times its bar.
    boxes_[static_cast<std::size_t>(BarGroup::PlayOpt)][4] =
        std::to_string(values_[static_cast<std::size_t>(BarGroup::PlayOpt)][4] * 10);
}

int StatsValues::value(BarGroup group, int index) const {
    // at() throws std::out_of_range for an index outside the group rather than reading past it.
    return values_[static_cast<std::size_t>(group)].at(static_cast<std::size_t>(index));
}

const std::string& StatsValues::boxText(BarGroup group, int index) const {
    return boxes_[static_cast<std::size_t>(group)].at(static_cast<std::size_t>(index));
}

void StatsValues::setValue(BarGroup group, int index, int value) {
    const auto& bar = StatsLayout::bar(group, index);
    // A value outside the range is pulled to its nearer end: 150 on a bar from 0 to 100 is stored
    // as 100.
    const int clamped = std::clamp(value, bar.min, bar.max);
    int& current = values_[static_cast<std::size_t>(group)].at(static_cast<std::size_t>(index));
    // An equal value returns early, so the group's change count does not rise and no box is
    // rewritten.
    if (current == clamped) return;
    current = clamped;
    change(group);
}

void StatsValues::change(BarGroup group) {
    const auto g = static_cast<std::size_t>(group);
    ++changes_[g];
    for (int i = 0; i < StatsLayout::memberCount(group); ++i) {
        if (!StatsLayout::bar(group, i).enabled) continue;  // its box keeps "~"
        boxes_[g][static_cast<std::size_t>(i)] = std::to_string(values_[g][static_cast<std::size_t>(i)]);
    }
    // This must follow the loop, which has just set box 4 to the plain value; a value of 35
    // becomes "35", then "350". Because the loop always rewrites it first, repeated calls never
    // multiply twice.
    if (group == BarGroup::PlayOpt) boxes_[g][4] = std::to_string(std::stol(boxes_[g][4]) * 10);
}

}  // namespace vt
