/*
 * Runs a program to its end with a script as its input: a fork wired to three pipes, then one poll
 * loop that writes the script and gathers both outputs. The loop normally ends when both outputs
 * are closed or the time is up, and only then is the child waited for.
 */
#include "support/run_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace cqtest {

GameRun RunGame(const std::vector<std::string>& args, const std::string& script,
                const std::map<std::string, std::string>& env, int timeoutSeconds) {
  return RunProgram(CQ_GAME_BINARY, args, script, env, timeoutSeconds);
}

GameRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                   const std::map<std::string, std::string>& env, int timeoutSeconds) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must not keep in[1]: its own copy of the write end would stop it from ever seeing
    // the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    for (auto& [k, v] : env) {
      if (v.empty())
        unsetenv(k.c_str());
      else
        setenv(k.c_str(), v.c_str(), 1);
    }
    std::vector<char*> argv;
    std::string binary = program;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Feed the script and read both outputs without letting either pipe fill up.
  size_t written = 0;
  // A script larger than the pipe's free space is written in pieces; a blocking write could hang
  // against a program that is itself stuck on full output.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  GameRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool outOpen = true, errOpen = true, inOpen = true;
  while (outOpen || errOpen) {
    // Checked before the poll, so an empty script closes the input in the first round.
    if (inOpen && written == script.size()) {
      close(in[1]);
      inOpen = false;
    }
    // poll skips entries with a negative descriptor, so finished streams keep their slots and
    // report nothing.
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inOpen ? in[1] : -1, POLLOUT, 0}};
    if (!outOpen) fds[0].fd = -1;
    if (!errOpen) fds[1].fd = -1;
    // Waking at least every 200 ms lets the deadline be noticed while the program is silent.
    if (poll(fds, 3, 200) < 0) break;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      // A hang-up may come without POLLIN; the read then returns 0 and marks the stream as
      // finished.
      if (fds[i].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n <= 0) {
          (i == 0 ? outOpen : errOpen) = false;
        } else {
          (i == 0 ? run.out : run.err).append(buf, static_cast<size_t>(n));
        }
      }
    }
    if (inOpen && (fds[2].revents & POLLOUT)) {
      const ssize_t n = write(in[1], script.data() + written, script.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      else if (n < 0 && errno != EAGAIN) {
        close(in[1]);
        inOpen = false;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
  }
  if (inOpen) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace cqtest
