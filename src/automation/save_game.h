// Save files: the whole running game as a file that the program reads back and goes on from
// exactly as if it had never stopped (docs/save.md describes the layout).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Game;

// Raised whenever the layout of the file changes; a file of a newer format is refused, and so is
// one older than the oldest format the loader still converts (none so far: only the current).
// Format 2: the file written from the records' field lists (record_fields.h), with the chosen
// opponents and the human seats of a network game after the sound; format 1 files, written
// before, are refused as made by an older version.
inline constexpr uint32_t kSaveFormatVersion = 2;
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
// The same for the optional last section, the game's record for its end screen. A change of it
// must still let the files without it load; it is pinned by a test of its own.
uint64_t StatisticsLayoutFingerprint();
// Save bytes of the game without that section, as the program wrote them before it kept one.
std::string SaveGameBytesWithoutStatistics(const Game& game);

// Sets the payload size and checksum in the header of save bytes whose game state was edited by
// hand (tests and the fuzzer build damaged files this way).
void SealSaveBytes(std::string& bytes);

// Writes the save to a temporary file in the same folder, flushes it to the disk and renames it
// over `path`, so that a failed write (a full disk, a crash) never leaves a broken file in place
// of the old one (ReplaceFile, automation/files.h). A missing folder is created. On failure
// `reason` says why (without the path).
bool SaveGame(const Game& game, const std::string& path, std::string& reason);
// Reads a whole plain file of at most kLargestSaveBytes as it is; anything else is refused at
// once and `reason` says why ("no such file", "it is a pipe, not a save file" and the like).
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
// The floating message in the middle of the field with which F5 and F9 say what they did.
void ShowSaveOutcome(Game& game, const std::string& text);
