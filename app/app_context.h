// Everything of the app frame that one client owns: shared state, settings, sound, debug log, hooks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/app_control.h"
#include "app/global/global_infos.h"
#include "app/log/debug_log.h"
#include "app/settings/config.h"
#include "app/settings/config_keys.h"
#include "app/sound/sound_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/key_value_store.h"

namespace gostop::app {

struct AppOptions {
  GlobalSettings globals;
  ConfigKeys config_keys;
  std::optional<std::uint32_t> settings_seed;      // none: from the system's random device
  std::optional<std::filesystem::path> data_dir;   // an existing folder; none: settings in memory
  std::optional<std::filesystem::path> log_file;   // the program's --log FILE
  bool log_in_memory = false;                      // keep debug lines for tests
};

// Owned by the client context, one per client, and passed by reference to the net and feature
// layers. Holds no pointer to anything above it: the layers above fill `control` in.
class AppContext {
 public:
  // Throws std::runtime_error when the log file cannot be opened, std::invalid_argument for bad
  // settings keys or an audio device with fewer than six channels.
  AppContext(platform::AudioDevice& audio, SOUND::Clock clock, AppOptions options = {});
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // Runs the sound manager's per-frame step as an update hook of `runtime`. The hook is removed when
  // this context is destroyed, so the context must not outlive the runtime.
  void attach(platform::Runtime& runtime);

  DebugLog log;
  cGlobalInfos globals;
  AppControl control;
  platform::KeyValueStore store;
  platform::CredentialStore credentials;
  Config config;
  SOUND sound;

  // Order of the sound step among the runtime's update hooks.
  static constexpr int kSoundUpdateOrder = -200;

 private:
  platform::UpdateHooks::Registration sound_hook_;
};

}  // namespace gostop::app
