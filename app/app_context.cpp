/*
 * Assembles the shared state of one client and links its quit path to the hooks in control. The
 * debug log is prepared first, because the settings and credential stores report to it while
 * config is built on top of both stores.
 */
#include "app/app_context.h"

#include <random>

#include "platform/storage/data_dir.h"

namespace gostop::app {
namespace {

// Returns the same log, so it can be prepared inside the initialiser list, before make_store hands
// it on.
DebugLog& prepared(DebugLog& log, const AppOptions& options) {
  if (options.log_file) log.open_file(*options.log_file);
  log.keep_in_memory(options.log_in_memory);
  return log;
}

platform::KeyValueStore make_store(DebugLog& log, const AppOptions& options) {
  if (!options.data_dir) return platform::KeyValueStore();
  return platform::KeyValueStore(platform::settings_file(*options.data_dir),
                                 [&log](const std::string& text) { log.line(text); });
}

platform::CredentialStore make_credentials(DebugLog& log, const AppOptions& options) {
  if (!options.data_dir) return platform::CredentialStore();
  return platform::CredentialStore(platform::credentials_file(*options.data_dir),
                                   [&log](const std::string& text) { log.line(text); });
}

}  // namespace

// Members initialise in declaration order, not in the order written here: store must stay ahead of
// credentials, which takes the log as already prepared, and both ahead of config.
AppContext::AppContext(platform::AudioDevice& audio, SOUND::Clock clock, AppOptions options)
    : globals(options.globals),
      store(make_store(prepared(log, options), options)),
      credentials(make_credentials(log, options)),
      config(store, credentials, options.config_keys, options.settings_seed.value_or(std::random_device{}())),
      sound(audio, std::move(clock)) {
  // Quitting disconnects from the main server first, then ends the frame loop.
  globals.set_quit_handler([this] {
    // The hooks are looked up when quitting, so the layers above can fill them in after
    // construction.
    control.call_disconnect();
    control.call_end_app();
  });
}

void AppContext::attach(platform::Runtime& runtime) {
  sound_hook_ = runtime.hooks().add(kSoundUpdateOrder, [this] { sound.update(); });
}

}  // namespace gostop::app
