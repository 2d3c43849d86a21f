/*
 * Takes the gateway host from the settings and passes quit requests to the installed handler.
 */
#include "app/global/global_infos.h"

namespace gostop::app {

cGlobalInfos::cGlobalInfos(GlobalSettings settings) : m_GateWay(std::move(settings.gateway_host)) {}

void cGlobalInfos::ApplicationQuit() {
  if (quit_handler_) quit_handler_();
}

}  // namespace gostop::app
