/*
 * Holds the fixed list of the 63 define names and where each takes its value from: a Stats box
 * given by bar group and index, or one of two switches. The array is built once and handed out by
 * reference. The order of the names and the indices of the boxes are independent, so a row's place
 * in the list says nothing about which box it fills.
 */
#include "model/DefineTable.h"

namespace vt {

namespace {
using Row = DefineTable::Row;
using S = DefineTable::Row::Source;
using G = BarGroup;
// A row read from box `index` of `group`. The two switch rows are written out in full; their group
// and index are set to PlayOpt and 0, and the header ties the group to Box rows only.
constexpr Row box(const char* name, G group, int index) {
    return {name, S::Box, group, index};
}
}  // namespace

// Not every box index is taken. WeaponAmmo starts at 1, and WeaponBlast uses only 4, 5, 6 and 9.
// The EnemyHealth rows run from index 7 down to 0, mixed with the EnemyOther ones.
const std::array<Row, DefineTable::kRowCount>& DefineTable::rows() {
    // A function-local static, built on the first call and thread-safe since C++11. The number of
    // initializers must match kRowCount: more fails to compile, and fewer leaves the trailing rows
    // value-initialized with a null name.
    static const std::array<Row, kRowCount> table = {{
        box("MAXPLAYERHEALTH", G::PlayOpt, 0),
        box("MAXWATERFOUNTAINHEALTH", G::PlayOpt, 1),
        box("MAXPLAYERATOMICHEALTH", G::PlayOpt, 2),
        box("STARTARMORHEALTH", G::PlayOpt, 3),
        box("RUNNINGSPEED", G::PlayOpt, kRunningSpeed),
        box("SWEARFREQUENCY", G::PlayOpt, kSwearingFrequency),
        {"CAMERASDESTRUCTABLE", S::CameraSwitch, G::PlayOpt, 0},
        box("BOSS1STRENGTH", G::EnemyBoss, 0),
        box("BOSS2STRENGTH", G::EnemyBoss, 2),
        box("BOSS3STRENGTH", G::EnemyBoss, 3),
        box("BOSS1PALSTRENGTH", G::EnemyBoss, 1),
        box("COMMANDERSTRENGTH", G::EnemyHealth, 7),
        box("LIZSTRENGTH", G::EnemyHealth, 6),
        box("PIGCOPSTRENGTH", G::EnemyHealth, 5),
        box("DRONESTRENGTH", G::EnemyHealth, 4),
        box("OCTASTRENGTH", G::EnemyHealth, 3),
        box("RECONSTRENGTH", G::EnemyOther, 1),
        box("CAPTAINSTRENGTH", G::EnemyHealth, 2),
        box("ROTTURRETSTRENGTH", G::EnemyOther, 0),
        box("SHARKSTRENGTH", G::EnemyHealth, 1),
        box("TURRETSTRENGTH", G::EnemyOther, 2),
        box("TROOPSTRENGTH", G::EnemyHealth, 0),
        box("KNEE_WEAPON_STRENGTH", G::WeaponStr, 0),
        box("PISTOL_WEAPON_STRENGTH", G::WeaponStr, 1),
        box("SHOTGUN_WEAPON_STRENGTH", G::WeaponStr, 2),
        box("CHAINGUN_WEAPON_STRENGTH", G::WeaponStr, 3),
        box("RPG_WEAPON_STRENGTH", G::WeaponStr, 4),
        box("HANDBOMB_WEAPON_STRENGTH", G::WeaponStr, 5),
        box("SHRINKER_WEAPON_STRENGTH", G::WeaponStr, 6),
        box("MORTER_WEAPON_STRENGTH", G::WeaponStr, 7),
        box("FREEZETHROWER_WEAPON_STRENGTH", G::WeaponStr, kFreezerStrength),
        box("TRIPBOMB_STRENGTH", G::WeaponStr, 9),
        box("MAXPISTOLAMMO", G::WeaponAmmo, 1),
        box("MAXSHOTGUNAMMO", G::WeaponAmmo, 2),
        box("MAXCHAINGUNAMMO", G::WeaponAmmo, 3),
        box("MAXRPGAMMO", G::WeaponAmmo, 4),
        box("MAXHANDBOMBAMMO", G::WeaponAmmo, 5),
        box("MAXSHRINKERAMMO", G::WeaponAmmo, 6),
        box("MAXDEVISTATORAMMO", G::WeaponAmmo, 7),
        box("MAXFREEZEAMMO", G::WeaponAmmo, 8),
        box("MAXTRIPBOMBAMMO", G::WeaponAmmo, 9),
        box("PISTOLAMMOAMOUNT", G::Items, 0),
        box("SHOTGUNAMMOAMOUNT", G::Items, 1),
        box("CHAINGUNAMMOAMOUNT", G::Items, 2),
        box("RPGAMMOBOX", G::Items, 3),
        box("HANDBOMBBOX", G::Items, 4),
        box("CRYSTALAMMOAMOUNT", G::Items, 5),
        box("DEVISTATORAMMOAMOUNT", G::Items, 6),
        box("FREEZEAMMOAMOUNT", G::Items, 7),
        box("STEROID_AMOUNT", G::Items, 8),
        box("SHIELD_AMOUNT", G::Items, 9),
        box("SCUBA_AMOUNT", G::Items, 10),
        box("HOLODUKE_AMOUNT", G::Items, 11),
        box("JETPACK_AMOUNT", G::Items, 12),
        box("BOOT_AMOUNT", G::Items, 13),
        box("GENERICIMPACTDAMAGE", G::WhatLeft, 0),
        box("COOL_EXPLOSION_STRENGTH", G::WhatLeft, 1),
        box("NUMFREEZEBOUNCES", G::WhatLeft, 2),
        {"FREEZERHURTOWNER", S::FreezerSwitch, G::PlayOpt, 0},
        box("RPGBLASTRADIUS", G::WeaponBlast, 4),
        box("PIPEBOMBRADIUS", G::WeaponBlast, 5),
        box("SHRINKERBLASTRADIUS", G::WeaponBlast, kShrinkerBlastRadius),
        box("TRIPBOMBBLASTRADIUS", G::WeaponBlast, 9),
    }};
    // The reference stays valid until the program ends.
    return table;
}

}  // namespace vt
