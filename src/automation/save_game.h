// Save files: the whole running game as a file that the program reads back and goes on from
// exactly as if it had never stopped (docs/save.md describes the layout).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Game;

// Raised whenever the layout of the file changes; a file of a newer format is refused, and so is
// one older than the oldest format the loader still converts (none so far: only the current).
inline constexpr uint32_t kSaveFormatVersion = 3;
// Format 1 still held the view's scratch (the projection, the icon unit, the glint level).
// Format 2 had no seats section: it loads as a game of one human.
inline constexpr uint32_t kOldestSaveFormatVersion = 2;

// The save file's bytes for the game as it stands between two frames.
std::string SaveGameBytes(const Game& game);
// Reads save bytes into `game`. The file is read into a separate game first and checked whole;
// only when every check passes does it replace the running state, so a refused file leaves
// `game` untouched. On refusal `reason` says why. The constant tables (unit and weapon types,
// trigonometry, names) are the program's own and are not in the file. What belongs to the
// running program rather than to the game (the platform, the loop's pacing, the framebuffer and
// the sound switch) stays as it is in `game`.
bool LoadGameBytes(Game& game, std::string_view bytes, std::string& reason);

// The kind and width of every value the file stores, in file order, as one number. It changes
// whenever a stored record gains, loses or changes a field, and a test pins it: such a change
// must raise kSaveFormatVersion (and docs/save.md).
uint64_t SaveLayoutFingerprint();

// Sets the payload size and checksum in the header of save bytes whose game state was edited by
// hand (tests and the fuzzer build damaged files this way).
void SealSaveBytes(std::string& bytes);

// Writes the save to a temporary file in the same folder, flushes it to the disk and renames it
// over `path`, so that a failed write (a full disk, a crash) never leaves a broken file in place
// of the old one. A missing folder is created. On failure `reason` says why (without the path).
bool SaveGame(const Game& game, const std::string& path, std::string& reason);
// Reads a whole file as it is; on failure `reason` says why ("no such file" and the like).
bool ReadSaveFile(const std::string& path, std::string& bytes, std::string& reason);
// Reads a save file into `game`; on failure `reason` says why and `game` is untouched.
bool LoadGame(Game& game, const std::string& path, std::string& reason);

// Where F5 saves and F9 loads: $XDG_DATA_HOME/vectorfront/quicksave, else
// $HOME/.local/share/vectorfront/quicksave. Empty when neither variable is set.
std::string QuickSavePath();
// F5 and F9 in play: save the game to `path` or load it from there, and show "Game Saved",
// "Game Loaded" or why not as a floating message. Called between frames.
void QuickSave(Game& game, const std::string& path);
void QuickLoad(Game& game, const std::string& path);
