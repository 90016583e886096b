// Players, their money, production queues and research.
#pragma once

struct Game;

struct PlayerState {};
