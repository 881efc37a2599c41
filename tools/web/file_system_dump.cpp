// Prints what the file layer does in a fresh folder, step by step: whole-file writes over nothing, over a
// file and over a link, reads of what is not a regular file, the temporaries a killed write leaves, and a
// batch where one file fails. tools/web/check_same_output.sh builds it for the desktop and for the browser
// (its in-memory file system) and compares the two.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_system.h"

namespace {

std::string folder;

std::string At(const std::string& name) { return folder + "/" + name; }

void List(const char* when) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) name = name.substr(0, name.find(".tmp-")) + ".tmp-*";
    names.push_back(name + (entry.is_symlink() ? "@" : ""));
  }
  std::sort(names.begin(), names.end());
  std::printf("%s:", when);
  for (const std::string& n : names) std::printf(" %s", n.c_str());
  std::printf("\n");
}

void Read(engine::FileSystem& files, const std::string& name, size_t max) {
  const engine::FileRead r = files.ReadRegularFile(At(name), max);
  std::printf("read %s: %s%s%s\n", name.c_str(), r.bytes ? ("\"" + *r.bytes + "\"").c_str() : "",
              r.missing ? "missing" : "", r.error.c_str());
}

void Write(engine::FileSystem& files, const std::string& name, const std::string& bytes) {
  std::string error;
  const bool ok = files.WriteAtomic(At(name), bytes, true, &error);
  std::printf("write %s: %s%s\n", name.c_str(), ok ? "written" : "failed: ", error.c_str());
}

}  // namespace

int main() {
  char pattern[] = "/tmp/cq-files-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  {
    engine::FileSystem files;
    Write(files, "gamedata.txt", "first");
    Write(files, "gamedata.txt", "second, longer");
    Read(files, "gamedata.txt", 100);
    Read(files, "gamedata.txt", 5);
    Read(files, "nothing.txt", 100);
    std::ofstream(At("target.txt")) << "kept";
    symlink(At("target.txt").c_str(), At("linked.txt").c_str());
    Write(files, "linked.txt", "replaces the link");
    Read(files, "target.txt", 100);
    mkdir(At("folder").c_str(), 0755);
    Read(files, "folder", 100);
    List("after the writes");

    std::ofstream(At("gamedata.txt.tmp-0123456789abcdef")) << "left by a killed write";
    std::ofstream(At("gamedata.txt.tmp-notmine")) << "not one of ours";
    std::printf("temporaries removed: %d\n", files.RemoveTemporaries(folder));
    List("after the clean-up");

    engine::FileWrite batch[3] = {{At("a.txt"), "1"}, {At("missing/b.txt"), "2"}, {At("gamedata.txt"), "3"}};
    files.WriteAtomicAll(batch, true);
    for (const engine::FileWrite& f : batch)
      std::printf("batch %s: %s\n", f.path.substr(folder.size() + 1).c_str(), f.written ? "written" : f.error.c_str());
    Read(files, "gamedata.txt", 100);
    List("after the batch");
  }
  std::filesystem::remove_all(folder);
  return 0;
}
