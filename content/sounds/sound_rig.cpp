/*
 * Builds the object tree the game's sounds play through: a root holding the manager, and under it
 * one child per source, whose audio source is stored in the manager through that slot's member
 * pointer.
 */
#include "content/sounds/sound_rig.h"

#include <array>
#include <string_view>

#include "audio/sound_manager.h"
#include "content/sounds/sound_names.h"
#include "platform/audio/sound_library.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// The clip of each of the manager's sources, in the order of its list.
#define SKYGUARD_SOUND_CLIP(field, sound, loops, group, voice) sounds::sound,
constexpr std::array<std::string_view, SoundManager::kSourceCount> kClips{
    {SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_CLIP)}};
#undef SKYGUARD_SOUND_CLIP

}  // namespace

sky::GameObject& buildSoundManager(sky::Scene& scene) {
  sky::GameObject& root = scene.create("SoundManager");
  auto& manager = root.add<SoundManager>();
  const sky::SoundLibrary* library = scene.engine().service<sky::SoundLibrary>();
  if (!library) sky::log::error("The sound manager has no sound library: every sound is missing");
  // One index reads both tables, so a clip reaches its own source only while kClips and
  // SoundManager::kSources keep the same order and length.
  for (size_t i = 0; i < kClips.size(); ++i) {
    const SoundManager::Slot& slot = SoundManager::kSources[i];
    sky::GameObject& holder = scene.create(std::string(kClips[i]), &root);
    // Only a Track voice gets a glide time and only a Placed one is positional.
    manager.*slot.source = &holder.add<sky::AudioSource>(sky::AudioSource::Settings{
        .clip = library ? library->get(kClips[i]) : nullptr,
        .loop = slot.loop,
        .positional = slot.voice == SoundManager::Voice::Placed,
        .glideSeconds = slot.voice == SoundManager::Voice::Track ? SoundManager::kTrackFadeSeconds : 0});
  }
  return root;
}
