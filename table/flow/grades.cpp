/*
 * Turns a money amount into a grade and a grade into its sprite name and drawing size, and
 * shortens a login id for display. The functions share no state: the result of grade_for_money is
 * what grade_sprite and grade_size take.
 */
#include "table/flow/grades.h"

#include <array>

namespace gostop::table::flow {

std::int32_t grade_for_money(std::int64_t money) {
  if (money == -1) return 100;
  if (money == -2) return 200;
  if (money == -3) return 300;
  struct Step {
    std::int64_t below;
    std::int32_t grade;
  };
  static constexpr std::array<Step, 10> kSteps{{{10'000, 1},
                                                {100'000, 2},
                                                {500'000, 3},
                                                {1'000'000, 4},
                                                {5'000'000, 5},
                                                {10'000'000, 6},
                                                {30'000'000, 7},
                                                {50'000'000, 8},
                                                {100'000'000, 9},
                                                {500'000'000, 10}}};
  // Bounds are exclusive and must ascend, as the first match wins: 9'999 gives 1, 10'000 gives 2,
  // and 500'000'000 passes the whole table and gives 11. Other negative amounts give 1.
  for (const Step& s : kSteps) {
    if (money < s.below) return s.grade;
  }
  if (money <= 999'999'999) return 11;
  return 12;
}

std::string grade_sprite(std::int32_t grade) { return "등급" + std::to_string(grade); }

GradeSize grade_size(std::int32_t grade) {
  if (grade == 100 || grade == 200 || grade == 300) return {70, 82};
  return {42, 42};
}

std::string masked_login_id(const std::string& id) {
  if (id.empty()) return {};
  // The first character, which may be a multi-byte UTF-8 sequence.
  std::size_t len = 1;
  // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below
  // without this cast.
  const auto lead = static_cast<unsigned char>(id[0]);
  if (lead >= 0xF0) {
    len = 4;
  } else if (lead >= 0xE0) {
    len = 3;
  } else if (lead >= 0xC0) {
    len = 2;
  }
  if (len > id.size()) len = id.size();
  return id.substr(0, len) + "*****";
}

}  // namespace gostop::table::flow
