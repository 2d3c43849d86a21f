/*
 * Turns command-line text into two sets of piles and a few counters, hands them to final_score and
 * prints the result. Options are parsed first, then each player's piles, then the two sets are
 * compared for shared cards. A failing parser returns nullopt and fills the error string, which
 * run_score_calculator prints before returning 2. No score line is written until every check has
 * passed.
 */
#include "match/calculator/score_calculator.h"

#include <charconv>
#include <set>

#include "match/score/final_score.h"

namespace gostop::match {
namespace {

constexpr int kMaxCounter = 99;

// Keeps empty pieces: "1,,2" gives three and an empty text gives one. The loop runs while start <=
// size so that a trailing separator yields its last empty piece. The pieces point into text, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The whole string has to be a number that fits an int, so "12a", "+3", an empty string and an
// overflowing value all give nullopt. A minus sign is accepted, which leaves the range checks to
// the callers.
std::optional<int> parse_int(std::string_view s) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

bool kind_fits(Serial card, Kind pile) {
  if (card == kNinthMonthAnimal) return pile == Kind::animal || pile == Kind::junk;
  return kind_of(card) == pile;
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::bright: return "bright";
    case Kind::animal: return "animal";
    case Kind::ribbon: return "ribbon";
    case Kind::junk: return "junk";
  }
  return "?";
}

PilesView view_of(const CalculatorPiles& p) { return PilesView{p.bright, p.animal, p.ribbon, p.junk}; }

struct Options {
  std::string score_text;
  std::string vs_text;
  bool has_score = false;
  int go = 0;
  int vs_go = 0;
  int shake = 0;
  int nagari = 0;
};

std::optional<Options> parse_options(std::span<const std::string> args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inline_value = false;
    // Cuts at the first '=' only, so "--score=bright=0,8" becomes the option --score with the
    // value "bright=0,8".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inline_value = true;
    }
    if (name != "--score" && name != "--vs" && name != "--go" && name != "--vs-go" && name != "--shake" &&
        name != "--nagari") {
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like: in "--go --shake 1" the value of --go is
      // "--shake", which then fails as a number. When an option is repeated, the last value
      // counts.
      value = args[++i];
    }
    if (name == "--score") {
      o.score_text = value;
      o.has_score = true;
    } else if (name == "--vs") {
      o.vs_text = value;
    } else {
      const auto n = parse_int(value);
      if (!n || *n < 0 || *n > kMaxCounter) {
        error = "option " + name + " needs a whole number from 0 to " + std::to_string(kMaxCounter) + ", not '" +
                value + "'";
        return std::nullopt;
      }
      if (name == "--go") o.go = *n;
      if (name == "--vs-go") o.vs_go = *n;
      if (name == "--shake") o.shake = *n;
      if (name == "--nagari") {
        // Narrower than the common range check: 3 passes that one and is refused here.
        if (*n != 0 && *n != 2 && *n != 4 && *n != 8) {
          error = "option --nagari takes the carried multiplier 0, 2, 4 or 8, not '" + value + "'";
          return std::nullopt;
        }
        o.nagari = *n;
      }
    }
  }
  // A flag rather than a test for empty text, so that "--score=" is accepted as a player with no
  // cards.
  if (!o.has_score) {
    error = "--score \"bright=.. animal=.. ribbon=.. junk=..\" is required";
    return std::nullopt;
  }
  return o;
}

}  // namespace

std::optional<CalculatorPiles> parse_calculator_piles(std::string_view text, std::string& error) {
  CalculatorPiles piles;
  std::set<std::string_view> seen_piles;
  std::set<Serial> seen_cards;
  for (std::string_view word : split(text, ' ')) {
    if (word.empty()) continue;
    const auto eq = word.find('=');
    if (eq == std::string_view::npos) {
      error = "expected pile=cards, got '" + std::string(word) + "'";
      return std::nullopt;
    }
    const std::string_view name = word.substr(0, eq);
    std::vector<Serial>* pile = nullptr;
    Kind kind = Kind::junk;
    if (name == "bright") {
      pile = &piles.bright;
      kind = Kind::bright;
    } else if (name == "animal") {
      pile = &piles.animal;
      kind = Kind::animal;
    } else if (name == "ribbon") {
      pile = &piles.ribbon;
      kind = Kind::ribbon;
    } else if (name == "junk") {
      pile = &piles.junk;
    } else {
      error = "unknown pile '" + std::string(name) + "' (bright, animal, ribbon, junk)";
      return std::nullopt;
    }
    // Recorded before the empty list is skipped, so "bright= bright=0" is refused as a repeat.
    if (!seen_piles.insert(name).second) {
      error = "pile '" + std::string(name) + "' given twice";
      return std::nullopt;
    }
    const std::string_view list = word.substr(eq + 1);
    // Without this, split would return one empty item and "bright=" would fail as an unknown card.
    if (list.empty()) continue;
    for (std::string_view item : split(list, ',')) {
      const auto n = parse_int(item);
      if (!n || !is_real_card(*n)) {
        error = "unknown card '" + std::string(item) + "' (cards are 0 to 50)";
        return std::nullopt;
      }
      if (!kind_fits(*n, kind)) {
        error = "card " + std::to_string(*n) + " is not a " + kind_name(kind) + " card (it is a " +
                kind_name(*kind_of(*n)) + " card)";
        return std::nullopt;
      }
      // One set covers all four piles. It is what stops 32 from being listed under both animal and
      // junk, since kind_fits accepts it in either.
      if (!seen_cards.insert(*n).second) {
        error = "card " + std::to_string(*n) + " given twice";
        return std::nullopt;
      }
      pile->push_back(*n);
    }
  }
  return piles;
}

int run_score_calculator(std::span<const std::string> args, std::ostream& out) {
  std::string error;
  auto fail = [&](const std::string& what) {
    out << "error: " << what << "\n";
    return 2;
  };
  const auto options = parse_options(args, error);
  if (!options) return fail(error);
  const auto mine = parse_calculator_piles(options->score_text, error);
  if (!mine) return fail("--score: " + error);
  // Without --vs the text is empty, which parses to four empty piles.
  const auto theirs = parse_calculator_piles(options->vs_text, error);
  if (!theirs) return fail("--vs: " + error);
  // Each parse sees only its own player's text, so a card held by both has to be found here.
  for (const auto* pile : {&theirs->bright, &theirs->animal, &theirs->ribbon, &theirs->junk}) {
    for (Serial c : *pile) {
      for (const auto* own : {&mine->bright, &mine->animal, &mine->ribbon, &mine->junk}) {
        if (pile_holds(*own, c)) return fail("card " + std::to_string(c) + " is in both players' piles");
      }
    }
  }

  FinalScoreInput in;
  in.player = view_of(*mine);
  in.opponent = view_of(*theirs);
  in.go_count = options->go;
  // Only whether the opponent called Go is passed on; --vs-go 1 and --vs-go 5 give the same
  // result.
  in.opponent_called_go = options->vs_go >= 1;
  in.shake_count = options->shake;
  in.nagari = options->nagari;
  const FinalScore score = final_score(in);
  for (const ScoreLine& line : score.score_lines) out << line.text << "\n";
  for (const MultiplierLine& line : score.multiplier_lines) out << line.text << "\n";
  out << "score " << score.score << " shown " << score.shown << " multiplier " << score.multiplier << "\n";
  return 0;
}

}  // namespace gostop::match
