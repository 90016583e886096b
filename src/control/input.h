// Keyboard and mouse: the per-frame snapshot, the order of the input step and the key commands.
#pragma once
#include <cstdint>
#include <string>

#include "control/input_state.h"
#include "world/types.h"

struct Game;

void SetUpInput(Game& game);
void ReleaseKeyboard(Game& game);
void InputStep(Game& game);
void PollMouse(Game& game);
void PollKeyboard(Game& game);
void KeyCommands(Game& game);
// Squad name entry: runs instead of the key commands while Renaming is set.
void RenameStep(Game& game);
void StartSquadRename(Game& game, uint8_t squad);
// Leaves name entry; the typed text is dropped.
void EndRename(Game& game);
// The human's squad RenameSquad takes RenameText as its name.
void CommitSquadName(Game& game);
// The character a key types in name entry (US layout); 0 when it types none.
char KeyCharacter(int code, bool shift);
// The digit keys 1..9 and 0: squads with Ctrl and Shift, production of type 1..10 with Alt.
void DigitKeys(Game& game);
