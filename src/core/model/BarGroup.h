#pragma once

namespace vt {

// The nine bar arrays of the Stats window.
enum class BarGroup {
    PlayOpt,      // ActorsBar_PlayOpt / Actors_PlayOpt
    EnemyHealth,  // ActorsBar_EnemyHealth / Actors_EnemyHealth
    EnemyBoss,    // ActorsBar_EnemyBoss / Actors_EnemyBoss
    EnemyOther,   // ActorsBar_EnemyOther / Actors_EnemyOther
    WeaponStr,    // WeaponsBar_Str / Weapons_Str
    WeaponAmmo,   // WeaponsBar_Ammo / Weapons_Ammo
    WeaponBlast,  // WeaponsBar_Blast / Weapons_Blast
    Items,        // ActorsBar_Items / Actors_Items
    WhatLeft,     // WhatLeftBar / WhatsLeft
};

constexpr int kBarGroupCount = 9;

// Members of ActorsBar_PlayOpt that the tool treats apart.
constexpr int kRunningSpeed = 4;       // its box shows ten times the bar's value
constexpr int kSwearingFrequency = 5;  // 100 for the Plutonium Pack

// Members of WeaponsBar_Str and WeaponsBar_Blast whose values the Plutonium Pack changed.
constexpr int kFreezerStrength = 8;      // FREEZETHROWER_WEAPON_STRENGTH
constexpr int kShrinkerBlastRadius = 6;  // SHRINKERBLASTRADIUS

}  // namespace vt
