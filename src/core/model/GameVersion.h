#pragma once

namespace vt {

// The game's version, from the "SetupVersion" line of Duke3d.cfg: 3 for 1.3D, 4 for 1.4
// and 5 for 1.5, the last two with the Plutonium Pack; 0 while it is not known.
class GameVersion {
public:
    constexpr GameVersion() = default;
    constexpr explicit GameVersion(int number) : number_(number) {}

    constexpr int number() const { return number_; }
    // One of the three versions the tool works with.
    constexpr bool known() const { return number_ >= 3 && number_ <= 5; }
    // 1.4 or 1.5: the game with the Plutonium Pack's fourth episode.
    constexpr bool isPlutonium() const { return number_ > 3; }

private:
    int number_ = 0;
};

}  // namespace vt
