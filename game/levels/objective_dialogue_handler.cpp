/*
 * Keeps the level's objective and shows it in the dialog; OK restores the time scale before
 * ShowControls is raised, so listeners run with time at normal speed.
 */
#include "levels/objective_dialogue_handler.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"

void ObjectiveDialogueHandler::onStart() {
  if (SoundManager::instance) SoundManager::instance->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::SetObjectiveText(const std::string& text) {
  // Stored apart from the text field, so objectiveText() answers even when the field is empty.
  state_->objectiveText = text;
  if (objectiveTextField) objectiveTextField->setText(text);
}

void ObjectiveDialogueHandler::OkButtonClicked() {
  SoundManager::click();
  engine().setTimeScale(1);
  ShowControls.raise(gameObject());
}

void ObjectiveDialogueHandler::handles(sky::HandleFields& fields) const {
  fields.required("objectiveTextField", objectiveTextField);
}
