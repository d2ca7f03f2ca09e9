// RandomDialogs: answers every question of the window at random, always with something a user
// could have chosen (a file of the run's scratch folder) or Cancel.
#pragma once

#include <filesystem>
#include <vector>

#include "abuse/action_log.h"
#include "abuse/random_choice.h"
#include "app/shell/dialogs.h"

namespace lumiframe::app::abuse {

// The files a run's answers come from.
struct AnswerFiles {
  std::filesystem::path folder;                 // projects, movies and videos are written here
  std::vector<std::filesystem::path> photos;    // some broken or missing, as users pick them
  std::vector<std::filesystem::path> sounds;    // one not a sound
  std::vector<std::filesystem::path> projects;  // to open; saved ones join them
};

class RandomDialogs final : public Dialogs {
 public:
  // Each question and its answer, and each message, is noted in log.
  RandomDialogs(Random& random, AnswerFiles files, ActionLog& log)
      : random_(random), files_(std::move(files)), log_(log) {}

  // How many questions were asked and messages shown.
  int Questions() const { return questions_; }
  int Messages() const { return messages_; }

  Answer AskToSaveChanges() override;
  std::optional<std::filesystem::path> AskSavePath(const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> AskOpenPath(const std::filesystem::path& folder) override;
  void ShowError(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void ShowWarnings(const std::string& summary, const std::vector<std::string>& lines) override;
  std::vector<std::filesystem::path> AskPhotos(const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> AskMoviePath(const std::filesystem::path&) override;
  std::optional<VideoRequest> AskVideo(const std::filesystem::path& suggestion) override;
  void ShowInformation(const std::string& message) override;
  std::optional<std::filesystem::path> AskPhotoLocation(
      const std::filesystem::path& missing) override;
  std::optional<std::filesystem::path> AskSoundPath(const std::filesystem::path& folder) override;
  void OpenInBrowser(const std::string& address, std::function<void()> failed) override;

 private:
  // True when the user answers this question, false for Cancel; counts the question.
  bool Answers(int cancelPercent);
  // One of files, or Cancel.
  std::optional<std::filesystem::path> PickOrCancel(
      const std::vector<std::filesystem::path>& files);

  // Notes the question and the answer given; returns the answer.
  template <typename T>
  T Noted(const char* question, T answer);
  void NoteMessage(const char* kind, const std::string& message);

  Random& random_;
  AnswerFiles files_;
  ActionLog& log_;
  int questions_ = 0;
  int messages_ = 0;
};

}  // namespace lumiframe::app::abuse
