// The resource generator's jobs: each job writes one or more files into the output folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/resources/canvas.h"
#include "tools/resources/text.h"

namespace resgen {

// What a job writes through; one per worker thread.
class Output {
 public:
  Output(std::string folder, Fonts& fonts) : folder_(std::move(folder)), fonts_(fonts) {}

  Fonts& fonts() { return fonts_; }
  const std::string& folder() const { return folder_; }

  void png(const std::string& name, const Canvas& canvas);
  void bytes(const std::string& name, const std::string& data);
  void copy(const std::string& name, const std::string& sourcePath);

  int written() const { return written_; }
  int failed() const { return failed_; }

 private:
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  // Counts a file that was not written and says why on stderr.
  void fail(const std::string& message);

  std::string folder_;
  Fonts& fonts_;
  int written_ = 0;
  int failed_ = 0;
};

struct Job {
  std::string label;
  std::function<void(Output&)> run;
};

struct Settings {
  std::string fontFolder;  // the DejaVu folder
};

void addCardJobs(std::vector<Job>& jobs);
void addTableJobs(std::vector<Job>& jobs);
void addScreenJobs(std::vector<Job>& jobs);
void addSoundJobs(std::vector<Job>& jobs);
void addDataJobs(std::vector<Job>& jobs, const Settings& settings);

// "Name_%d" with one number, as the game names its numbered files.
std::string numbered(const char* pattern, int a);
std::string numbered(const char* pattern, int a, int b);
std::string numbered(const char* pattern, int a, int b, int c);

}  // namespace resgen
