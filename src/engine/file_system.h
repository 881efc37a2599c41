// Files and folders as the game uses them: existence tests, folder creation,
// whole-file reads and atomic whole-file writes.
//
// The data folder is outside input: a player, another program or a damaged
// disk may put anything at a save file's name. Its files are read with
// ReadRegularFile, which reads only a regular file within a size limit and
// says what stands there instead; ReadAll reads whatever a path yields (the
// built-in assets, a file named on the command line).
//
// What WriteAtomic promises, durable or not:
//   1. At every moment the path holds the old file whole or the new one
//      whole, never a mix, a truncated file or nothing (the data goes to a
//      temporary file in the same folder that is then swapped or renamed
//      over the path; a rename within one folder is atomic).
//   2. On failure (false) the path is as it was, the temporary file is
//      removed, and error says which step failed and why.
//   3. The temporary file is created new and exclusive under a name no
//      other process uses ("<name>.tmp-" and 16 random hex digits): never
//      through a link, never over an existing file. Whatever stands at the
//      path itself (a link, a pipe) is replaced, never written through.
//   4. A process killed part of the way through leaves at most its
//      temporary file behind; RemoveTemporaries takes those away, and they
//      are never read as the file itself.
//   5. With durable set, the file's data reach the disk (fsync) before the
//      rename, and the folder is flushed after it, so the new file outlives
//      a power cut once WriteAtomic has returned. A failing flush of the
//      folder is not reported: the path is whole either way (1).
//
// WriteAtomicAll replaces several files, each as WriteAtomic replaces one:
// every promise holds for each path on its own, a file that fails is left as
// it was and the others go on. It waits for the disk together: every file
// is written before any is flushed (their writing to the disk started at
// once), every flushed file is renamed before each folder is flushed, once.
// The file an exchange puts out of a path loses its name at once; its last
// handle is closed on a thread of its own, where the disk blocks are freed.
//
// A write of the bytes a file already holds is left out (reported written,
// nothing written or flushed): the bytes this object last read from that
// path with ReadRegularFile or wrote to it, when the file still stands there
// unchanged since (the same file, size, modification and change time as
// then: file_identity.h). A file that could not be read, or was changed by
// anything else, is written.
//
// In the browser the files live in the page's memory (the page stores the
// folder after each save): a path is replaced by rename, the flushes have
// nothing to wait for, and nothing runs on another thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What ReadRegularFile found at a path.
struct FileRead {
  std::optional<std::string> bytes;  // the whole file, when it was read
  bool missing = false;              // nothing is at the path
  std::string error;                 // otherwise what stands there or what failed ("it is a named pipe, not a file")
  bool tooLarge = false;             // a regular file (or a link to one) larger than the limit
};

class DeferredClose;

// The bytes the path yields, read whole, or nullopt when it can't be opened or read (a folder among them).
std::optional<std::string> ReadWholeFile(const std::string& path);

// One file of WriteAtomicAll: where it goes, what it holds, and how it went.
struct FileWrite {
  std::string path;
  std::string bytes;
  bool written = false;  // set when the path holds the new bytes
  std::string error;     // otherwise which step failed and why
};

class FileSystem {
 public:
  FileSystem();
  virtual ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  virtual bool Exists(const std::string& path) const;
  virtual bool IsDirectory(const std::string& path) const;
  // Creates the folder and its missing parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::string& path);
  // The bytes the path yields, or nullopt when it can't be opened or read.
  virtual std::optional<std::string> ReadAll(const std::string& path) const;
  // A regular file (a link to one counts) of at most maxBytes, read whole. A
  // folder, pipe, device or socket is not opened for reading and a larger
  // file is not read: bytes stay empty and error says which it was. Never
  // blocks on a pipe and never reads more than maxBytes + 1 bytes.
  virtual FileRead ReadRegularFile(const std::string& path, size_t maxBytes) const;
  // Whether the path still holds what this object last read from it or wrote to it (with durable, on
  // the disk): the same file, size, modification and change time. A write of those bytes would be left out.
  bool StillHolds(const std::string& path, bool durable) const;
  // Replaces the file as promised above; on failure error says why.
  bool WriteAtomic(const std::string& path, std::string_view bytes, bool durable, std::string* error);
  // Replaces the files as promised above, waiting for the disk once for all.
  virtual void WriteAtomicAll(std::span<FileWrite> files, bool durable);
  // Removes from the folder the temporary files that WriteAtomic leaves when
  // its process is killed (links among them are removed, never followed).
  // Only safe while no other process writes there. Returns how many went.
  int RemoveTemporaries(const std::string& folder);

  // Puts the file at path also under copy, as kept_copy.h says; false, with error saying why, when it can't.
  bool KeepCopy(const std::string& path, const std::string& copy, std::string* error);
  // The copying KeepCopy falls back on: the bytes of the regular file at path, flushed, under copy.
  bool KeepCopyOfBytes(const std::string& path, const std::string& copy, std::string* error);

  // Whether writes wait for the disk (on by default; benchmarks switch it off to compare).
  bool durableWrites = true;

 protected:
  // The steps of an atomic write, one system call each, so that tests can make
  // any one of them fail (returning what the call returns, with errno set).
  // open(O_CREAT | O_EXCL | O_NOFOLLOW) of the temporary file.
  virtual int CreateTemporary(const std::string& temp);
  // One write(2) of at most size bytes; may write fewer.
  virtual long WriteSome(int fd, const char* data, size_t size);
  // fsync(2) of the temporary file.
  virtual int SyncFile(int fd);
  // Puts the temporary file in the path's place (swap or rename); 0 or -1.
  // After a swap the old file stands under the temporary name.
  virtual int Replace(const std::string& temp, const std::string& path);
  // fsync(2) of a folder whose entries changed (its renames reach the disk).
  virtual int SyncFolder(const std::string& folder);
  // The steps of a kept copy that some file systems refuse: link(2) of the file under a second name (never
  // following a link at from), and fchmod(2) of a byte copy.
  virtual int LinkFile(const std::string& from, const std::string& to);
  virtual int ChangeMode(int fd, unsigned mode);

 private:
  struct Pending;
  struct KnownFiles;
  // Takes away the file a swap left under the temporary name, if any.
  void DropSwappedOut(const std::string& temp, bool durable);

  std::unique_ptr<DeferredClose> closer_;  // started by the first durable write that swaps a file out
  std::unique_ptr<KnownFiles> known_;      // what each file was last seen to hold
};

std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace engine
