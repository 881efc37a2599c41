/*
 * Runs the game as a child process and talks to it over two descriptors: script lines go in
 * through a socket, printed lines come back through a pipe into buffer_. status_ stays -1 until a
 * wait has collected the child; Signal, Kill and the destructor look at it first, because after
 * that the process id may belong to another process.
 */
#include "support/live_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace cqtest {

LiveGame::LiveGame(const std::string& dataDir, const std::string& display) {
  // The script goes through a socket so that a game that died makes a send fail instead of raising SIGPIPE.
  int in[2], out[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, in) != 0 || pipe(out) != 0) return;
  const std::string log = dataDir + ".log";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    close(in[1]);
    close(out[0]);
    if (!display.empty()) {
      setenv("DISPLAY", display.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--seed", "1", "--data-dir", dataDir.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
    } else {
      execl(CQ_GAME_BINARY, CQ_GAME_BINARY, "--headless", "--seed", "1", "--data-dir", dataDir.c_str(), "--script",
            "-", static_cast<char*>(nullptr));
    }
    // Reached only when exec failed. _exit leaves out the exit handlers and the buffered output
    // that the child copied from the test process.
    _exit(127);
  }
  close(in[0]);
  // If the parent kept this write end too, read would never report the end of the output, and
  // DumpRecords would sit out its deadline after a crash.
  close(out[1]);
  toGame_ = in[1];
  fromGame_ = out[0];
  logPath_ = log;
}

LiveGame::~LiveGame() {
  if (toGame_ >= 0) close(toGame_);
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fromGame_ >= 0) close(fromGame_);
}

void LiveGame::Send(const std::string& lines) {
  if (send(toGame_, lines.data(), lines.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(lines.size()))
    ADD_FAILURE() << "the game no longer reads its script";
}

std::vector<std::string> LiveGame::DumpRecords() {
  Send("dump records\n");
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The answer has no end mark, so the line that starts with "QuestionData[10] " counts as its
  // last; rfind from 0 matches only at the start.
  while (lines.empty() || lines.back().rfind("QuestionData[10] ", 0) != 0) {
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      lines.push_back(buffer_.substr(0, nl));
      buffer_.erase(0, nl + 1);
      continue;
    }
    // One budget of 30 s covers the whole answer: output that trickles in does not extend it.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fromGame_, POLLIN, 0};
    char chunk[65536];
    ssize_t n = 0;
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
        (n = read(fromGame_, chunk, sizeof chunk)) <= 0) {
      ADD_FAILURE() << "the game stopped answering; printed so far: " << buffer_;
      return lines;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  return lines;
}

int LiveGame::Quit() {
  Send("quit\n");
  close(toGame_);
  toGame_ = -1;
  return WaitForEnd(3000);
}

int LiveGame::Signal(int signal) {
  if (pid_ <= 0 || status_ >= 0) return status_;
  kill(pid_, signal);
  return WaitForEnd(1000);
}

int LiveGame::WaitForEnd(int hundredths) {
  int status = 0;
  pid_t done = 0;
  // waitpid gives 0 while the child runs, so 3000 tries 10 ms apart make about 30 s.
  for (int i = 0; i < hundredths && (done = waitpid(pid_, &status, WNOHANG)) == 0; ++i) usleep(10000);
  if (done != pid_) return -1;  // still running: the destructor ends it
  // A death by SIGKILL becomes 128 + 9 = 137; either way the value is not negative, which marks
  // the child as collected.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

void LiveGame::Kill() {
  if (pid_ <= 0 || status_ >= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = 128 + SIGKILL;
}

std::string LiveGame::Log() const {
  std::ifstream in(logPath_, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace cqtest
