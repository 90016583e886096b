// Weapon types and firing.
#pragma once

struct Game;

struct WeaponTypeState {};
