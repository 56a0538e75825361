#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/GameVersion.h"
#include "model/StatsLayout.h"

namespace vt {

// The values of the Stats section: every bar's value, the value box beside it and the
// two check boxes. Setting a bar to a new value runs its array's change handling, which
// copies every member of the array into its box; setting the value it holds does nothing.
class StatsValues {
public:
    // One value per place of StatsLayout; the placeholders hold 0.
    using LayoutValues = std::array<int, StatsLayout::kPlaceCount>;

    StatsValues();

    int value(BarGroup group, int index) const;
    // Sets a bar, clamped to its range; a disabled bar keeps 0.
    void setValue(BarGroup group, int index, int value);
    // The text of the value box beside a bar, exactly as the window shows it.
    const std::string& boxText(BarGroup group, int index) const;

    bool freezeHurtOwner() const { return freezeHurtOwner_; }
    void setFreezeHurtOwner(bool ticked) { freezeHurtOwner_ = ticked; }
    bool cameraDestroyable() const { return cameraDestroyable_; }
    void setCameraDestroyable(bool ticked) { cameraDestroyable_ = ticked; }

    // The 70 values in layout order: each bar's value, the check boxes as 0 or 1 and 0 at
    // the placeholders.
    LayoutValues layoutValues() const;
    // Sets every bar and both check boxes from 70 values in layout order, place by place;
    // placeholders and disabled bars are passed over, a check box is ticked by any value
    // but 0.
    void setLayoutValues(const LayoutValues& values);

    // The values in which the game's own USER.CON of this version differs from the
    // defaults: with the Plutonium Pack the swearing frequency, the freezer's strength and
    // the shrinker's blast radius; none for 1.3D, whose values the defaults are.
    void setGameValues(GameVersion version);

    // How many times each array's change handling has run; the windows never read it.
    int changeCount(BarGroup group) const { return changes_[static_cast<std::size_t>(group)]; }

private:
    void change(BarGroup group);
    void copyIntoBoxes(BarGroup group);

    std::array<std::vector<int>, kBarGroupCount> values_;
    std::array<std::vector<std::string>, kBarGroupCount> boxes_;
    std::array<int, kBarGroupCount> changes_{};
    bool freezeHurtOwner_ = true;
    bool cameraDestroyable_ = false;
};

}  // namespace vt
