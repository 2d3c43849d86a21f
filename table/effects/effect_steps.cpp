// Runs one step of an effect: the rows of its script (table/effects/effect_table.cpp) for that step.
#include <algorithm>

#include "app/sound/sound_idx.h"
#include "table/effects/effect_table.h"
#include "table/cards/card_manager.h"
#include "table/effects/animation_manager.h"
#include "table/scene/scene_controller.h"

namespace gostop::table {

// Runs the script's rows in their written order, so a row can rely on earlier rows of the same
// step. Rows after End still run, which lets MoneySteal follow it and the bomb show its _Bomb part
// again.
void Animation_Manager::ANISTART(std::int32_t CAni, std::int32_t step) {
  // Steps count from 1: the queue adds one to an effect's counter before it runs a step.
  if (CAni < 0 || CAni > 39 || step < 1) return;
  place_container(CAni);
  const EffectScript& script = effect_scripts()[static_cast<std::size_t>(CAni)];
  const std::string o = effect_object_name(CAni);
  // A leading underscore marks a part of this effect: for effect 0, _Pad becomes
  // HONGDANCHANCE_Pad. Other names, such as spr_FirstBbuck, are used as they are.
  const auto name_of = [&](std::string_view part) {
    return part.starts_with('_') ? o + std::string(part) : std::string(part);
  };
  // Step 1 reads the first character and the string repeats: in 2211, step 3 gives 1 and step 5
  // gives 2 again. The cycle must not be empty, as its size is the divisor.
  const auto digit_at = [&](std::string_view cycle) {
    return cycle[static_cast<std::size_t>((step - 1) % static_cast<std::int32_t>(cycle.size()))];
  };
  bool ended = false;
  for (const EffectRow& row : script.rows) {
    if (row.step != kEveryStep && row.step != step) continue;
    // Frame rows wait for Delay, which other effects and a shown timer can switch too, and they
    // stop once End has run in this step.
    if (is_frame_row(row.action) && (!Delay || ended)) continue;
    const std::string prefix(row.sprite.empty() ? script.frames : row.sprite);
    switch (row.action) {
      case EffectAction::Voice:
        if (script.voice) voice(static_cast<int>(*script.voice));
        break;
      case EffectAction::GoVoice:
        // Adding nGo - 1 needs the nine Go voices to follow one another in SOUNDIDX.
        if (nGo >= 1 && nGo <= 9) voice(static_cast<int>(app::SOUNDIDX::GS_GO1_W) + nGo - 1);
        break;
      case EffectAction::FirstPpukVoice: {
        const auto& hand = nTempTurn == 0 ? cards_.myhand : cards_.yourhand;
        voice(static_cast<int>(hand.size() == 9 ? app::SOUNDIDX::GS_1BBUCK_W : app::SOUNDIDX::GS_BBUCK_W));
        break;
      }
      case EffectAction::Open: effect_object(CAni).set_active(true); break;
      case EffectAction::Show: show(name_of(row.part)); break;
      case EffectAction::Hide: show(name_of(row.part), false); break;
      case EffectAction::Fill: fill(name_of(row.part), row.x); break;
      case EffectAction::Frame: set_sprite(name_of(row.part), prefix + std::to_string(row.limit)); break;
      case EffectAction::GoFrame:
        // Here the prefix comes last: nGo 3 with go_1 gives img_3go_1.
        if (nGo >= 1 && nGo <= 9) set_sprite(name_of(row.part), "img_" + std::to_string(nGo) + prefix);
        break;
      case EffectAction::Place: part(name_of(row.part)).set_position(row.x, row.y); break;
      case EffectAction::PlayFrames:
        if (auto* frames = part(name_of(row.part)).as<platform::FrameAnimation>()) frames->play();
        break;
      case EffectAction::ThrowBomb: {
        const platform::Vec3 home = bomb_home_;
        const platform::Vec3 b = BOARD->position();
        platform::TweenTiming timing;
        timing.duration = 0.7;
        // Subtracting BOARD's position keeps the start point the same for each board place: with
        // BOARD at (-50, 180), an x of -476.85 becomes -426.85.
        part(name_of(row.part)).tween_position({row.x - b.x, row.y - b.y, home.z}, home, timing);
        break;
      }
      case EffectAction::DelayOn: Delay = true; break;
      case EffectAction::DelayOff: Delay = false; break;
      // Kept for later rows, because turnSign can change before the effect ends.
      case EffectAction::TakeTurn: nTempTurn = main_.turnSign; break;
      case EffectAction::Vibrate: vibration(); break;
      case EffectAction::Coins: ItemGetAni(nTempTurn == 0); break;
      case EffectAction::FillByStep: {
        // With x 0.5 the fill is 0, 0.5 and 1 at steps 1 to 3; then the effect leaves the queue
        // and its object stays shown.
        const float v = row.x * static_cast<float>((step - 1) % row.limit);
        fill(name_of(row.part), v);
        if (v >= 1) {
          Delay = false;
          leave_queue(CAni, step);
        }
        break;
      }
      case EffectAction::FillTwoByStep: {
        const float v = row.x * static_cast<float>((step - 1) % row.limit);
        auto& first = sprite_part(name_of(row.parts[0]));
        auto& second = sprite_part(name_of(row.parts[1]));
        // With x 0.5 the first stroke is full at step 3; steps 4 and 5 give v 1.5 and 2, so the
        // second gets 0.5 and 1. Both fills must start at 0, which the script's step 1 rows see
        // to.
        if (first.fill_amount() < 1) {
          first.set_fill_amount(v);
        } else {
          second.set_fill_amount(v - 1);
        }
        if (second.fill_amount() >= 1) {
          Delay = false;
          leave_queue(CAni, step);
        }
        break;
      }
      case EffectAction::Timer: timer_step(step); break;
      case EffectAction::LeaveQueue: leave_queue(CAni, step); break;
      case EffectAction::End: {
        leave_queue(CAni, step);
        for (std::string_view hidden : row.parts) show(name_of(hidden), false);
        effect_object(CAni).set_active(false);
        ended = true;
        break;
      }
      case EffectAction::MoneySteal: money_steal_after(CAni); break;
      case EffectAction::CountFrames: {
        // x is the number of steps per picture and y the first number: with 3 and 1, steps 1 to 3
        // give 1 and step 4 gives 2. As a divisor, x must be at least 1.
        const int number = std::min((step - 1) / static_cast<int>(row.x) + static_cast<int>(row.y), row.limit);
        set_sprite(name_of(row.part), prefix + std::to_string(number));
        break;
      }
      case EffectAction::CycleFrames:
        set_sprite(name_of(row.part), prefix + digit_at(row.cycle));
        break;
      case EffectAction::CycleFramesIfShown:
        if (auto& sprite = sprite_part(name_of(row.part)); sprite.active_self()) {
          sprite.set_sprite_name(prefix + digit_at(row.cycle));
        }
        break;
      case EffectAction::CycleMirror:
        sprite_part(name_of(row.part)).set_mirror(digit_at(row.cycle) == '1', false);
        break;
    }
  }
}

}  // namespace gostop::table
