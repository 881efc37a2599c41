// Runs the game binary as a player's machine would, with a script on its
// standard input, and collects what it printed and its exit status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cqtest {

struct GameRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output: the driver's prints
  std::string err;  // standard error: the game's log
};

// env: variables to set (an empty value removes the variable).
GameRun RunGame(const std::vector<std::string>& args, const std::string& script,
                const std::map<std::string, std::string>& env = {}, int timeoutSeconds = 60);
// The same for another program; one that runs past the timeout is killed (its status then says SIGKILL).
GameRun RunProgram(const std::string& binary, const std::vector<std::string>& args, const std::string& script,
                   const std::map<std::string, std::string>& env = {}, int timeoutSeconds = 60);

}  // namespace cqtest
