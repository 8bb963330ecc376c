#pragma once
// Music and sound effects at the saved volumes. So far only the music switch
// the router uses; the tracks come with the sound work.

#include "platform/component.h"
#include "platform/instance.h"

class SoundManager : public sky::Component {
 public:
  static inline sky::Instance<SoundManager> instance;  // the last one created

  void SetSelectionScreenMusic(bool check);
  bool selectionScreenMusicOn() const { return selectionMusic_; }

 protected:
  void onCreate() override { instance.replace(*this); }

 private:
  bool selectionMusic_ = false;
};
