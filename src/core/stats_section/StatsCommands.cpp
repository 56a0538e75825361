#include "stats_section/StatsCommands.h"

#include <cmath>
#include <string>

#include "platform/BusyGuard.h"

namespace vt {

namespace {

// Int(r * span): the greatest whole number not above the product.
int drawBelow(RandomSource& random, int span) {
    return static_cast<int>(std::floor(random.next() * span));
}

}  // namespace

void StatsCommands::originalSettings(Session& session) {
    const auto& list1 = StatsLayout::list1();
    const auto& places = StatsLayout::places();
    StatsValues::LayoutValues values{};
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].kind != StatsLayout::Place::Kind::Placeholder)
            values[i] = std::stoi(list1[i]);
    session.stats.setLayoutValues(values);
    session.stats.setGameValues(session.gameVersion);
}

void StatsCommands::randomizeAll(Session& session) {
    BusyGuard busy(session.platform.ui, Window::Stats);
    RandomSource& random = session.platform.random;
    random.seed(session.platform.clock.secondsSinceMidnight());
    StatsValues& stats = session.stats;

    // The general rule: Int(r * maximum) + minimum.
    const auto draw = [&](BarGroup group, int index) {
        const auto& bar = StatsLayout::bar(group, index);
        stats.setValue(group, index, drawBelow(random, bar.max) + bar.min);
    };

    for (int k = 0; k < 3; ++k) {
        draw(BarGroup::EnemyOther, k);
        draw(BarGroup::WhatLeft, k);
    }
    for (int k = 0; k < 4; ++k) {
        draw(BarGroup::EnemyBoss, k);
        draw(BarGroup::PlayOpt, k);
    }
    // The running speed spans a thousand steps above its minimum.
    stats.setValue(
        BarGroup::PlayOpt, kRunningSpeed,
        drawBelow(random, 1000) + StatsLayout::bar(BarGroup::PlayOpt, kRunningSpeed).min);
    draw(BarGroup::PlayOpt, kSwearingFrequency);
    for (int k = 0; k < 8; ++k) draw(BarGroup::EnemyHealth, k);
    // The disabled blast bars use up their draw; the disabled WeaponsBar_Ammo(0) takes none.
    for (int k = 0; k < 10; ++k) {
        draw(BarGroup::WeaponBlast, k);
        draw(BarGroup::WeaponStr, k);
        if (k > 0) draw(BarGroup::WeaponAmmo, k);
    }
    for (int k = 0; k < 14; ++k) draw(BarGroup::Items, k);
    stats.setFreezeHurtOwner(drawBelow(random, 2) == 1);
    stats.setCameraDestroyable(drawBelow(random, 2) == 1);
}

}  // namespace vt
