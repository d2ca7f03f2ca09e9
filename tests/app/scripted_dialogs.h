// ScriptedDialogs: answers the window's questions from a script and records its messages.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/dialogs.h"

namespace lumiframe::app::testing {

// Stands in for the real dialogs so that a test can run without a person: the test fills the
// answer members first, drives the code that asks, then reads the records. Questions answered from
// a queue go through Take, which uses up one answer per call, while photos, moviePath and
// browserFails stay in force until the test changes them. Records are only ever appended to, so
// they keep the order of the calls over the object's whole life.
class ScriptedDialogs final : public Dialogs {
 public:
  // Answers, used in order; a question without a scripted answer is Cancel (or no path).
  std::deque<Answer> saveAnswers;
  std::deque<bool> yesNoAnswers;
  std::deque<std::filesystem::path> savePaths;
  std::deque<std::filesystem::path> openPaths;
  // Not used up: each AskPhotos call returns the same list again, so a test that needs two
  // different picks must reassign it between the calls.
  std::vector<std::filesystem::path> photos;
  // Also kept after use, and AskMoviePath records neither the call nor its folder.
  std::optional<std::filesystem::path> moviePath;
  std::deque<std::filesystem::path> soundPaths;
  std::deque<VideoRequest> videoRequests;
  std::deque<std::filesystem::path> photoLocations;
  bool browserFails = false;

  // What the window asked and said.
  int questionsAsked = 0;
  std::vector<std::string> yesNoQuestions;
  int savePathsAsked = 0;
  // The folder each file dialog was opened in, by dialog: "save", "open", "photos", "sound".
  std::vector<std::pair<std::string, std::filesystem::path>> folders;
  std::vector<std::string> browserAddresses;
  std::vector<std::filesystem::path> videoSuggestions;
  std::vector<std::string> errors;
  std::vector<std::string> information;
  struct Warnings {
    std::string summary;
    std::vector<std::string> lines;
  };
  std::vector<Warnings> warnings;
  std::vector<std::filesystem::path> missingPhotosAsked;

  Answer AskToSaveChanges() override {
    ++questionsAsked;
    return Take(saveAnswers).value_or(Answer::kCancel);
  }
  std::optional<std::filesystem::path> AskSavePath(const std::filesystem::path& folder) override {
    ++savePathsAsked;
    folders.emplace_back("save", folder);
    return Take(savePaths);
  }
  std::optional<std::filesystem::path> AskOpenPath(const std::filesystem::path& folder) override {
    folders.emplace_back("open", folder);
    return Take(openPaths);
  }
  void ShowError(const std::string& message) override { errors.push_back(message); }
  bool AskYesNo(const std::string& question) override {
    yesNoQuestions.push_back(question);
    // With nothing scripted the answer is No, so a test must queue true to get past a
    // confirmation.
    return Take(yesNoAnswers).value_or(false);
  }
  std::vector<std::filesystem::path> AskPhotos(const std::filesystem::path& folder) override {
    folders.emplace_back("photos", folder);
    return photos;
  }
  std::optional<std::filesystem::path> AskMoviePath(const std::filesystem::path&) override {
    return moviePath;
  }
  std::optional<VideoRequest> AskVideo(const std::filesystem::path& suggestion) override {
    videoSuggestions.push_back(suggestion);
    return Take(videoRequests);
  }
  void ShowInformation(const std::string& message) override { information.push_back(message); }
  void ShowWarnings(const std::string& summary, const std::vector<std::string>& lines) override {
    warnings.push_back({summary, lines});
  }
  std::optional<std::filesystem::path> AskPhotoLocation(
      const std::filesystem::path& missing) override {
    missingPhotosAsked.push_back(missing);
    return Take(photoLocations);
  }
  std::optional<std::filesystem::path> AskSoundPath(const std::filesystem::path& folder) override {
    folders.emplace_back("sound", folder);
    return Take(soundPaths);
  }
  void OpenInBrowser(const std::string& address, std::function<void()> failed) override {
    browserAddresses.push_back(address);
    // The callback runs before OpenInBrowser returns, so the caller must be ready for it at once;
    // without browserFails it is not called.
    if (browserFails) failed();
  }

 private:
  // Removes and returns the front answer. With {a, b} queued, three calls give a, b and nullopt.
  // The empty check must come first, because front() on an empty deque is undefined.
  template <typename T>
  static std::optional<T> Take(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
  }
};

}  // namespace lumiframe::app::testing
