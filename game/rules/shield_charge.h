#pragma once
// The robot's shield: its charge, from full (1) down to empty. Each enemy shot
// it takes costs a tenth; the shot that empties it drops the shield, so a full
// shield takes exactly ten shots (the ninth leaves a hair under a tenth in
// single precision, the tenth goes below 0 and counts as empty).

class ShieldCharge {
 public:
  static constexpr float kPerShot = 0.1f;

  // One shot taken; true when the charge is empty afterwards.
  bool takeShot();

  float share() const { return share_; }

 private:
  float share_ = 1;
};
