// The page store: records not yet on disk are the page's truth, a failed save is tried again at
// the next chance, and with the writer thread the newest records of a page win.
#include "scene/PageStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace {

typedef CPageStore::Records Records;

Records Stickers(std::initializer_list<int> ids) {
  Records records;
  for (int id : ids) records.push_back({id, 10 * id, 20, 11, 0});
  return records;
}

// A disk the test controls: it fails while `failing`, and with `hold` it keeps each write
// waiting until released, so that what is queued meanwhile can be looked at.
struct FakeDisk {
  std::mutex mutex;
  std::condition_variable changed;
  bool failing = false;
  bool hold = false;
  int waiting = 0;
  std::map<int, Records> files;
  std::vector<int> writes;

  bool Write(int page, const Records& records) {
    std::unique_lock<std::mutex> lock(mutex);
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [this] { return !hold; });
    --waiting;
    writes.push_back(page);
    if (failing) return false;
    files[page] = records;
    return true;
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex);
    hold = true;
  }
  void WaitForWriter() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting > 0; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    hold = false;
    changed.notify_all();
  }
};

TEST(PageStore, WithoutTheWriterASaveIsOnDiskWhenItReturnsAndAFailedOneIsKept) {
  FakeDisk disk;
  CPageStore store([&](int page, const Records& r) { return disk.Write(page, r); });
  Records got;

  EXPECT_TRUE(store.Save(1, Stickers({1, 2})));
  EXPECT_EQ(Stickers({1, 2}), disk.files[1]);
  EXPECT_FALSE(store.Pending(1, got)) << "written records are the file's";
  EXPECT_FALSE(store.TakeFailure());

  disk.failing = true;
  EXPECT_FALSE(store.Save(1, Stickers({1, 2, 3})));
  ASSERT_TRUE(store.Pending(1, got));
  EXPECT_EQ(Stickers({1, 2, 3}), got) << "a page whose save failed comes back as it was left";
  EXPECT_EQ(Stickers({1, 2}), disk.files[1]);
  EXPECT_TRUE(store.TakeFailure());
  EXPECT_FALSE(store.TakeFailure()) << "told once";

  // Another page's save is the next chance for the failed one; both fail again, quietly.
  EXPECT_FALSE(store.Save(0, Stickers({5})));
  EXPECT_EQ((std::vector<int>{1, 1, 0, 1}), disk.writes);
  EXPECT_FALSE(store.TakeFailure());

  disk.failing = false;
  store.Retry();
  EXPECT_EQ(Stickers({1, 2, 3}), disk.files[1]);
  EXPECT_EQ(Stickers({5}), disk.files[0]);
  EXPECT_FALSE(store.Pending(0, got));
  EXPECT_FALSE(store.Pending(1, got));
  store.Retry();
  EXPECT_EQ(6u, disk.writes.size()) << "nothing left to try";
}

TEST(PageStore, TheWriterThreadTakesTheNewestRecordsOfAPageAndFlushWaitsForThem) {
  FakeDisk disk;
  CPageStore store([&](int page, const Records& r) { return disk.Write(page, r); });
  store.StartWriter();
  Records got;

  disk.Hold();
  EXPECT_FALSE(store.Save(1, Stickers({1})));
  disk.WaitForWriter();  // the first write is under way and waits
  store.Save(1, Stickers({1, 2}));
  store.Save(1, Stickers({1, 2, 3}));
  store.Save(2, Stickers({7}));
  ASSERT_TRUE(store.Pending(1, got));
  EXPECT_EQ(Stickers({1, 2, 3}), got) << "while queued, the newest records are the page";
  disk.Release();
  store.Flush();

  EXPECT_EQ(Stickers({1, 2, 3}), disk.files[1]);
  EXPECT_EQ(Stickers({7}), disk.files[2]);
  EXPECT_EQ((std::vector<int>{1, 1, 2}), disk.writes) << "the records in between are skipped";
  EXPECT_FALSE(store.Pending(1, got));
  EXPECT_FALSE(store.Pending(2, got));
}

TEST(PageStore, TheWriterThreadKeepsAFailedPageAndEndsWhatIsQueuedWhenTheStoreGoes) {
  FakeDisk disk;
  Records got;
  {
    CPageStore store([&](int page, const Records& r) { return disk.Write(page, r); });
    store.StartWriter();
    disk.failing = true;
    store.Save(0, Stickers({4}));
    store.Flush();
    ASSERT_TRUE(store.Pending(0, got));
    EXPECT_EQ(Stickers({4}), got);
    EXPECT_TRUE(store.TakeFailure());

    disk.failing = false;
    disk.Hold();
    store.Save(1, Stickers({9}));  // also the next chance of page 0
    disk.WaitForWriter();
    disk.Release();
  }  // the destructor lets the writer finish
  EXPECT_EQ(Stickers({4}), disk.files[0]);
  EXPECT_EQ(Stickers({9}), disk.files[1]);
}

// The window's loop sleeps until a message comes: the writer says when it has tried, so that a
// failed save is told at once. By then its failure is there to take.
TEST(PageStore, TheWriterSaysWhenItHasTriedAndTheFailureIsThereToTake) {
  FakeDisk disk;
  std::mutex mutex;
  std::condition_variable told;
  std::vector<bool> failures;  // TakeFailure as seen from each "tried"
  CPageStore* self = nullptr;
  CPageStore store([&](int page, const Records& r) { return disk.Write(page, r); });
  self = &store;
  store.StartWriter([&] {
    const bool failed = self->TakeFailure();
    std::lock_guard<std::mutex> lock(mutex);
    failures.push_back(failed);
    told.notify_all();
  });
  const struct {
    bool failing;
    bool told;
  } cases[] = {{false, false}, {true, true}, {true, false}};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    disk.failing = cases[i].failing;
    store.Save(int(i), Stickers({int(i) + 1}));
    std::unique_lock<std::mutex> lock(mutex);
    told.wait(lock, [&] { return failures.size() > i; });
    EXPECT_EQ(cases[i].told, failures[i]) << "save " << i;
  }
  store.Flush();
}

}  // namespace
