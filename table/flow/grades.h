// Player grades by money, and the stake of a room type.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::table::flow {

// The grade of a money amount (SetGrade): 1 to 12 by thresholds; -1, -2 and -3 stand for the ranks
// 3, 2 and 1 and give 100, 200 and 300.
std::int32_t grade_for_money(std::int64_t money);
// The grade sprite: "등급" followed by the grade.
std::string grade_sprite(std::int32_t grade);
// Ranked grades are drawn 70 x 82, the others 42 x 42.
struct GradeSize {
  float width = 42;
  float height = 42;
};
GradeSize grade_size(std::int32_t grade);

// The opponent's id as the panel shows it: the first character and "*****". Empty stays empty.
std::string masked_login_id(const std::string& id);

}  // namespace gostop::table::flow
