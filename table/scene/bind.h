// Looking up the widgets a controller binds by name in the scene's ui.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/ui/node.h"

namespace gostop::table {

// The first descendant of `ui` named `name`, as kind T. A missing or mistyped widget is a fault of
// the scene's builder: std::logic_error names it.
template <class T = platform::Node>
T* bind_node(const platform::Node& ui, const std::string& name) {
  auto* n = ui.find(name);
  T* typed = n ? n->as<T>() : nullptr;
  if (!typed) throw std::logic_error("game scene node missing: " + name);
  return typed;
}

}  // namespace gostop::table
