#pragma once
// Three cars blow up one after another: each waits its delay, flashes into
// flame with a bang, and half a second later its wreck takes its place. The
// delays count from the end of the blast before, so with no delays at all the
// cars still go off a second apart. Hands nothing to the player: another
// handler on the level opens the objective.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"

class CarBlastHandler : public sky::Component {
 public:
  static constexpr size_t kBlasts = 3;

  // The first kBlasts of each are used, in order: car k, its wreck, its blast.
  std::vector<sky::Handle<sky::GameObject>> cars, burnedCars, explosion;
  float explosion1Time = 0, explosion2Time = 0, explosion3Time = 0;

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence explodeCars();
};
