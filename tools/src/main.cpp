// vellora-assets OUTDIR                 writes every asset of the album below OUTDIR
// vellora-assets --preview ASSETDIR PNG  writes a contact sheet of what ASSETDIR holds
#include "Catalogue.h"
#include "Preview.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace {

int Generate(const std::string& out, unsigned threads) {
  std::vector<gen::Job> jobs = gen::AllJobs();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errLock;
  auto worker = [&] {
    for (size_t i; !failed && (i = next++) < jobs.size();) {
      try {
        jobs[i].run(out);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(errLock);
        std::fprintf(stderr, "vellora-assets: %s: %s\n", jobs[i].label.c_str(), e.what());
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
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
  if (const char* env = std::getenv("VELLORA_ASSET_JOBS")) threads = unsigned(std::atoi(env));
  if (threads < 1) threads = 1;
  if (threads > 16) threads = 16;
  return Generate(argv[1], threads);
}
