// vellora-assets OUTDIR                 writes every asset of the album below OUTDIR
// vellora-assets --preview ASSETDIR PNG  writes a contact sheet of what ASSETDIR holds
#include "Catalogue.h"
#include "Inputs.h"
#include "Preview.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

int Generate(const std::string& out, unsigned threads) {
  std::vector<gen::Job> jobs = gen::AllJobs();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errLock;
  // What each part's drawing really used, against what the credits say it is made from.
  std::map<std::string, unsigned> used;
  auto worker = [&] {
    // The atomic counter hands each job to one worker. After a failure no new job starts, but
    // those already running finish.
    for (size_t i; !failed && (i = next++) < jobs.size();) {
      try {
        // This result is discarded; only what is taken after the run is charged to the job.
        gen::TakeNotedInputs();
        jobs[i].run(out);
        const unsigned noted = gen::TakeNotedInputs();
        std::lock_guard<std::mutex> g(errLock);
        // Several jobs may share a part, so their bits are merged: 0x1 and 0x2 give 0x3. Jobs
        // without a part are not checked.
        if (jobs[i].part) used[jobs[i].part] |= noted;
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(errLock);
        std::fprintf(stderr, "vellora-assets: %s: %s\n", jobs[i].label.c_str(), e.what());
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  // Once all workers have joined, used can be read without the lock.
  for (std::thread& t : pool) t.join();
  // After a failed job the notes are incomplete, so the credits are not compared.
  if (failed) return 1;
  for (const gen::AssetPart* p = gen::kAssetParts; p->id; ++p) {
    // A part that no job drew reads as 0 here, so it is reported if its row lists inputs.
    if (used[p->id] == p->inputs) continue;
    std::fprintf(stderr,
                 "vellora-assets: the credits say %s are made from inputs %#x, but the drawing "
                 "used %#x\n",
                 p->words, p->inputs, used[p->id]);
    failed = true;
  }
  for (const auto& [part, inputs] : used)
    if (!gen::FindAssetPart(part.c_str())) {
      std::fprintf(stderr, "vellora-assets: no credits row for part %s\n", part.c_str());
      failed = true;
    }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--preview") return gen::WritePreview(argv[2], argv[3]);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(
        stderr, "usage: vellora-assets OUTDIR\n       vellora-assets --preview ASSETDIR OUT.png\n");
    return 2;
  }
  unsigned threads = std::thread::hardware_concurrency();
  // Text that is not a number gives 0, as hardware_concurrency may when the count is unknown; the
  // lower limit turns both into one thread.
  if (const char* env = std::getenv("VELLORA_ASSET_JOBS")) threads = unsigned(std::atoi(env));
  if (threads < 1) threads = 1;
  if (threads > 16) threads = 16;
  return Generate(argv[1], threads);
}
