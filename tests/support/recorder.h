#pragma once
// A component that writes each lifecycle moment it receives into a shared
// journal, so tests can compare the order of moments across objects.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace skytest {

class Recorder : public sky::Component {
 public:
  explicit Recorder(std::vector<std::string>& journal, std::string label = {})
      : journal_(&journal), label_(std::move(label)) {}

  int updates = 0;
  int fixedUpdates = 0;
  int lateUpdates = 0;

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    ++updates;
    if (updates == 1) note("first-update");
  }
  void onFixedUpdate() override {
    ++fixedUpdates;
    if (fixedUpdates == 1) note("first-fixed");
  }
  void onLateUpdate() override { ++lateUpdates; }
  void onApplicationQuit() override { note("quit"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* moment) {
    journal_->push_back((label_.empty() ? gameObject().name : label_) + ":" + moment);
  }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace skytest
