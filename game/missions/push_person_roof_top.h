#pragma once
// The roof push's opening: a man is shoved off the roof edge over the avenue
// while the cut-scene camera watches; a second later his fall starts (his
// animator wakes and gravity takes his body), and once he lies in the street
// the pick-up spot and the passer-by who found him appear and the objective
// opens. Starts again whenever its level object is switched on.

#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequence.h"

class PushPerson_RoofTop : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"PushPerson_RoofTop.ShowLevelObjective"};

  // `man` carries the animator of his fall and the rigid body gravity pulls down.
  sky::Handle<sky::GameObject> man, cutscene_camera, pickingSpot, DummyMan;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;

 private:
  sky::Sequence PushPerson();

  sky::Handle<sky::Animator> fall;
  sky::Handle<sky::Rigidbody> body;
};
