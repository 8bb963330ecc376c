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

void DrawableList::append(Drawable& d) {
  if (d.registration_->list) d.registration_->list->remove(d);
  *d.registration_ = {this, members_.size()};
  members_.push_back(&d);
}

void DrawableList::remove(Drawable& d) {
  const size_t i = d.registration_->slot;
  if (d.registration_->list != this || i >= members_.size() || members_[i] != &d) return;
  members_[i] = members_.back();
  members_[i]->registration_->slot = i;
  members_.pop_back();
  removedAt(i);
  *d.registration_ = {};
}

void DrawableList::releaseAll() {
  for (Drawable* d : members_) *d->registration_ = {};
  members_.clear();
  clearedAll();
}

}  // namespace sky
