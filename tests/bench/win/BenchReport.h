// Figures of the benchmarks that run under Wine, written as Google Benchmark's JSON so that
// one table shows them beside the native ones: one record per figure and repetition, its time
// in nanoseconds and a label naming its baseline and goal ("vs NAME; goal 20ms").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class CBenchReport {
 public:
  void Add(const std::string& name, const std::string& label, int repetition, double ns) {
    m_Records.push_back(Record{name, label, repetition, ns});
  }

  bool Write(const std::string& path) const {
    FILE* out = fopen(path.c_str(), "w");
    if (!out) return false;
    fputs("{\n  \"context\": {\"executable\": \"wine\"},\n  \"benchmarks\": [", out);
    for (size_t i = 0; i < m_Records.size(); ++i) {
      const Record& r = m_Records[i];
      fprintf(out,
              "%s\n    {\"name\": \"%s\", \"run_name\": \"%s\", \"run_type\": \"iteration\", "
              "\"repetition_index\": %d, \"iterations\": 1, \"real_time\": %.1f, "
              "\"cpu_time\": %.1f, \"time_unit\": \"ns\", \"label\": \"%s\"}",
              i ? "," : "", r.name.c_str(), r.name.c_str(), r.repetition, r.ns, r.ns,
              r.label.c_str());
    }
    fputs("\n  ]\n}\n", out);
    return fclose(out) == 0;
  }

 private:
  struct Record {
    std::string name, label;
    int repetition;
    double ns;
  };
  std::vector<Record> m_Records;
};
