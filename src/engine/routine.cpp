/*
 * Runs coroutines under numeric ids: Start takes over the frame and runs the first step, a wait
 * files the id for the next frame or a time, and Tick passes the ids that are due to Resume. The
 * waiting lists hold ids rather than handles, so an id whose routine has ended in the meantime is
 * simply not found.
 */
#include "engine/routine.h"

#include <algorithm>
#include <limits>

namespace engine {

RoutineRunner::~RoutineRunner() {
  for (auto& [id, e] : running_) e.handle.destroy();
}

uint64_t RoutineRunner::Start(Routine routine, const void* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const uint64_t id = nextId_++;
  h.promise().runner = this;
  h.promise().id = id;
  running_.emplace(id, Entry{h, owner});
  Resume(id);
  return id;
}

void RoutineRunner::Resume(uint64_t id) {
  auto it = running_.find(id);
  if (it == running_.end() || current_ == id) return;
  // Copied out because the step may start other routines, and an insertion into the map can
  // invalidate the iterator.
  Routine::Handle h = it->second.handle;
  // A step may start or resume another routine, so the outer one's state is put back afterwards.
  const uint64_t outer = current_;
  const bool outerStop = stopCurrent_;
  current_ = id;
  stopCurrent_ = false;
  h.resume();
  const bool stop = stopCurrent_;
  current_ = outer;
  stopCurrent_ = outerStop;
  if (h.done() || stop) {
    // The error lives in the coroutine frame, so the handler runs before Finish destroys it.
    if (h.done() && h.promise().error && onError_) onError_(h.promise().error);
    Finish(id);
  }
}

void RoutineRunner::Finish(uint64_t id) {
  auto it = running_.find(id);
  if (it == running_.end()) return;
  Routine::Handle h = it->second.handle;
  // Erased first, so that destructors run by destroy() no longer find this id.
  running_.erase(it);
  h.destroy();
}

void RoutineRunner::Stop(uint64_t id) {
  if (id == current_) {
    stopCurrent_ = true;  // it is running right now: end it when it suspends
    return;
  }
  Finish(id);
}

void RoutineRunner::StopOwnedBy(const void* owner) {
  if (!owner || running_.empty()) return;
  // Collected first because Stop erases from the map being walked.
  std::vector<uint64_t> ids;
  for (auto& [id, e] : running_)
    if (e.owner == owner) ids.push_back(id);
  for (uint64_t id : ids) Stop(id);
}

double RoutineRunner::NextDue() const {
  if (!nextFrame_.empty()) return now_;
  double due = std::numeric_limits<double>::infinity();
  for (const auto& [time, id] : timers_) due = std::min(due, time);
  return due;
}

void RoutineRunner::Tick(double gameTime) {
  now_ = gameTime;
  dueNow_.clear();
  // A routine that waits for the next frame again while being resumed lands in the emptied list,
  // not in this pass.
  dueNow_.swap(nextFrame_);
  for (size_t i = 0; i < timers_.size();) {
    if (timers_[i].first <= gameTime) {
      dueNow_.push_back(timers_[i].second);
      // The last timer fills the gap, so i stays put to test it too.
      timers_[i] = timers_.back();
      timers_.pop_back();
    } else {
      ++i;
    }
  }
  for (uint64_t id : dueNow_) Resume(id);
  dueNow_.clear();
}

}  // namespace engine
