/*
 * Stores the selection music flag and logs every call, repeats included.
 */
#include "audio/sound_manager.h"

#include "platform/log.h"

void SoundManager::SetSelectionScreenMusic(bool check) {
  selectionMusic_ = check;
  sky::log::info("Selection screen music {}", check ? "on" : "off");
}
