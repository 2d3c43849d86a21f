#include "match/steal/junk_steal.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace gostop::match {
namespace {

enum class StealKind { single, double_junk, triple };

StealKind kind_for_steal(Serial card) {
  const int v = steal_value(card);
  return v == 3 ? StealKind::triple : v == 2 ? StealKind::double_junk : StealKind::single;
}

// A list of at most N serials kept in place, for the steal's working lists when the victim's
// pile is small enough (it always is in a real game), so a steal allocates nothing.
template <std::size_t N>
class InlineList {
 public:
  static constexpr std::size_t kCapacity = N;
  void push_back(Serial s) { items_[size_++] = s; }
  // Inserts at `pos` (0..size), moving the later entries one place on.
  void insert_at(std::size_t pos, Serial s) {
    for (std::size_t i = size_; i > pos; --i) items_[i] = items_[i - 1];
    items_[pos] = s;
    ++size_;
  }
  std::size_t size() const { return size_; }
  Serial operator[](std::size_t i) const { return items_[i]; }
  const Serial* begin() const { return items_.data(); }
  const Serial* end() const { return items_.data() + size_; }

 private:
  std::array<Serial, N> items_;  // only the first size_ entries are ever read
  std::size_t size_ = 0;
};

void insert_into(std::vector<Serial>& list, std::size_t pos, Serial s) {
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), s);
}

template <std::size_t N>
void insert_into(InlineList<N>& list, std::size_t pos, Serial s) {
  list.insert_at(pos, s);
}

template <typename List>
int value_of(const List& cards) {
  int v = 0;
  for (Serial c : cards) v += steal_value(c);
  return v;
}

// The victim's junk in the order it is offered: the 49 first, then the doubles in pile order,
// then the singles from the top of the pile down. `List` holds at least victim_junk.size().
template <typename List>
int candidates_into(std::span<const Serial> victim_junk, List& cards) {
  int total_value = 0;
  bool triple_placed = false;
  for (auto it = victim_junk.rbegin(); it != victim_junk.rend(); ++it) {
    const Serial card = *it;
    total_value += steal_value(card);
    switch (kind_for_steal(card)) {
      case StealKind::single:
        cards.push_back(card);
        break;
      case StealKind::double_junk:
        insert_into(cards, triple_placed ? 1 : 0, card);
        break;
      case StealKind::triple:
        insert_into(cards, 0, card);
        triple_placed = true;
        break;
    }
  }
  return total_value;
}

// The taking rule read card by card down the candidate list.
template <typename List>
void greedy_selection(const List& cards, int total_value, int count, List& taken) {
  const std::size_t n = cards.size();
  int left = count;
  for (std::size_t i = 0; i < n && left > 0; ++i) {
    const Serial card = cards[i];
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
          if (n == 2 && total_value == 4) {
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
}

// The least value the candidates can pay that covers `need`, and the cards that pay it: the 49
// first when it can take part, then as many doubles as possible, then singles, each group taken in
// candidate order.
template <typename List>
void least_cover(const List& cards, int need, List& chosen) {
  int s = 0, d = 0;
  bool has_triple = false;
  for (Serial c : cards) {
    switch (kind_for_steal(c)) {
      case StealKind::single: ++s; break;
      case StealKind::double_junk: ++d; break;
      case StealKind::triple: has_triple = true; break;
    }
  }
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
  int took_doubles = 0, took_singles = 0;
  for (Serial c : cards) {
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
}

// The whole selection with working lists of type `List`, written into `out`.
template <typename List>
void select_into(std::span<const Serial> victim_junk, int count, std::vector<Serial>& out) {
  List cards;
  const int total_value = candidates_into(victim_junk, cards);
  List taken;
  greedy_selection(cards, total_value, count, taken);
  // The card-by-card rule can overpay when a 49 is followed only by doubles (four junk asked of
  // 49, 41, 47 takes 49 and 47). The victim then pays the least covering value instead.
  const int need = std::min(count, total_value);
  List cover;
  least_cover(cards, need, cover);
  const List& best = value_of(cover) < value_of(taken) ? cover : taken;
  out.assign(best.begin(), best.end());
}

bool counts_as_entry(std::string_view entry) { return !entry.empty() && entry != "-1"; }

}  // namespace

std::string format_steal_list(std::span<const int> entries) {
  std::string text;
  format_steal_list(entries, text);
  return text;
}

void format_steal_list(std::span<const int> entries, std::string& out) {
  if (entries.empty()) {
    // Most turns steal nothing: eight "-1|".
    out.assign("-1|-1|-1|-1|-1|-1|-1|-1|");
    return;
  }
  // The text is written into a buffer of whole entries and appended a buffer at a time.
  constexpr std::size_t kEntryChars = 12;  // "-2147483648|"
  std::array<char, kEntryChars * kStealListLength> buffer;
  std::size_t used = 0;
  auto flush_if_full = [&]() {
    if (used + kEntryChars > buffer.size()) {
      out.append(buffer.data(), used);
      used = 0;
    }
  };
  out.clear();
  for (int e : entries) {
    flush_if_full();
    const auto result = std::to_chars(buffer.data() + used, buffer.data() + used + kEntryChars - 1, e);
    used = static_cast<std::size_t>(result.ptr - buffer.data());
    buffer[used++] = '|';
  }
  for (std::size_t i = entries.size(); i < kStealListLength; ++i) {
    flush_if_full();
    buffer[used++] = '-';
    buffer[used++] = '1';
    buffer[used++] = '|';
  }
  out.append(buffer.data(), used);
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
  cand.total_value = candidates_into(victim_junk, cand.cards);
  return cand;
}

std::vector<Serial> select_stolen_junk(std::span<const Serial> victim_junk, int count) {
  std::vector<Serial> taken;
  select_stolen_junk(victim_junk, count, taken);
  return taken;
}

void select_stolen_junk(std::span<const Serial> victim_junk, int count, std::vector<Serial>& taken) {
  using SmallList = InlineList<kRealCardCount>;
  taken.clear();
  if (count <= 0 || victim_junk.empty()) return;
  if (victim_junk.size() <= SmallList::kCapacity) {
    select_into<SmallList>(victim_junk, count, taken);
  } else {
    select_into<std::vector<Serial>>(victim_junk, count, taken);
  }
}

std::string_view steal_voice(int count, std::size_t moved) {
  if (moved == 0) return {};
  return count > 1 ? "GS_2GET_W" : "GS_GET_W";
}

}  // namespace gostop::match
