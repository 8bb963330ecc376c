/*
 * Puts a component on its renderer list when enabled and takes it off when disabled or destroyed;
 * a non-null list pointer marks membership.
 */
#include "platform/render/drawable.h"

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace sky {

Drawable::~Drawable() {
  if (registration_->list) registration_->list->remove(*this);
}

void Drawable::onEnable() {
  if (registration_->list) return;
  if (Renderer* r = engine().service<Renderer>()) listWith(*r);
}

void Drawable::onDisable() {
  if (registration_->list) registration_->list->remove(*this);
}

}  // namespace sky
