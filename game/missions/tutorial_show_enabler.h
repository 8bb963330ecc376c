#pragma once
// What only a player who has not done the tutorial meets: its object goes once
// "Tutorial_Done" is saved as 1. A car the player drives into its trigger stops
// being pushed about, and the barrier's animation starts.

#include "platform/component.h"
#include "platform/handle.h"

class Tutorial_Show_Enabler : public sky::Component {
 public:
  sky::Handle<sky::GameObject> transformButton;  // carries an animator
  sky::Handle<sky::GameObject> car;              // carries a rigid body

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;
  void onTriggerEnter(sky::Collider& other) override;
};
