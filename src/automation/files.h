// Files the program reads from a user (saves, scripts) and writes for one (saves, dumps,
// screenshots, recordings): only plain files are read, never more than a stated size, and a file
// is written whole beside its target and then put in its place, so that a failed write never
// costs the old file and a device or a pipe of that name is never replaced.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The largest file each reader takes. A save of a full 32,000-unit game is about 5 MB (6.3 MB
// with every table at its limit); a recording grows by some 25 to 50 bytes a frame of busy play,
// 4 to 7 MB an hour. docs/automation.md and docs/save.md state both limits.
inline constexpr uint64_t kLargestSaveBytes = uint64_t{64} << 20;
inline constexpr uint64_t kLargestScriptBytes = uint64_t{256} << 20;

// Reads the whole of a plain file of at most `limit` bytes. Anything else is refused at once,
// before a byte is read and without waiting for a writer: a missing file ("no such file"), a
// folder, a pipe, a device or a socket ("it is a pipe", with ", not a NOUN" after it when
// `noun` is given), a loop of symbolic links, a file larger than the limit (its size is looked
// at before it is read, so a sparse file of gigabytes costs nothing), or one that cannot be read.
bool ReadPlainFile(const std::string& path, uint64_t limit, std::string_view noun, std::string& bytes,
                   std::string& reason);

// The name a write to `path` replaces: the end of its chain of symbolic links, which need not
// exist (a dangling link names the file that the first write makes; the link stays). Fails on a
// loop of links.
bool LinkTarget(const std::string& path, std::string& target, std::string& reason);

// Whether `path` can be written as an output file, checked before a run so that a long game does
// not end without its results. Refuses a loop of links, a missing folder, and a name (the end of
// its links) that exists and is not a plain file: a folder, a device, a pipe. `checkCreate` also
// makes and removes a file in the folder, to find out that one can be made there.
enum class OutputProblem { None, LinkLoop, MissingFolder, Folder, NotPlain, CannotCreate };
OutputProblem CheckOutputFile(const std::string& path, bool checkCreate, std::string& reason);

// How ReplaceFile treats one kind of file.
struct ReplaceOptions {
  bool CreateFolder = false;  // make a missing folder (and its parents) first
  // Flush the new file, and then its folder, to the disk: a file the player keeps (a save, a
  // recording) survives a power cut whole. The program's reports (dumps, screenshots) are written
  // as often as every frame, where a flush would cost more than the frame (some 15 ms each on a
  // virtual disk), and are made again by replaying; they are renamed whole all the same.
  bool FlushToDisk = true;
};

// Writes `bytes` to a temporary file in the folder of `path`'s target (".NAME.XXXXXX"), flushes
// it to the disk when asked and renames it over the target, so that a full disk, a crash or a
// kill in between leaves the old file as it was; a failed write removes the temporary file. The
// file gets the permissions of any new file of the user. A link is followed and kept; a folder,
// a device or a pipe of that name is refused and left alone. On failure `reason` says why
// (without the path), naming the file by `noun` ("save", "dump").
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string_view noun, const ReplaceOptions& options,
                 std::string& reason);
