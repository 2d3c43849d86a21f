#include "table/effects/animation_manager.h"

#include <algorithm>
#include <array>

#include "app/sound/sound_idx.h"
#include "match/steal/money_steal.h"
#include "table/scene/bind.h"
#include "table/scene/tick_cadence.h"
#include "table/scene/game_table.h"

namespace gostop::table {

namespace {

using S = app::SOUNDIDX;
constexpr double kDue = 1e-6;

constexpr std::array<const char*, 40> kObjects = {
    "HONGDANCHANCE", "CHUNGDANCHANCE", "CHODANCHANCE", "GODORICHANCE", "HONGDANWARNING", "CHUNGDANWARNING",
    "CHODANWARNING", "GODORIWARNING",  "HONGDAN",      "CHUNGDAN",     "CHODAN",         "GODORI",
    "GAWNGBAK",      "PEEBAK",         "GOBAK",        "MUNGDDA",      "TGWANG",         "FGWANG",
    "OGWANG",        "GO",             "GO",           "GO",           "GO",             "GO",
    "GO",            "GO",             "GO",           "GO",           "CLEAN",          "DDADAK",
    "obj_FirstBbuck", "BBUCK",         "BBUCK",        "BBUCKGET",     "ZZOK",           "BOMB",
    "NAGARI",        "TIMER",          "MISSION_O",    "MISSION_X"};

constexpr float kBoardPlaces[12][2] = {{-193, 180}, {-50, 180},  {-253, 83}, {18, 83},    {-193, -29}, {-50, -29},
                                       {-322, 180}, {87, -29},   {-322, -29}, {87, 180}, {-405, -5},  {-405, 115}};

}  // namespace

std::string effect_object_name(std::int32_t CAni) {
  if (CAni < 0 || CAni > 39) return {};
  return kObjects[static_cast<std::size_t>(CAni)];
}

Animation_Manager::Animation_Manager(GameTable& table, platform::Node& ui)
    : table_(table), root_(*bind_node(ui, "EFFECTS")) {
  DAN = bind_node(ui, "DAN");
  BAK = bind_node(ui, "BAK");
  GWANG = bind_node(ui, "GWANG");
  BOARD = bind_node(ui, "BOARD");
  TIMER = bind_node(ui, "TIMER");
  TIMER_Num1 = bind_node<platform::Sprite>(ui, "TIMER_Num1");
  TIMER_Num2 = bind_node<platform::Sprite>(ui, "TIMER_Num2");
  TIMER_Warning = bind_node<platform::FrameAnimation>(ui, "TIMER_Clock");
  obj_FirstBbuck = bind_node(ui, "obj_FirstBbuck");
  spr_FirstBbuck = bind_node<platform::Sprite>(ui, "spr_FirstBbuck");
  lb_FirstBbuck = bind_node(ui, "lb_FirstBbuck");
  obj_GetItem = bind_node(ui, "obj_GetItem");
  obj_Pause = bind_node(ui, "obj_Pause");
  items_ = bind_node(ui, "GetItems");
  bomb_home_ = bind_node(ui, "BOMB_Bomb")->position();
}

platform::Node& Animation_Manager::part(const std::string& name) { return *bind_node(root_, name); }

platform::Sprite& Animation_Manager::sprite_part(const std::string& name) {
  return *bind_node<platform::Sprite>(root_, name);
}

platform::Node& Animation_Manager::effect_object(std::int32_t CAni) { return part(effect_object_name(CAni)); }

bool Animation_Manager::running(std::int32_t CAni) const {
  return std::find(lAnimation.begin(), lAnimation.end(), CAni) != lAnimation.end();
}

void Animation_Manager::fill(const std::string& name, float amount) { sprite_part(name).set_fill_amount(amount); }
void Animation_Manager::show(const std::string& name, bool on) { part(name).set_active(on); }
void Animation_Manager::set_sprite(const std::string& name, const std::string& sprite) {
  sprite_part(name).set_sprite_name(sprite);
}

void Animation_Manager::voice(int idx) { table_.voice(static_cast<S>(idx)); }

void Animation_Manager::vibration() { table_.vibrate(); }

void Animation_Manager::PlusAni(std::int32_t CAni) {
  lAnimation.push_back(CAni);
  lAniDelay.push_back(0);
}

void Animation_Manager::leave_queue(std::int32_t CAni, std::int32_t step) {
  // The first entry with this effect and the first counter with this step leave the queue.
  auto a = std::find(lAnimation.begin(), lAnimation.end(), CAni);
  auto d = std::find(lAniDelay.begin(), lAniDelay.end(), step);
  if (a == lAnimation.end() || d == lAniDelay.end()) return;
  lAnimation.erase(a);
  lAniDelay.erase(d);
}

void Animation_Manager::end_effect(std::int32_t CAni, std::int32_t step, std::initializer_list<const char*> hide) {
  leave_queue(CAni, step);
  const std::string obj = effect_object_name(CAni);
  for (const char* p : hide) show(obj + p, false);
  effect_object(CAni).set_active(false);
}

void Animation_Manager::place_container(std::int32_t CAni) {
  if (CAni >= 8 && CAni <= 11) {
    DAN->set_position(DAN->position().x, Dan == 1 ? 167.0f : 10.0f, DAN->position().z);
  } else if (CAni >= 12 && CAni <= 14) {
    BAK->set_position(BAK->position().x, Bak == 1 ? 430.0f : 0.0f, BAK->position().z);
  } else if (CAni >= 15 && CAni <= 18) {
    GWANG->set_position(GWANG->position().x, Gwang == 1 ? 325.0f : 0.0f, GWANG->position().z);
  } else if (CAni >= 29 && CAni <= 35 && Board >= 0 && Board <= 11) {
    BOARD->set_position(kBoardPlaces[Board][0], kBoardPlaces[Board][1], BOARD->position().z);
  }
}

void Animation_Manager::money_steal_after(std::int32_t CAni) {
  if (nTempTurn != 0) return;
  const bool seated = table_.requests.opponent_seated ? table_.requests.opponent_seated() : true;
  match::MoneyStealInput in;
  in.effect = static_cast<match::Collection_Animation>(CAni);
  in.hand_size = static_cast<int>(table_.cards.myhand.size());
  in.first_ppuk = table_.state() ? table_.state()->first_ppuk[0] : false;
  in.opponent_seated = seated;
  in.stake = table_.app.globals.nPanMoney;
  if (auto amount = match::first_turn_money_steal(in); amount && table_.requests.money_steal) {
    table_.requests.money_steal(*amount);
  }
}

void Animation_Manager::ANISTART(std::int32_t CAni, std::int32_t step) {
  if (CAni < 0 || CAni > 39) return;
  place_container(CAni);
  const std::string o = effect_object_name(CAni);
  platform::Node& obj = effect_object(CAni);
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
        fill(o + "_Pad", 0), fill(o + "_text", 0);
      } else if (step == 2) {
        fill(o + "_Pad", 0.5f), fill(o + "_text", 0.5f);
      } else if (step == 3) {
        fill(o + "_Pad", 1), fill(o + "_text", 1);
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
        fill(o + "_Pad", 0), fill(o + "_text", 0);
      } else if (step == 2) {
        fill(o + "_Pad", 0.5f), fill(o + "_text", 0.5f);
      } else if (step == 3) {
        fill(o + "_Pad", 1), fill(o + "_text", 1);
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
        nTempTurn = table_.main.turnSign;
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
        nTempTurn = table_.main.turnSign;
        vibration();
        const auto& hand = nTempTurn == 0 ? table_.cards.myhand : table_.cards.yourhand;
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
        if (CAni == match::ANI_BBUCK2) nTempTurn = table_.main.turnSign;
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
        nTempTurn = table_.main.turnSign;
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

void Animation_Manager::timer_step(std::int32_t step) {
  if (step == 1) {
    TIMER->set_active(true);
    TIMER->set_rotation(0);
    GetTimer(nTimer, TIMER_Num1, TIMER_Num2);
  } else if (step == 41 || step == 51 || step == 61 || step == 71 || step == 81) {
    table_.app.sound.play(2, S::NS_TIMER, 0.0f, false, -1);
  }
  if (Delay) {
    const int left = nTimer - static_cast<int>(nTime / 10.0f);
    GetTimer(left, TIMER_Num1, TIMER_Num2);
    if (left == 5 && !TIMER_Warning->playing()) TIMER_Warning->play();
    if (left <= 0) {
      const bool local_turn = table_.main.turnSign == 0;
      if (!table_.cards.myhand.empty()) table_.cards.myhand.front()->OnClick();
      remove_timer();
      Delay = false;
      nTime = 0;
      if (local_turn && table_.requests.turn_timed_out) table_.requests.turn_timed_out();
      return;
    }
  }
  nTime += 1;
}

void Animation_Manager::GetTimer(int num, platform::Sprite* sznum1, platform::Sprite* sznum2) {
  if (!sznum1 || !sznum2) return;
  if (num <= 0) {
    sznum1->set_sprite_name("img_timer_0");
  } else if (num <= 9) {
    sznum1->set_sprite_name("img_timer_" + std::to_string(num));
    sznum2->set_sprite_name("img_timer_0");
  } else {
    sznum1->set_sprite_name("img_timer_" + std::to_string(num % 10));
    sznum2->set_sprite_name("img_timer_" + std::to_string(num / 10 % 10));
  }
}

void Animation_Manager::SetTimer(std::int32_t seconds) {
  remove_timer();
  TIMER_Warning->stop();
  TIMER_Warning->set_frames(TIMER_Warning->prefix(), TIMER_Warning->frame_count());
  nTime = 0;
  nTimer = seconds;
  bAni = true;
  PlusAni(match::ANI_TIMER);
}

void Animation_Manager::remove_timer() {
  for (std::size_t i = 0; i < lAnimation.size(); ++i) {
    if (lAnimation[i] == match::ANI_TIMER) {
      lAnimation.erase(lAnimation.begin() + static_cast<std::ptrdiff_t>(i));
      lAniDelay.erase(lAniDelay.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  TIMER->set_active(false);
}

void Animation_Manager::reset() {
  remove_timer();
  for (std::int32_t i = 0; i < 40; ++i) {
    if (i == match::ANI_TIMER) continue;
    platform::Node& obj = effect_object(i);
    obj.set_active(false);
  }
  for (auto& c : coins_) items_->destroy_child(*c.node);
  coins_.clear();
  nGo = nMyGo = nYourGO = 0;
  nTime = 0;
}

void Animation_Manager::SetGetItem(bool bMy, float delay) {
  auto copy = obj_GetItem->clone();
  copy->set_name("GetItem_" + std::to_string(coin_serial_++));
  copy->set_active(true);
  copy->set_scale(1);
  platform::Node& coin = items_->adopt(std::move(copy));
  const int c = table_.random_int(-15, 15);
  const float y0 = bMy ? 147.0f : -147.0f;
  coin.set_position(367.0f + static_cast<float>(c), y0);
  platform::TweenTiming timing;
  timing.duration = 1.2;
  timing.delay = delay;
  coin.tween_position({367.0f + static_cast<float>(c), y0, 0}, {367.0f, -y0, 0}, timing);
  coin.tween_scale({1.2f, 1.2f, 1.2f}, {0.7f, 0.7f, 0.7f}, timing);
  coins_.push_back({&coin, table_.now() + delay + 1.2});
}

void Animation_Manager::ItemGetAni(bool bMy) {
  for (int i = 0; i < 10; ++i) SetGetItem(bMy, 0.05f * static_cast<float>(i));
}

void Animation_Manager::update(double now) {
  if (TIMER->active_self()) Delay = true;
  for (auto it = coins_.begin(); it != coins_.end();) {
    if (now + kDue >= it->ends_at && !it->node->is_tweening()) {
      items_->destroy_child(*it->node);
      it = coins_.erase(it);
    } else {
      ++it;
    }
  }
  if (!bAni || obj_Pause->active_self() || now + kDue < nextTime) return;
  nextTime = next_tick(nextTime, now, spawnRate);
  for (std::size_t i = 0; i < lAnimation.size() && i < lAniDelay.size(); ++i) {
    lAniDelay[i] += 1;
    ANISTART(lAnimation[i], lAniDelay[i]);
  }
  if (lAnimation.empty()) bAni = false;
}

}  // namespace gostop::table
