// Reading only plain files of a bounded size, and writing files whole beside their targets.
#include "automation/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one name; a longer chain is taken for a loop.
constexpr int kLongestLinkChain = 40;
constexpr const char* kLinkLoop = "it is a loop of symbolic links";

std::string SystemError() { return std::strerror(errno); }

// What a name that is not a plain file is, for messages: "a folder", "a pipe", ...
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string Mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

std::string FolderOf(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

bool ReadPlainFile(const std::string& path, uint64_t limit, std::string_view noun, std::string& bytes,
                   std::string& reason) {
  const std::string notA = noun.empty() ? std::string() : ", not a " + std::string(noun);
  // Looked at before it is opened: opening a pipe would wait for a writer, and opening a device
  // may do something of its own.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno == ELOOP) reason = kLinkLoop;
    else if (errno == ENOENT || errno == ENOTDIR) reason = "no such file";
    else reason = "cannot read the file: " + SystemError();
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = std::string("it is ") + KindOf(info.st_mode) + notA;
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > limit) {
    reason = "it is " + std::to_string(info.st_size) + " bytes, over the limit of " + Mebibytes(limit);
    return false;
  }
  // No waiting even if the name was changed to a pipe in the meantime; checked again once open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot read the file: " + SystemError();
    return false;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = std::string("it is ") + KindOf(info.st_mode) + notA;
    close(fd);
    return false;
  }
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  bool good = true;
  for (;;) {
    const ssize_t step = read(fd, buffer, sizeof buffer);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) {
      reason = "cannot read the file: " + SystemError();
      good = false;
      break;
    }
    if (step == 0) break;
    content.append(buffer, static_cast<size_t>(step));
    // A file that grows while it is read is held to the same limit.
    if (content.size() > limit) {
      reason = "it is more than the limit of " + Mebibytes(limit);
      good = false;
      break;
    }
  }
  close(fd);
  if (good) bytes = std::move(content);
  return good;
}

bool LinkTarget(const std::string& path, std::string& target, std::string& reason) {
  fs::path current(path);
  for (int link = 0; link <= kLongestLinkChain; ++link) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0) {
      // A loop in the folders on the way is as much a loop as one at the end.
      if (errno == ELOOP) {
        reason = kLinkLoop;
        return false;
      }
      target = current.string();  // missing: what is wrong with it is for the caller to say
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      target = current.string();
      return true;
    }
    std::error_code error;
    const fs::path next = fs::read_symlink(current, error);
    if (error) {
      reason = "cannot read the link: " + error.message();
      return false;
    }
    // A relative link is relative to the folder that holds it.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  reason = kLinkLoop;
  return false;
}

OutputProblem CheckOutputFile(const std::string& path, bool checkCreate, std::string& reason) {
  std::string target;
  if (!LinkTarget(path, target, reason)) return OutputProblem::LinkLoop;
  const std::string folder = FolderOf(target);
  struct stat info {};
  const bool folderThere = stat(folder.c_str(), &info) == 0;
  if (!folderThere && errno == ELOOP) {
    reason = kLinkLoop;
    return OutputProblem::LinkLoop;
  }
  if (!folderThere || !S_ISDIR(info.st_mode)) {
    reason = "the folder does not exist";
    return OutputProblem::MissingFolder;
  }
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      reason = KindOf(info.st_mode);
      return OutputProblem::Folder;
    }
    if (!S_ISREG(info.st_mode)) {
      reason = KindOf(info.st_mode);
      return OutputProblem::NotPlain;
    }
  }
  if (checkCreate) {
    std::string probe = (fs::path(folder) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
      reason = SystemError();
      return OutputProblem::CannotCreate;
    }
    close(fd);
    unlink(probe.c_str());
  }
  return OutputProblem::None;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string_view noun, const ReplaceOptions& options,
                 std::string& reason) {
  const std::string what(noun);
  std::string target;
  // A link (a quick save kept elsewhere) is followed: the file it names is replaced, the link
  // stays, even while it names no file yet.
  if (!LinkTarget(path, target, reason)) return false;
  const std::string folder = FolderOf(target);
  if (options.CreateFolder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
      reason = "cannot create the folder: " + error.message();
      return false;
    }
  }
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      reason = "it is a folder, not a file";
      return false;
    }
    // The rename would put a plain file in place of a device or a pipe: such a name is not ours
    // to replace (a device node removed is gone for every program).
    if (!S_ISREG(info.st_mode)) {
      reason = std::string("it is not a plain file but ") + KindOf(info.st_mode);
      return false;
    }
  } else if (errno == ELOOP) {
    reason = kLinkLoop;
    return false;
  }
  // The new file is written beside the old one and takes its name only when it is whole on the
  // disk: a full disk or a crash in between leaves the old file as it was.
  std::string temporary = (fs::path(folder) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    reason = "cannot write a file in its folder: " + SystemError();
    return false;
  }
  // mkstemp makes the file private; the file gets the permissions of any new file of the user.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  size_t written = 0;
  bool good = true;
  while (written < bytes.size()) {
    const ssize_t step = write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) {
      reason = "cannot write the " + what + ": " + SystemError();
      good = false;
      break;
    }
    written += static_cast<size_t>(step);
  }
  if (good && options.FlushToDisk && fsync(fd) != 0) {
    reason = "cannot flush the " + what + " to the disk: " + SystemError();
    good = false;
  }
  if (close(fd) != 0 && good) {
    reason = "cannot write the " + what + ": " + SystemError();
    good = false;
  }
  if (good && std::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = "cannot replace the old " + what + ": " + SystemError();
    good = false;
  }
  if (!good) {
    unlink(temporary.c_str());
    return false;
  }
  if (!options.FlushToDisk) return true;
  // The rename itself is made durable by flushing the folder.
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}
