// The pages of the lobby's help: the rules of this game as a player needs them.
#pragma once

#include <span>

namespace gostop::lobby {

struct HelpPage {
  const char* caption;  // the topic button's caption and the reader's title
  const char* text;     // lines separated by "\n"
};

// The topics in list order.
std::span<const HelpPage> help_pages();

}  // namespace gostop::lobby
