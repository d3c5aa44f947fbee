// Every file the generator writes, as named jobs that can run on any worker thread.
#pragma once
#include "Writers.h"
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Job {
  std::string label;
  // The row of kAssetParts (Inputs.h) whose inputs the job's drawing may use; null for a
  // file that is no artwork (the credits).
  const char* part;
  // Writes its files below the output directory.
  std::function<void(const std::string& outDir)> run;
};

std::vector<Job> AllJobs();

}  // namespace gen
