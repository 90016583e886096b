// Command buttons: the button table and its panels, what a click does, which buttons are shown,
// the captions, the squad buttons, the hover test and the help lines.
#pragma once
#include <cstdint>
#include <string>

#include "control/buttons_state.h"
#include "world/types.h"

struct Game;

// Builds the button table and its panels; once at start-up, after the world's colours.
void BuildButtonTable(Game& game);
// Appends one button at ButtonCount, in the half-transparent standard colours.
void MakeButton(Game& game, const ButtonParams& params);
// What a release does to the button a press started on (PressedBy tells which mouse button).
void ButtonClick(Game& game, uint8_t index);
void ButtonHoverTest(Game& game, uint8_t index);
// Finds the shown button under the cursor, in drawing order; runs right before the picture.
void ButtonHoverStep(Game& game);
// The help lines of the hovered button and their typewriter count; the end of the info texts.
void UpdateHelpLines(Game& game);
// Visibility of the production buttons by tech level, and the research button's texts.
void RefreshProductionButtons(Game& game);
// The production buttons' captions: how many of each type the human has queued.
void RefreshQueueCounts(Game& game);
// Visibility of the command buttons from what the selection can do.
void RefreshCommandButtons(Game& game);
// The squad buttons: taken by a squad of the human with its first member, refreshed as members
// come and go, freed when the last one is gone.
void SetUpSquadButton(Game& game, uint8_t squad);
void FreeSquadButton(Game& game, uint8_t squad);
void RefreshSquadButton(Game& game, uint8_t squad);
