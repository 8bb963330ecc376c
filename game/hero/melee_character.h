#pragma once
// A hand-to-hand fighter, the player's or an opponent's. It walks and runs
// where it is steered, punches and kicks (a punch thrown as the last one
// recovers follows it faster, and the third blow of such a run is a kick),
// blocks, reels from hits, is knocked down by a kick it did not block, and
// dies when its health runs out. A blow lands at the moment the fist or foot
// is out, on every fighter of the other side within reach in front; a
// blocking fighter facing it takes a fifth. The death is the message
// kDiedMessage sent to the fighter's object, which its death handler answers.
// Clips on `clips`: "punch", "kick", "block", "hit", "knockdown", "death".

#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/animation.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"

class MeleeCharacter : public sky::Component {
 public:
  enum class Move { None, Punch, Kick, Block, Hit, KnockDown, Dead };
  static constexpr const char* kDiedMessage = "OnCharacterDied";
  static constexpr float kBlockedShare = 0.2f;

  float health = 100;
  float walkSpeed = 1.8f, runSpeed = 4.2f;
  float punchDamage = 8, kickDamage = 15;
  float reach = 1.4f;
  bool playerSide = false;  // blows hurt only fighters of the other side
  sky::Handle<sky::Animation> clips;

  void handles(sky::HandleFields& fields) const override;

  // Where to go this frame: a ground direction, its length the share of the
  // run (up to 0.6 walks). Ignored while striking, reeling or down.
  void steer(glm::vec2 way) { state_->way = way; }
  // Turns to face a heading, degrees from +z towards +x.
  void face(float heading);
  float heading() const;
  void punch();
  void kick();
  void block(bool on);
  void takeHit(float damage, const glm::vec3& from, bool heavy);

  Move move() const { return state_->move; }
  bool alive() const { return state_->move != Move::Dead; }
  bool busy() const;  // striking, reeling or down
  // The fighters now in play, for the opponents' turns and the blows' targets.
  static const std::vector<MeleeCharacter*>& inPlay();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  struct Timing {
    float landsAt, endsAt;
  };
  void strike(Move blow);
  void land();
  void play(const char* clip);
  struct State {
    Move move = Move::None;
    float clock = 0;  // seconds into the current move
    bool landed = false;
    int chain = 0;           // blows in the current run
    float sinceStrike = 99;  // seconds since the last blow ended
    glm::vec2 way{0.0f};
  };
  sky::Fresh<State> state_;
};
