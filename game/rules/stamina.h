#pragma once
// The robot's stamina: the share of the stamina bar that limits flight. It
// drains in the air (at half the rate once the player bought more stamina, the
// saved doubleStamina) and comes back on foot; a bar all but full (0.99) is
// topped up at once. An empty bar ends the flight.

class Stamina {
 public:
  static constexpr float kNearlyFull = 0.99f;

  struct Settings {
    float share = 1;                // of the bar, at the start
    float regainPerSecond = 0.05f;  // on foot
    float drainPerSecond = 0.04f;   // in flight, before halving
    bool halvedBySave = false;
  };

  Stamina() : Stamina(Settings{}) {}
  explicit Stamina(const Settings& settings);

  // `dt` seconds on foot.
  void rest(float dt);
  // `dt` seconds in the air; true when the bar is empty and the robot must land.
  bool fly(float dt);

  float share() const { return share_; }

 private:
  float share_;
  float regain_;
  float drain_;
};
