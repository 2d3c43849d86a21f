// The step table of every effect: what each effect shows, hides, fills and speaks at which step.
#include <algorithm>

#include "app/sound/sound_idx.h"
#include "table/cards/card_manager.h"
#include "table/effects/animation_manager.h"
#include "table/scene/scene_controller.h"

namespace gostop::table {

namespace {
using S = app::SOUNDIDX;
}  // namespace

void Animation_Manager::ANISTART(std::int32_t CAni, std::int32_t step) {
  if (CAni < 0 || CAni > 39) return;
  place_container(CAni);
  const std::string o = effect_object_name(CAni);
  platform::Node& obj = effect_object(CAni);
  // The chance and warning banners fill their pad and text together.
  const auto fill_banner = [&](float amount) {
    fill(o + "_Pad", amount);
    fill(o + "_text", amount);
  };
  switch (CAni) {
    case match::ANI_HONGDANCHANCE:
    case match::ANI_CHUNGDANCHANCE:
    case match::ANI_CHODANCHANCE:
    case match::ANI_GODORICHANCE: {
      static constexpr S kVoice[] = {S::GS_CHANCE_HONGDAN_W, S::GS_CHANCE_CHUNGDAN_W, S::GS_CHANCE_CHODAN_W,
                                     S::GS_CHANCE_GODORI_W};
      if (step == 1) {
        voice(static_cast<int>(kVoice[CAni]));
        obj.set_active(true);
        fill_banner(0);
      } else if (step == 2) {
        fill_banner(0.5f);
      } else if (step == 3) {
        fill_banner(1);
        show(o + "_star1");
      } else if (step == 4) {
        show(o + "_star2");
      } else if (step == 5) {
        show(o + "_star3");
      } else if (step == 15) {
        end_effect(CAni, step, {"_star1", "_star2", "_star3"});
      }
      break;
    }
    case match::ANI_HONGDANWARNING:
    case match::ANI_CHUNGDANWARNING:
    case match::ANI_CHODANWARNING:
    case match::ANI_GODORIWARNING: {
      static constexpr S kVoice[] = {S::GS_WARN_HONGDAN_W, S::GS_WARN_CHUNGDAN_W, S::GS_WARN_CHODAN_W,
                                     S::GS_WARN_GODORI_W};
      if (step == 1) {
        voice(static_cast<int>(kVoice[CAni - 4]));
        obj.set_active(true);
        fill_banner(0);
      } else if (step == 2) {
        fill_banner(0.5f);
      } else if (step == 3) {
        fill_banner(1);
        show(o + "_Warning"), show(o + "_Light");
      } else if (step == 15) {
        end_effect(CAni, step, {"_Warning", "_Light"});
      }
      break;
    }
    case match::ANI_HONGDAN:
    case match::ANI_CHUNGDAN:
    case match::ANI_CHODAN: {
      static constexpr S kVoice[] = {S::GS_HONGDAN_W, S::GS_CHUNGDAN_W, S::GS_CHODAN_W};
      static constexpr const char* kPrefix[] = {"img_aniHongdan_", "img_aniChungdan_", "img_aniChodan_"};
      const std::string prefix = kPrefix[CAni - 8];
      if (step == 1) {
        voice(static_cast<int>(kVoice[CAni - 8]));
        obj.set_active(true);
        set_sprite(o + "_Char", prefix + "1");
      } else if (step == 3) {
        Delay = true;
      }
      if (step == 16) {
        Delay = false;
        end_effect(CAni, step, {});
        break;
      }
      if (Delay) set_sprite(o + "_Char", prefix + std::to_string(std::min(step - 1, 5)));
      break;
    }
    case match::ANI_GODORI: {
      switch (step) {
        case 1:
          voice(static_cast<int>(S::GS_GODORI_W));
          Delay = true;
          obj.set_active(true);
          show(o + "_Bird1");
          break;
        case 2: show(o + "_Text1"); break;
        case 4: show(o + "_Text2"); break;
        case 5: show(o + "_Bird2"); break;
        case 6: show(o + "_Text3"); break;
        case 7: show(o + "_Bird3"); break;
        case 9: show(o + "_Bird1", false); break;
        case 13: show(o + "_Bird2", false); break;
        case 15: show(o + "_Bird3", false); break;
        case 16: Delay = false; break;
        default: break;
      }
      if (step == 20) {
        end_effect(CAni, step, {"_Text1", "_Text2", "_Text3"});
        break;
      }
      if (Delay) {
        const int m = (step - 1) % 4;
        set_sprite(o + "_Char", std::string("img_anigodori_char_") + (m == 2 || m == 3 ? "1" : "2"));
        static constexpr const char* kBirds[] = {"img_anigodori_Rbird_", "img_anigodori_Gbird_",
                                                 "img_anigodori_Ybird_"};
        for (int b = 0; b < 3; ++b) {
          auto& bird = sprite_part(o + "_Bird" + std::to_string(b + 1));
          if (bird.active_self()) bird.set_sprite_name(kBirds[b] + std::to_string(step % 2 + 1));
        }
      }
      break;
    }
    case match::ANI_GWANGBAK:
    case match::ANI_PEEBAK:
    case match::ANI_GOBAK:
      if (step == 1) {
        obj.set_active(true);
        // The mark stays shown until the table reset.
        leave_queue(CAni, step);
      }
      break;
    case match::ANI_MUNGDDA:
      if (step == 1) {
        voice(static_cast<int>(S::GS_MEONGDDA_W));
        obj.set_active(true);
      } else if (step == 15) {
        end_effect(CAni, step, {});
      }
      break;
    case match::ANI_TGWANG:
    case match::ANI_FGWANG:
    case match::ANI_OGWANG: {
      static constexpr S kVoice[] = {S::GS_3KWANG_W, S::GS_4KWANG_W, S::GS_5KWANG_W};
      if (step == 1) {
        voice(static_cast<int>(kVoice[CAni - 16]));
        obj.set_active(true);
        show(o + "_Shade");
      } else if (step == 4) {
        show(o + "_Gwang");
      } else if (CAni != match::ANI_OGWANG && step >= 7 && step <= 9) {
        show(o + "_Light" + std::to_string(step - 6));
      } else if (CAni == match::ANI_FGWANG && step == 10) {
        show(o + "_Light4"), show(o + "_Backlight");
      } else if (CAni == match::ANI_OGWANG && step >= 7 && step <= 11) {
        show(o + "_Light" + std::to_string(step - 6));
      } else if (CAni == match::ANI_OGWANG && step == 12) {
        show(o + "_Backlight"), show(o + "_Circle");
      }
      const int end = CAni == match::ANI_TGWANG ? 19 : CAni == match::ANI_FGWANG ? 20 : 22;
      if (step == end) {
        if (CAni == match::ANI_TGWANG) {
          end_effect(CAni, step, {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3"});
        } else if (CAni == match::ANI_FGWANG) {
          end_effect(CAni, step, {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3", "_Light4", "_Backlight"});
        } else {
          end_effect(CAni, step,
                     {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3", "_Light4", "_Light5", "_Backlight",
                      "_Circle"});
        }
      }
      break;
    }
    case match::ANI_GO1: case match::ANI_GO2: case match::ANI_GO3: case match::ANI_GO4: case match::ANI_GO5:
    case match::ANI_GO6: case match::ANI_GO7: case match::ANI_GO8: case match::ANI_GO9: {
      if (nGo >= 1 && nGo <= 9) {
        set_sprite("GO_Go", "img_" + std::to_string(nGo) + "go_1");
        set_sprite("GO_Shade", "img_" + std::to_string(nGo) + "go_2");
      }
      if (step == 1) {
        if (nGo >= 1 && nGo <= 9) voice(static_cast<int>(S::GS_GO1_W) + nGo - 1);
        obj.set_active(true);
      } else if (step == 4) {
        show("GO_Shade");
      } else if (step == 6) {
        show("GO_Shade", false);
      } else if (step == 15) {
        end_effect(CAni, step, {"_Shade"});
      }
      break;
    }
    case match::ANI_CLEAN:
      if (step == 1) {
        voice(static_cast<int>(S::GS_PANSL_W));
        obj.set_active(true);
      } else if (step == 3) {
        Delay = true;
      } else if (step == 22) {
        Delay = false;
      } else if (step == 26) {
        end_effect(CAni, step, {});
        break;
      }
      if (Delay) set_sprite("CLEAN_Char", std::string("img_aniClean_") + (step % 4 == 1 || step % 4 == 2 ? "1" : "2"));
      break;
    case match::ANI_DDADAK:
      if (step == 1) {
        nTempTurn = main_.turnSign;
        Delay = true;
        voice(static_cast<int>(S::GS_DDADDAK_W));
        obj.set_active(true);
      } else if (step == 9) {
        Delay = false;
      } else if (step == 14) {
        end_effect(CAni, step, {});
        money_steal_after(CAni);
        break;
      }
      if (Delay) set_sprite("DDADAK_Char", "img_ani_ddadak_" + std::to_string((step - 1) / 3 + 1));
      break;
    case match::ANI_BBUCK1:
      if (step == 1) {
        nTempTurn = main_.turnSign;
        vibration();
        const auto& hand = nTempTurn == 0 ? cards_.myhand : cards_.yourhand;
        voice(static_cast<int>(hand.size() == 9 ? S::GS_1BBUCK_W : S::GS_BBUCK_W));
        Delay = true;
        obj_FirstBbuck->set_active(true);
        ItemGetAni(nTempTurn == 0);
      } else if (step == 6) {
        Delay = false;
      } else if (step == 15) {
        end_effect(CAni, step, {});
        money_steal_after(CAni);
        break;
      }
      if (Delay) spr_FirstBbuck->set_sprite_name("img_ani_newbbuck_" + std::to_string((step - 1) % 5 + 1));
      break;
    case match::ANI_BBUCK2:
    case match::ANI_BBUCK3:
      if (step == 1) {
        if (CAni == match::ANI_BBUCK2) nTempTurn = main_.turnSign;
        vibration();
        voice(static_cast<int>(CAni == match::ANI_BBUCK2 ? S::GS_BBUCK_W : S::GS_3BBUCK_W));
        Delay = true;
        obj.set_active(true);
      } else if (step == 6) {
        Delay = false;
      } else if (step == 15) {
        end_effect(CAni, step, {});
        if (CAni == match::ANI_BBUCK2) money_steal_after(CAni);
        break;
      }
      if (Delay) set_sprite("BBUCK_Char", "img_anibbuck_" + std::to_string((step - 1) % 5 + 1));
      break;
    case match::ANI_BBUCKGET:
      if (step == 1) {
        voice(static_cast<int>(S::GS_WOW_W));
        Delay = true;
        obj.set_active(true);
      } else if (step == 19) {
        Delay = false;
      } else if (step == 23) {
        end_effect(CAni, step, {});
        break;
      }
      if (Delay) {
        const int m = step % 6;
        const bool first = m == 1 || m == 2 || m == 3;
        sprite_part("BBUCKGET_Char").set_mirror(!first, false);
        set_sprite("BBUCKGET_Text", std::string("img_aniGet_assa_") + (first ? "1" : "2"));
      }
      break;
    case match::ANI_ZZOK:
      if (step == 1) {
        nTempTurn = main_.turnSign;
        vibration();
        voice(static_cast<int>(S::GS_JJOK_W));
        obj.set_active(true);
        set_sprite("ZZOK_Char", "img_anizzok_char_1");
      } else if (step == 6) {
        set_sprite("ZZOK_Char", "img_anizzok_char_2");
      } else if (step == 8) {
        set_sprite("ZZOK_Char", "img_anizzok_char_1");
      } else if (step == 12) {
        set_sprite("ZZOK_Char", "img_anizzok_char_4");
      } else if (step == 26) {
        end_effect(CAni, step, {});
        money_steal_after(CAni);
      }
      break;
    case match::ANI_BOMB:
      if (step == 1) {
        vibration();
        voice(static_cast<int>(S::GS_BOMB_W));
        obj.set_active(true);
        auto& bomb = part("BOMB_Bomb");
        const platform::Vec3 home = bomb_home_;
        const platform::Vec3 b = BOARD->position();
        platform::TweenTiming timing;
        timing.duration = 0.7;
        bomb.tween_position({-476.85f - b.x, 323.3189f - b.y, home.z}, home, timing);
      } else if (step == 8) {
        show("BOMB_Fire");
      } else if (step == 10) {
        show("BOMB_Bomb", false);
        show("BOMB_Smoke");
      } else if (step == 18) {
        end_effect(CAni, step, {"_Fire", "_Smoke"});
        show("BOMB_Bomb");
      }
      break;
    case match::ANI_NAGARI:
      if (step == 1) {
        voice(static_cast<int>(S::GS_NAGARI_W));
        obj.set_active(true);
        show("NAGARI_Sweat"), show("NAGARI_Text");
      } else if (step == 3) {
        if (auto* sweat = part("NAGARI_Sweat").as<platform::FrameAnimation>()) sweat->play();
      } else if (step == 8) {
        show("NAGARI_Banner");
        fill("NAGARI_Banner", 0);
      } else if (step == 9) {
        fill("NAGARI_Banner", 0.5f);
      } else if (step == 10) {
        fill("NAGARI_Banner", 1);
      } else if (step == 25) {
        part("NAGARI_Sweat").set_position(117.7729f, 205.1929f);
        end_effect(CAni, step, {"_Banner", "_Sweat", "_Text"});
      }
      break;
    case match::ANI_TIMER:
      timer_step(step);
      break;
    case match::ANI_MISSION_O:
      if (step == 1) {
        voice(static_cast<int>(S::GS_MISSION_W));
        obj.set_active(true);
        fill("MISSION_O_O", 0);
        Delay = true;
      }
      // The fill follows this effect's own steps: another effect clearing the shared flag must not
      // leave the mark half drawn and the effect in the queue for ever.
      {
        const float v = 0.5f * static_cast<float>((step - 1) % 11);
        fill("MISSION_O_O", v);
        if (v >= 1) {
          Delay = false;
          leave_queue(CAni, step);
        }
      }
      break;
    case match::ANI_MISSION_X:
      if (step == 1) {
        obj.set_active(true);
        fill("MISSION_X_X1", 0), fill("MISSION_X_X2", 0);
        Delay = true;
      }
      {
        const float v = 0.5f * static_cast<float>((step - 1) % 11);
        auto& x1 = sprite_part("MISSION_X_X1");
        auto& x2 = sprite_part("MISSION_X_X2");
        if (x1.fill_amount() < 1) {
          x1.set_fill_amount(v);
        } else {
          x2.set_fill_amount(v - 1);
        }
        if (x2.fill_amount() >= 1) {
          Delay = false;
          leave_queue(CAni, step);
        }
      }
      break;
    default:
      break;
  }
}


}  // namespace gostop::table
