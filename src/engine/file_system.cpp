#include "engine/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/deferred_close.h"
#include "engine/file_identity.h"
#include "engine/temporary_name.h"
#include "engine/unique_fd.h"

namespace engine {

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec),
          static_cast<int64_t>(st.st_ctim.tv_sec), static_cast<int64_t>(st.st_ctim.tv_nsec)};
}

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

bool FileSystem::Exists(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool FileSystem::IsDirectory(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return IsDirectory(path);
}

// Read by the descriptor in large blocks: an ifstream copied into a string stream went through the
// stream buffers a few bytes at a time, a tenth of the browser's start spent on reading its assets.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  std::string bytes;
  if (::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.reserve(static_cast<size_t>(st.st_size));
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, block, sizeof block);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(block, static_cast<size_t>(n));
  }
}

std::optional<std::string> FileSystem::ReadAll(const std::string& path) const { return ReadWholeFile(path); }

namespace {

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// What a file of this mode is, for a log line.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}


}  // namespace

// What the game last read from or wrote to each file, and the file as it stood then.
struct FileSystem::KnownFiles {
  struct Known {
    std::string bytes;
    FileIdentity identity;
    bool durable = false;  // on the disk: read back, or written with flushes
  };
  // Files larger than this are not remembered (save files are a few kilobytes).
  static constexpr size_t kLargest = size_t{1} << 20;

  void Remember(const std::string& path, const std::string& bytes, const struct stat& st, bool durable) {
    if (bytes.size() > kLargest) {
      files.erase(path);
      return;
    }
    files[path] = {bytes, IdentityOf(st), durable};
  }
  // Whether the path holds these bytes (or whatever was last seen there) as they were last seen there.
  bool Holds(const std::string& path, const std::string* bytes, bool durable) const {
    const auto it = files.find(path);
    if (it == files.end() || (bytes && it->second.bytes != *bytes) || (durable && !it->second.durable)) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return IdentityOf(st) == it->second.identity;
  }

  std::unordered_map<std::string, Known> files;
};

FileRead FileSystem::ReadRegularFile(const std::string& path, size_t maxBytes) const {
  FileRead result;
  auto fail = [&](std::string what) {
    result.error = std::move(what);
    return result;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      result.missing = true;
      return result;
    }
    return fail(std::strerror(errno));
  }
  struct stat link {};
  const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  auto notAFile = [&](mode_t mode) {
    return fail(std::string(isLink ? "it is a link to " : "it is ") + KindOf(mode) + ", not a file");
  };
  auto tooLarge = [&] {
    result.tooLarge = true;
    return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  };
  // Looked at before it is opened: opening a pipe or a device can block or act.
  if (!S_ISREG(st.st_mode)) return notAFile(st.st_mode);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  UniqueFd file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) return fail(std::strerror(errno));
  // And again once open, in case something else was put there in between.
  if (::fstat(file.fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return notAFile(st.st_mode);
  std::string bytes;
  bytes.resize(std::min<size_t>(static_cast<size_t>(st.st_size), maxBytes) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > maxBytes) return tooLarge();  // it grew while being read
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) return tooLarge();
  bytes.resize(done);
  known_->Remember(path, bytes, st, /*durable=*/true);
  result.bytes = std::move(bytes);
  return result;
}

int FileSystem::CreateTemporary(const std::string& temp) {
  return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

long FileSystem::WriteSome(int fd, const char* data, size_t size) { return ::write(fd, data, size); }

int FileSystem::SyncFile(int fd) { return ::fsync(fd); }

int FileSystem::LinkFile(const std::string& from, const std::string& to) {
  // No AT_SYMLINK_FOLLOW: a link at from is linked as itself.
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

int FileSystem::ChangeMode(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }

int FileSystem::Replace(const std::string& temp, const std::string& path) {
#ifdef RENAME_EXCHANGE
  // Over an existing file, swap the two names atomically (the caller drops
  // the old one): ext4 does not force the flush it adds to a plain rename
  // over a file (with durable writes the data is on disk already). Over
  // anything else (nothing, a link, a pipe), or on file systems without the
  // swap, rename: it replaces the name itself and never writes through it.
  struct stat old {};
  const bool replacesFile = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacesFile && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return 0;
#endif
  // The browser's file system has no swap; its rename over a file is whole at once (it lives in the
  // page's memory and only the game's one thread touches it).
  return ::rename(temp.c_str(), path.c_str());
}

bool FileSystem::StillHolds(const std::string& path, bool durable) const { return known_->Holds(path, nullptr, durable); }

FileSystem::FileSystem() : known_(std::make_unique<KnownFiles>()) {}
FileSystem::~FileSystem() = default;  // the closer's thread closes what it holds, then ends

// A file of a batch on its way: its temporary file, open until it is flushed.
struct FileSystem::Pending {
  FileWrite* file = nullptr;
  std::string temp;
  UniqueFd fd;
  struct stat written {};  // the temporary file once written (and flushed), to know it by once in place
};

void FileSystem::WriteAtomicAll(std::span<FileWrite> files, bool durable) {
  std::vector<Pending> pending(files.size());
  auto fail = [](Pending& p, const char* what) {
    p.file->written = false;
    p.file->error = std::string(what) + ": " + std::strerror(errno);
  };
  // Takes the file out of the batch: its temporary file goes, the path stays as it was.
  auto abandon = [&](Pending& p, const char* what) {
    const int saved = errno;
    p.fd.Close();
    if (!p.temp.empty()) ::unlink(p.temp.c_str());
    p.temp.clear();
    errno = saved;
    fail(p, what);
  };

  for (size_t i = 0; i < files.size(); ++i) {
    Pending& p = pending[i];
    p.file = &files[i];
    p.file->written = false;
    p.file->error.clear();
    if (known_->Holds(p.file->path, &p.file->bytes, durable)) {
      p.file->written = true;  // it holds these bytes already
      continue;
    }
    // A name already taken is never opened: another is tried.
    p.temp = MakeAtTemporaryName(p.file->path, [&](const std::string& temp) {
      p.fd.fd = CreateTemporary(temp);
      return p.fd.fd >= 0;
    });
    if (p.temp.empty()) {
      fail(p, "cannot create a temporary file");
      continue;
    }
    const std::string& bytes = p.file->bytes;
    size_t done = 0;
    while (done < bytes.size()) {
      const long n = WriteSome(p.fd.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        abandon(p, "cannot write the temporary file");
        break;
      }
      done += static_cast<size_t>(n);  // a short write goes on with the rest
    }
  }

  if (durable) {
#ifndef __EMSCRIPTEN__
    // Every file's writing to the disk starts now, so the flushes below find most of it done and
    // the file system can commit the files together. (The browser's file system is in memory: its
    // flush has nothing to wait for, and the page stores the folder after the save.)
    for (Pending& p : pending)
      if (p.fd.fd >= 0) ::sync_file_range(p.fd.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    for (Pending& p : pending)
      if (p.fd.fd >= 0 && SyncFile(p.fd.fd) != 0) abandon(p, "cannot flush the temporary file");
  }

  std::vector<std::string> folders;  // of the replaced files, each once
  for (Pending& p : pending) {
    if (p.fd.fd < 0) continue;
    const bool seen = ::fstat(p.fd.fd, &p.written) == 0;
    if (p.fd.Close() != 0) {
      abandon(p, "cannot close the temporary file");
      continue;
    }
    if (Replace(p.temp, p.file->path) != 0) {
      abandon(p, "cannot replace the file");
      continue;
    }
    p.file->written = true;
    // Looked at again once in place: the rename itself moves the file's change time.
    struct stat placed {};
    if (seen && ::lstat(p.file->path.c_str(), &placed) == 0 && placed.st_dev == p.written.st_dev &&
        placed.st_ino == p.written.st_ino)
      known_->Remember(p.file->path, p.file->bytes, placed, durable);
    else
      known_->files.erase(p.file->path);
    DropSwappedOut(p.temp, durable);
    if (durable) {
      std::string folder = Folder(p.file->path);
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
  }
  for (const std::string& folder : folders) SyncFolder(folder);
}

int FileSystem::SyncFolder(const std::string& folder) {
  UniqueFd dir;
  dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return dir.fd >= 0 ? ::fsync(dir.fd) : -1;
}

bool FileSystem::WriteAtomic(const std::string& path, std::string_view bytes, bool durable, std::string* error) {
  FileWrite file;
  file.path = path;
  file.bytes = std::string(bytes);
  WriteAtomicAll(std::span(&file, 1), durable);
  if (!file.written && error) *error = file.error;
  return file.written;
}

void FileSystem::DropSwappedOut(const std::string& temp, bool durable) {
  if (!durable) {
    // Without flushes the old file was most likely never written to the disk (it was written moments
    // ago by a write like this one), so it has no disk blocks to free: removing it is cheap.
    ::unlink(temp.c_str());
    return;
  }
  // A handle keeps the old file alive past its name, so that the name goes now and the blocks are
  // freed when the handle closes, on the closer's thread. Without a handle it goes here and now.
  const int handle = ::open(temp.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (::unlink(temp.c_str()) != 0 || handle < 0) {
    if (handle >= 0) ::close(handle);
    return;
  }
  if (!closer_) closer_ = std::make_unique<DeferredClose>();
  closer_->Close(handle);
}

int FileSystem::RemoveTemporaries(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;  // a link goes, never what it points at
  }
  return removed;
}

}  // namespace engine
