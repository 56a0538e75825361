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

}  // namespace vt
