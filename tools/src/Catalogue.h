// Every file the generator writes, as named jobs that can run on any worker thread.
#pragma once
#include "Writers.h"
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Job {
  std::string label;
  // Writes its files below the output directory.
  std::function<void(const std::string& outDir)> run;
};

std::vector<Job> AllJobs();

}  // namespace gen
