#include "match/steal/junk_steal.h"

#include <algorithm>
#include <charconv>

namespace gostop::match {
namespace {

enum class StealKind { single, double_junk, triple };

StealKind kind_for_steal(Serial card) {
  const int v = steal_value(card);
  return v == 3 ? StealKind::triple : v == 2 ? StealKind::double_junk : StealKind::single;
}

int value_of(std::span<const Serial> cards) {
  int v = 0;
  for (Serial c : cards) v += steal_value(c);
  return v;
}

// The taking rule read card by card down the candidate list.
std::vector<Serial> greedy_selection(const StealCandidates& cand, int count) {
  std::vector<Serial> taken;
  const std::size_t n = cand.cards.size();
  int left = count;
  for (std::size_t i = 0; i < n && left > 0; ++i) {
    const Serial card = cand.cards[i];
    const bool last = i + 1 == n;
    switch (kind_for_steal(card)) {
      case StealKind::single:
        taken.push_back(card);
        left -= 1;
        break;
      case StealKind::double_junk:
        if (left == 1 && !last) break;
        taken.push_back(card);
        left -= 2;
        break;
      case StealKind::triple:
        if (left == 1 && !last) break;
        if (left == 2 && !last) {
          if (n == 2 && cand.total_value == 4) {
            taken.push_back(card);
            left -= 2;
          }
          break;
        }
        taken.push_back(card);
        left -= 3;
        break;
    }
  }
  return taken;
}

// The least value the candidates can pay that covers `need`, and the cards that pay it: the 49
// first when it can take part, then as many doubles as possible, then singles, each group taken in
// candidate order.
std::vector<Serial> least_cover(const StealCandidates& cand, int need) {
  std::vector<Serial> singles, doubles;
  bool has_triple = false;
  for (Serial c : cand.cards) {
    switch (kind_for_steal(c)) {
      case StealKind::single: singles.push_back(c); break;
      case StealKind::double_junk: doubles.push_back(c); break;
      case StealKind::triple: has_triple = true; break;
    }
  }
  const int s = static_cast<int>(singles.size());
  const int d = static_cast<int>(doubles.size());
  int best_value = -1, best_a = 0, best_b = 0, best_c = 0;
  for (int a = has_triple ? 1 : 0; a >= 0; --a) {
    for (int b = d; b >= 0; --b) {
      const int c = std::max(0, need - 3 * a - 2 * b);
      if (c > s) continue;
      const int v = 3 * a + 2 * b + c;
      if (best_value < 0 || v < best_value) {
        best_value = v;
        best_a = a;
        best_b = b;
        best_c = c;
      }
    }
  }
  std::vector<Serial> chosen;
  int took_doubles = 0, took_singles = 0;
  for (Serial c : cand.cards) {
    switch (kind_for_steal(c)) {
      case StealKind::triple:
        if (best_a == 1) chosen.push_back(c);
        break;
      case StealKind::double_junk:
        if (took_doubles < best_b) {
          chosen.push_back(c);
          ++took_doubles;
        }
        break;
      case StealKind::single:
        if (took_singles < best_c) {
          chosen.push_back(c);
          ++took_singles;
        }
        break;
    }
  }
  return chosen;
}

bool counts_as_entry(std::string_view entry) { return !entry.empty() && entry != "-1"; }

}  // namespace

std::string format_steal_list(std::span<const int> entries) {
  std::string text;
  format_steal_list(entries, text);
  return text;
}

void format_steal_list(std::span<const int> entries, std::string& out) {
  out.clear();
  for (int e : entries) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, e);
    out.append(digits, ec == std::errc{} ? end : digits);
    out += '|';
  }
  for (std::size_t i = entries.size(); i < kStealListLength; ++i) out += "-1|";
}

int steal_count(std::string_view list_text) {
  int n = 0;
  int read = 0;
  std::size_t start = 0;
  while (read < kStealListLength && start < list_text.size()) {
    const std::size_t bar = list_text.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? list_text.size() : bar;
    if (counts_as_entry(list_text.substr(start, end - start))) ++n;
    ++read;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return n;
}

int steal_count(std::span<const int> entries) {
  int n = 0;
  const std::size_t limit = std::min<std::size_t>(entries.size(), kStealListLength);
  for (std::size_t i = 0; i < limit; ++i) n += entries[i] != -1 ? 1 : 0;
  return n;
}

int steal_value(Serial card) {
  switch (card) {
    case 49: return 3;
    case 32: case 41: case 47: case 48: case 50: return 2;
    default: return 1;
  }
}

StealCandidates steal_candidates(std::span<const Serial> victim_junk) {
  StealCandidates cand;
  bool triple_placed = false;
  for (auto it = victim_junk.rbegin(); it != victim_junk.rend(); ++it) {
    const Serial card = *it;
    cand.total_value += steal_value(card);
    switch (kind_for_steal(card)) {
      case StealKind::single:
        cand.cards.push_back(card);
        break;
      case StealKind::double_junk:
        cand.cards.insert(cand.cards.begin() + (triple_placed ? 1 : 0), card);
        break;
      case StealKind::triple:
        cand.cards.insert(cand.cards.begin(), card);
        triple_placed = true;
        break;
    }
  }
  return cand;
}

std::vector<Serial> select_stolen_junk(std::span<const Serial> victim_junk, int count) {
  if (count <= 0 || victim_junk.empty()) return {};
  const StealCandidates cand = steal_candidates(victim_junk);
  std::vector<Serial> taken = greedy_selection(cand, count);
  // The card-by-card rule can overpay when a 49 is followed only by doubles (four junk asked of
  // 49, 41, 47 takes 49 and 47). The victim then pays the least covering value instead.
  const int need = std::min(count, cand.total_value);
  const std::vector<Serial> cover = least_cover(cand, need);
  if (value_of(cover) < value_of(taken)) return cover;
  return taken;
}

std::string_view steal_voice(int count, std::size_t moved) {
  if (moved == 0) return {};
  return count > 1 ? "GS_2GET_W" : "GS_GET_W";
}

}  // namespace gostop::match
