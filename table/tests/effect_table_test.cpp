// The step table of the effects: each script at its effect, rows in time order and none after the
// effect ends, every effect leaving the queue, every voice a clip, every part in the game scene and
// every picture one the painter draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/sound_idx.h"
#include "table/tests/sprite_names.h"
#include "table/effects/effect_table.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

using A = EffectAction;

// Puts the effect's number and object name into failure messages, since one test loops over the
// whole table.
std::string effect_label(const EffectScript& s) {
  return std::to_string(static_cast<int>(s.effect)) + " (" + effect_object_name(s.effect) + ")";
}

// The step at which the effect leaves the queue by a row of its own, or 0.
int last_step(const EffectScript& s) {
  // The first row in table order that ends the effect decides, so this step is the true end only
  // while the rows are in time order.
  for (const EffectRow& row : s.rows) {
    if (row.action == A::End || row.action == A::LeaveQueue) return row.step;
  }
  // Effects without such a row leave the queue another way, and callers must treat 0 as "no fixed
  // end", not as a step.
  return 0;
}

// A script's position must equal the number of its effect, so that the number can serve as the
// index. With 40 scripts the valid numbers are 0 to 39.
TEST(EffectTable, EachEffectHasItsScriptAtItsIndex) {
  ASSERT_EQ(effect_scripts().size(), 40u);
  for (std::size_t i = 0; i < effect_scripts().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(effect_scripts()[i].effect), i);
    EXPECT_FALSE(effect_scripts()[i].rows.empty()) << i;
  }
}

TEST(EffectTable, RowsRunInTimeOrderAndNoneAfterTheEffectEnds) {
  for (const EffectScript& s : effect_scripts()) {
    SCOPED_TRACE(effect_label(s));
    // Starting at 1 also rejects a step below 1. Several rows may share a step; rows for every
    // step have no place in the order and are skipped.
    int previous = 1;
    for (const EffectRow& row : s.rows) {
      if (row.step == kEveryStep) continue;
      EXPECT_GE(row.step, previous) << "a row out of time order";
      previous = row.step;
    }
    // `previous` now holds the step of the last timed row. With an end at step 15 and a further
    // row at 17 it would be 17, and the test fails.
    if (const int end = last_step(s)) {
      EXPECT_EQ(previous, end) << "rows after step " << end << " never run";
    }
  }
}

TEST(EffectTable, EveryEffectLeavesTheQueue) {
  for (const EffectScript& s : effect_scripts()) {
    bool leaves = last_step(s) > 0;
    for (const EffectRow& row : s.rows) {
      // The mission marks leave when drawn in full; the timer when the turn ends.
      leaves = leaves || row.action == A::FillByStep || row.action == A::FillTwoByStep || row.action == A::Timer;
    }
    EXPECT_TRUE(leaves) << effect_label(s) << " would stay in the queue for ever";
  }
}

TEST(EffectTable, EveryVoiceTheEffectsSpeakIsAClip) {
  // The voices are gathered first and checked together below, so that their number can be checked
  // too.
  std::vector<app::SOUNDIDX> voices;
  for (const EffectScript& s : effect_scripts()) {
    for (const EffectRow& row : s.rows) {
      if (row.action == A::Voice) {
        // This has to stop the test, because the next line reads the optional value.
        ASSERT_TRUE(s.voice.has_value()) << effect_label(s) << " speaks without a voice";
        voices.push_back(*s.voice);
      }
      if (row.action == A::GoVoice) {
        for (int go = 1; go <= 9; ++go) {
          // The nine go voices have consecutive ids starting at GS_GO1_W, so go 3 is that id plus
          // 2. Inserting an id among them would break this sum.
          voices.push_back(static_cast<app::SOUNDIDX>(static_cast<int>(app::SOUNDIDX::GS_GO1_W) + go - 1));
        }
      }
      if (row.action == A::FirstPpukVoice) {
        voices.push_back(app::SOUNDIDX::GS_1BBUCK_W);
        voices.push_back(app::SOUNDIDX::GS_BBUCK_W);
      }
    }
  }
  // Guards against a pass without any checks: were few voices collected, the loop below would have
  // little to object to.
  ASSERT_GT(voices.size(), 30u);
  for (app::SOUNDIDX v : voices) {
    EXPECT_FALSE(app::sound_clip_path(static_cast<std::int32_t>(v)).empty()) << static_cast<int>(v);
  }
}

// A part starting with an underscore is short for one of the effect's own: with an object named
// GO, "_Go" becomes "GO_Go". Other names are used as they stand.
std::string part_name(const EffectScript& s, std::string_view part) {
  return part.starts_with('_') ? effect_object_name(s.effect) + std::string(part) : std::string(part);
}

// These checks need the built scene, unlike the plain EffectTable tests, which read the table
// alone.
class EffectTableScene : public ::testing::Test, public TableFixture {};

TEST_F(EffectTableScene, EveryPartTheRowsNameIsInTheGameScene) {
  platform::Node& effects = *runtime.ui_root().find("EFFECTS");
  for (const EffectScript& s : effect_scripts()) {
    SCOPED_TRACE(effect_label(s));
    EXPECT_NE(effects.find(effect_object_name(s.effect)), nullptr);
    for (const EffectRow& row : s.rows) {
      // A row can name a list of parts, a single part or both, and each name has to be found under
      // EFFECTS.
      std::vector<std::string_view> parts(row.parts.begin(), row.parts.end());
      if (!row.part.empty()) parts.push_back(row.part);
      for (std::string_view p : parts) {
        const platform::Node* node = effects.find(part_name(s, p));
        ASSERT_NE(node, nullptr) << part_name(s, p);
        // Rows that set a picture or a fill amount need a sprite on the node; other rows are
        // content with a plain one.
        const bool drawn = row.action == A::Fill || row.action == A::Frame || row.action == A::GoFrame ||
                           row.action == A::FillByStep || row.action == A::FillTwoByStep || is_frame_row(row.action);
        if (drawn) {
          EXPECT_NE(node->as<platform::Sprite>(), nullptr) << part_name(s, p) << " is no sprite";
        }
        if (row.action == A::PlayFrames) {
          EXPECT_NE(node->as<platform::FrameAnimation>(), nullptr) << part_name(s, p);
        }
      }
    }
  }
}

TEST(EffectTable, EveryPictureTheRowsSetIsDrawn) {
  for (const EffectScript& s : effect_scripts()) {
    SCOPED_TRACE(effect_label(s));
    // Effects without a fixed end get 30 steps here, just to bound the counting of frames below.
    const int end = last_step(s) > 0 ? last_step(s) : 30;
    for (const EffectRow& row : s.rows) {
      // A row's own picture prefix takes precedence over the one shared by the script.
      const std::string prefix(row.sprite.empty() ? s.frames : row.sprite);
      std::vector<std::string> names;
      switch (row.action) {
        case A::Frame: names.push_back(prefix + std::to_string(row.limit)); break;
        case A::GoFrame:
          for (int go = 1; go <= 9; ++go) names.push_back("img_" + std::to_string(go) + prefix);
          break;
        case A::CountFrames:
          for (int step = 1; step < end; ++step) {
            // Each picture is held for row.x steps, the count starts at row.y and stops at
            // row.limit. With 2, 1 and 4, steps 1 and 2 show picture 1, steps 3 and 4 picture 2,
            // and step 7 onwards picture 4.
            const int n = std::min((step - 1) / static_cast<int>(row.x) + static_cast<int>(row.y), row.limit);
            names.push_back(prefix + std::to_string(n));
          }
          break;
        case A::CycleFrames:
        case A::CycleFramesIfShown:
          // The cycle is read one character at a time, so each picture number in it is a single
          // digit.
          for (char digit : row.cycle) names.push_back(prefix + digit);
          break;
        default: break;
      }
      for (const std::string& name : names) EXPECT_TRUE(is_drawable_sprite(name)) << name;
    }
  }
}

}  // namespace
}  // namespace gostop::table::testing
