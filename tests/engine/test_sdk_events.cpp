// An SDK's event raised on a thread of its own reaches a handler subscribed
// through OnMainThread only on the main thread, at the queue's next drain,
// and only while the handler's owner lives.
#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/sdk_event.h"

namespace {

struct Args {
  int value = 0;
};

TEST(SdkEvents, ARaiseOnAnotherThreadRunsTheHandlerOnTheMainThreadAtTheDrain) {
  engine::MainThreadQueue queue;
  engine::ads::SdkEvent<Args> event;
  auto owner = std::make_shared<int>(0);
  std::vector<std::pair<int, std::thread::id>> heard;
  int sender = 0;
  event.Subscribe(engine::ads::OnMainThread<Args>(queue, owner, [&](const void* from, const Args& a) {
    EXPECT_EQ(from, &sender);
    heard.push_back({a.value, std::this_thread::get_id()});
  }));
  std::thread sdk([&] {
    event.Raise(&sender, {1});
    event.Raise(&sender, {2});
  });
  sdk.join();
  EXPECT_TRUE(heard.empty()) << "nothing runs on the SDK's thread";
  queue.Drain();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].first, 1);
  EXPECT_EQ(heard[1].first, 2);
  for (auto& [value, thread] : heard) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(SdkEvents, AHandlerWhoseOwnerIsGoneByTheDrainIsNotRun) {
  engine::MainThreadQueue queue;
  engine::ads::SdkEvent<Args> event;
  auto owner = std::make_shared<int>(0);
  int runs = 0;
  event.Subscribe(engine::ads::OnMainThread<Args>(queue, owner, [&](const void*, const Args&) { ++runs; }));
  event.Raise(nullptr, {});
  owner.reset();
  queue.Drain();
  EXPECT_EQ(runs, 0);
}

TEST(SdkEvents, NoSubscriberIsCalledAfterClear) {
  engine::ads::SdkEvent<Args> event;
  int calls = 0;
  event.Subscribe([&](const void*, const Args&) { ++calls; });
  event.Raise(nullptr, {});
  event.Clear();
  event.Raise(nullptr, {});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
