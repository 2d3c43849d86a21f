/*
 * Gathers the rules of each painter family in one RuleSheet, then hands them to a registry in
 * lookup order. The sheet files a rule by how it matches, ordered() checks and joins the three
 * sections, and add_game_painters moves the result across. A duplicate pattern throws before the
 * registry has received anything.
 */
#include "art/game_painters.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "art/family_painters.h"

namespace gostop::art {
namespace {

// Compares the pattern alone, not the match kind, so a words rule and an exact_any_case rule with
// the same text also clash.
void check_unique(const std::vector<PainterRule>& rules, const char* section) {
  std::set<std::string> seen;
  for (const PainterRule& rule : rules) {
    if (!seen.insert(rule.pattern).second) {
      throw std::logic_error(std::string("two ") + section + " rules for \"" + rule.pattern + "\"");
    }
  }
}

}  // namespace

void RuleSheet::exact(std::string name, Painter painter) {
  exact_.push_back({NameMatch::exact, std::move(name), std::move(painter)});
}

void RuleSheet::prefix(std::string prefix, Painter painter) {
  prefixes_.push_back({NameMatch::prefix, std::move(prefix), std::move(painter)});
}

void RuleSheet::words(std::string words, Painter painter) {
  words_.push_back({NameMatch::words_any_case, std::move(words), std::move(painter)});
}

// Stored in words_, not exact_, so its place among the word rules counts and the prefix families
// come before it.
void RuleSheet::exact_any_case(std::string name, Painter painter) {
  words_.push_back({NameMatch::exact_any_case, std::move(name), std::move(painter)});
}

std::vector<PainterRule> RuleSheet::ordered() const {
  check_unique(exact_, "exact");
  check_unique(prefixes_, "prefix");
  check_unique(words_, "word");
  std::vector<PainterRule> out = exact_;
  std::vector<PainterRule> prefixes = prefixes_;
  // Two different prefixes of equal length cannot both fit one name, so a tie never changes which
  // rule matches.
  std::stable_sort(prefixes.begin(), prefixes.end(),
                   [](const PainterRule& a, const PainterRule& b) { return a.pattern.size() > b.pattern.size(); });
  out.insert(out.end(), prefixes.begin(), prefixes.end());
  out.insert(out.end(), words_.begin(), words_.end());
  return out;
}

void add_game_painters(platform::sdl::PainterRegistry& registry) {
  RuleSheet sheet;
  // The order of these calls matters for rules that land in words_, which is not sorted; the
  // keyword rules therefore come last.
  add_card_painters(sheet);
  add_digit_painters(sheet);
  add_text_painters(sheet);
  add_widget_painters(sheet);
  add_screen_button_painters(sheet);
  add_icon_painters(sheet);
  add_shop_painters(sheet);
  add_table_painters(sheet);
  add_result_painters(sheet);
  add_dialog_painters(sheet);
  add_keyword_painters(sheet);
  for (PainterRule& rule : sheet.ordered()) registry.add(rule.match, std::move(rule.pattern), std::move(rule.painter));
}

platform::sdl::PainterRegistry game_painters() {
  platform::sdl::PainterRegistry registry;
  add_game_painters(registry);
  return registry;
}

}  // namespace gostop::art
