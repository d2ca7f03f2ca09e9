// The log of a random run: numbered lines, the last few kept in memory.
#include "abuse/action_log.h"

namespace lumiframe::app::abuse {

// An empty path leaves file_ null, and so does a failed open; the log then lives in memory and on
// stdout alone. printEvery must not be zero, because Record takes the count modulo it.
ActionLog::ActionLog(int printEvery, const std::filesystem::path& file)
    : printEvery_(printEvery), file_(file.empty() ? nullptr : std::fopen(file.c_str(), "w")) {}

ActionLog::~ActionLog() {
  if (file_) std::fclose(file_);
}

void ActionLog::Record(const std::string& action) {
  const std::lock_guard lock(mutex_);
  const std::string line = "#" + std::to_string(++count_) + " " + action + "\n";
  Keep(line);
  // With printEvery 100, actions 100, 200 and 300 reach stdout, while the lines between go to
  // memory and the file.
  if (count_ % printEvery_ == 0) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
}

void ActionLog::Note(const std::string& what) {
  const std::lock_guard lock(mutex_);
  Keep("    " + what + "\n");
}

void ActionLog::Keep(const std::string& line) {
  if (file_) {
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
  }
  last_.push_back(line);
  // Notes take places too, so the 40 lines kept can hold fewer than 40 actions.
  if (last_.size() > kKept) last_.pop_front();
}

long long ActionLog::Count() const {
  const std::lock_guard lock(mutex_);
  return count_;
}

std::string ActionLog::Last() const {
  const std::lock_guard lock(mutex_);
  std::string lines;
  for (const std::string& line : last_) lines += line;
  return lines;
}

}  // namespace lumiframe::app::abuse
