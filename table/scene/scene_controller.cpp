/*
 * Drives the widgets of a card table: the match flow calls in with results, and each call becomes
 * sprite names, texts and visibility. Some game state lives in the widgets themselves: the ppuk
 * counts are read back from sprite names, and the picks and hand marks from visible child sprites,
 * so what is shown must stay correct. Mission and pick cards are built by the load methods, kept
 * in parallel lists, and laid out by a sort once all are loaded. Countdown, effects and auto play
 * run as routines that wait, then look at the table as it is by then.
 */
#include "table/scene/scene_controller.h"

#include <algorithm>
#include <charconv>

#include "app/text/money_text.h"
#include "match/autoplay/auto_choice.h"
#include "table/cards/card_manager.h"
#include "table/dialogs/popup.h"
#include "table/effects/animation_manager.h"
#include "table/scene/bind.h"
#include "table/scene/table_context.h"

namespace gostop::table {

namespace {

// Shared by GetGoBbukShake, which writes a count into a sprite name, and read_counter, which
// parses it back; both must use the same prefix or the ppuk count restarts at each effect.
constexpr std::string_view kGoCountPrefix = "img_num_GoCount_";

// Expects a single digit; GetScore reduces its values with % 10 before calling.
std::string score_digit(int d) { return "img_num_score_" + std::to_string(d); }

// The arrow on a captured mission card: down when the local player took it, up for the opponent; it
// sits over the card's lower right corner.
void mission_arrow(platform::Sprite& card, bool down) {
  // The child's name doubles as the record that an arrow exists: mark_mission_captured looks for
  // either name before adding one.
  auto& arrow = card.add<platform::Sprite>(down ? "sprDownArrow" : "sprUpArrow");
  arrow.set_sprite_name(down ? "img_arrow_down" : "img_arrow_up");
  arrow.set_size(28, 28);
  arrow.set_position(12, -22);
}

}  // namespace

// Binds each widget once by its scene name and keeps plain pointers. The exit handler captures
// this, so the controller has to live as long as that handler can be called.
GameMain::GameMain(TableContext& ctx, CardManager& cards, Animation_Manager& ani, POPUP& popup, platform::Node& ui)
    : ctx_(ctx), cards_(cards), ani_(ani), popup_(popup) {
  using platform::Label;
  using platform::Node;
  using platform::Sprite;
  sMyID = bind_node<Label>(ui, "sMyID");
  sYourID = bind_node<Label>(ui, "sYourID");
  lb_MyMoney = bind_node<Label>(ui, "lb_MyMoney");
  lb_YouMoney = bind_node<Label>(ui, "lb_YouMoney");
  lb_MyResultMoney = bind_node<Label>(ui, "lb_MyResultMoney");
  lb_YouResultMoney = bind_node<Label>(ui, "lb_YouResultMoney");
  sprMyAvatar = bind_node<Sprite>(ui, "sprMyAvatar");
  sprYourAvatar = bind_node<Sprite>(ui, "sprYourAvatar");
  spr_MyReslut = bind_node<Sprite>(ui, "spr_MyReslut");
  spr_YouReslut = bind_node<Sprite>(ui, "spr_YouReslut");
  spr_MyGrade = bind_node<Sprite>(ui, "spr_MyGrade");
  spr_YouGrade = bind_node<Sprite>(ui, "spr_YouGrade");
  sprMyExitBook = bind_node(ui, "sprMyExitBook");
  sprYourExitBook = bind_node(ui, "sprYourExitBook");
  objYourInfo = bind_node(ui, "objYourInfo");
  btn_Exit = bind_node(ui, "btn_Exit");
  sprMySignFirst = bind_node(ui, "sprMySignFirst");
  sprYourSignFirst = bind_node(ui, "sprYourSignFirst");
  sprMyturn = bind_node(ui, "sprMyturn");
  sprYourturn = bind_node(ui, "sprYourturn");
  SunText = bind_node(ui, "SunText");
  MySun = bind_node(ui, "MySun");
  YourSun = bind_node(ui, "YourSun");
  sprMyScore = bind_node(ui, "sprMyScore");
  sprYourScore = bind_node(ui, "sprYourScore");
  sprMyScore_NUM1 = bind_node<Sprite>(ui, "sprMyScore_NUM1");
  sprMyScore_NUM2 = bind_node<Sprite>(ui, "sprMyScore_NUM2");
  sprYourScore_NUM1 = bind_node<Sprite>(ui, "sprYourScore_NUM1");
  sprYourScore_NUM2 = bind_node<Sprite>(ui, "sprYourScore_NUM2");
  sprMyGo = bind_node(ui, "sprMyGo");
  sprMyBbuk = bind_node(ui, "sprMyBbuk");
  sprMyShake = bind_node(ui, "sprMyShake");
  sprYourGo = bind_node(ui, "sprYourGo");
  sprYourBbuk = bind_node(ui, "sprYourBbuk");
  sprYourShake = bind_node(ui, "sprYourShake");
  sprMyGoNum = bind_node<Sprite>(ui, "sprMyGoNum");
  sprMyBbukNum = bind_node<Sprite>(ui, "sprMyBbukNum");
  sprMyShakeNum = bind_node<Sprite>(ui, "sprMyShakeNum");
  sprYourGoNum = bind_node<Sprite>(ui, "sprYourGoNum");
  sprYourBbukNum = bind_node<Sprite>(ui, "sprYourBbukNum");
  sprYourShakeNum = bind_node<Sprite>(ui, "sprYourShakeNum");
  MISSIONCARD = bind_node(ui, "MISSIONCARD");
  MISSION = bind_node(ui, "MISSION");
  Mission = bind_node(ui, "Mission");
  frame1 = bind_node(ui, "frame1");
  frame2 = bind_node(ui, "frame2");
  frame3 = bind_node(ui, "frame3");
  frame4 = bind_node(ui, "frame4");
  muitiple = bind_node<Sprite>(ui, "muitiple");
  blank = bind_node<Sprite>(ui, "blank");
  // The scene name differs from the member name here, so a search for one does not find the other.
  NAGARI = bind_node(ui, "NAGARI_Mark");
  NAGARI_num = bind_node<Sprite>(ui, "NAGARI_num");
  sprSpeedLine1 = bind_node<Sprite>(ui, "sprSpeedLine1");
  _objStart = bind_node(ui, "_objStart");
  _lStartTime = bind_node<Label>(ui, "_lStartTime");
  lb_BetMoney = bind_node<Label>(ui, "lb_BetMoney");
  btn_Exit->as<platform::Button>()->add_handler("OnExit", [this] {
    // The request is looked up at the moment of the touch, so room_out may be set after
    // construction; while it is unset, the touch does nothing.
    if (ctx_.requests.room_out) ctx_.requests.room_out();
  });
}

void GameMain::place_speed_line(float x, float y) { sprSpeedLine1->set_position(x, y); }

void GameMain::show_speed_line(int frame) {
  sprSpeedLine1->set_active(true);
  set_speed_line_frame(frame);
}

void GameMain::set_speed_line_frame(int frame) { sprSpeedLine1->set_sprite_name("img_speedline_" + std::to_string(frame)); }

void GameMain::hide_speed_line() {
  set_speed_line_frame(1);
  sprSpeedLine1->set_active(false);
}

// The value -1 matches neither player, so refreshing the signs hides both. Without bSun the
// first-player signs stay as shown although firstSign is already -1; they change at the next
// firstUser call.
void GameMain::clear_signs(bool bSun) {
  firstSign = -1;
  turnSign = -1;
  if (bSun) firstUser();
  turnUser();
  // The pick's banner and the winner's seal belong to the pick: a reset (before the deal, or for a new
  // pick) takes them away, so they never stay over the game.
  for (auto* n : {SunText, MySun, YourSun}) n->set_active(false);
  // Delays left from earlier moves would otherwise be paired with the first moves of the next
  // deal.
  for (auto* d : {&fMyhandDelay, &fYourhandDelay, &fMyBoardDelay, &fYourBoardDelay, &fCenterDelay, &fWaitDelay}) {
    d->clear();
  }
}

void GameMain::clear_counters() {
  clear_missions();
  Mission->set_active(false);
  blank->set_active(false);
  for (auto* n : {sprMyScore, sprYourScore}) n->set_active(false);
  for (auto* n : {sprMyGo, sprMyBbuk, sprMyShake, sprYourGo, sprYourBbuk, sprYourShake}) n->set_active(false);
  for (auto* s : {sprMyGoNum, sprMyBbukNum, sprMyShakeNum, sprYourGoNum, sprYourBbukNum, sprYourShakeNum}) {
    s->set_active(false);
    // Hiding the digit is not enough, because read_counter reads the name of a hidden sprite too.
    // With a 2 left in the name, the first ppuk of the next game would show 3.
    s->set_sprite_name("img_num_GoCount_0");
  }
}

void GameMain::show_score(bool mine, int points) {
  if (mine) {
    GetScore(points, sprMyScore_NUM1, sprMyScore_NUM2, sprMyScore);
  } else {
    GetScore(points, sprYourScore_NUM1, sprYourScore_NUM2, sprYourScore);
  }
}

void GameMain::show_local_player(const std::string& avatar, const std::string& id) {
  sprMyAvatar->set_sprite_name(avatar);
  sMyID->set_text(id);
}

void GameMain::show_opponent(const std::string& avatar, const std::string& shown_id) {
  sprYourAvatar->set_sprite_name(avatar);
  sYourID->set_text(shown_id);
  objYourInfo->set_active(true);
}

void GameMain::clear_opponent_panel() {
  sprYourAvatar->set_sprite_name("123");
  spr_YouGrade->set_sprite_name("123");
  sYourID->set_text("");
  spr_YouReslut->set_sprite_name("플러스");
  lb_YouResultMoney->set_text("0 G");
  sprYourExitBook->set_active(false);
  // Hiding this panel also ends a running countdown, since StartCount checks it at each step.
  objYourInfo->set_active(false);
}

void GameMain::show_money(bool mine, const std::string& text) { (mine ? lb_MyMoney : lb_YouMoney)->set_text(text); }

void GameMain::show_grade(bool mine, const std::string& sprite, float width, float height) {
  platform::Sprite* s = mine ? spr_MyGrade : spr_YouGrade;
  s->set_sprite_name(sprite);
  s->set_size(width, height);
}

// The sign is carried by the sprite and the label gets only the magnitude: -1500 shows the minus
// sprite with the text for 1500. Zero counts as plus.
void GameMain::show_result_money(std::int64_t mine, std::int64_t yours) {
  spr_MyReslut->set_sprite_name(mine < 0 ? "마이너스" : "플러스");
  spr_YouReslut->set_sprite_name(yours < 0 ? "마이너스" : "플러스");
  const auto magnitude = [](std::int64_t v) { return v < 0 ? -v : v; };
  lb_MyResultMoney->set_text(app::ConvertGameMoney(magnitude(mine), 0));
  lb_YouResultMoney->set_text(app::ConvertGameMoney(magnitude(yours), 0));
}

void GameMain::reset_result_money() {
  spr_MyReslut->set_sprite_name("플러스");
  spr_YouReslut->set_sprite_name("플러스");
  lb_MyResultMoney->set_text("0냥");
  lb_YouResultMoney->set_text("0냥");
}

void GameMain::show_exit_booked(bool mine, bool booked) {
  if (mine) {
    // The exit button is bound as a plain node, so its face changes only if it is also a sprite;
    // the booked mark below is set either way.
    if (auto* exit = btn_Exit->as<platform::Sprite>()) exit->set_sprite_name(booked ? "나가기예약버튼" : "나가기버튼");
  }
  (mine ? sprMyExitBook : sprYourExitBook)->set_active(booked);
}

const std::string& GameMain::opponent_avatar() const { return sprYourAvatar->sprite_name(); }

void GameMain::show_opponent_avatar(const std::string& avatar) { sprYourAvatar->set_sprite_name(avatar); }

// Reads the widget, not turnSign, so a new turnSign counts only after turnUser has run.
bool GameMain::opponent_turn_shown() const { return sprYourturn->active_self(); }

bool GameMain::local_first_shown() const { return sprMySignFirst->active_self(); }

// A zero hides its counter and a negative number leaves it as it is. The ppuk counters are not
// passed here, because aniStart counts them up on its own.
void GameMain::show_counters(int my_shakes, int your_shakes, int my_go, int your_go) {
  GetGoBbukShake(my_shakes, sprMyShakeNum, sprMyShake);
  GetGoBbukShake(your_shakes, sprYourShakeNum, sprYourShake);
  GetGoBbukShake(my_go, sprMyGoNum, sprMyGo);
  GetGoBbukShake(your_go, sprYourGoNum, sprYourGo);
}

void GameMain::hide_nagari() { NAGARI->set_active(false); }

void GameMain::show_hand_marks(const std::vector<match::HandMarks>& marks) {
  auto& hand = cards_.myhand;
  // Marks and cards are paired by index and the shorter list ends the loop; cards beyond it keep
  // their old marks and touch state.
  for (std::size_t i = 0; i < hand.size() && i < marks.size(); ++i) {
    const match::HandMarks& k = marks[i];
    setCardState(*hand[i], k.isfirstput, k.issafecard, k.ismysafecard, k.ismission, k.isbomb, k.isshake);
    hand[i]->set_touchable(true);
  }
}

// Adds twelve cards to the pick list without emptying it first. The month digits are added here
// and not in suncard_Load, and show_pick relies on finding them.
void GameMain::lay_pick_cards(const std::function<void(std::int32_t)>& on_pick) {
  SunText->set_active(true);
  for (std::int32_t slot = 0; slot < 12; ++slot) {
    platform::Button& b = suncard_Load(slot);
    auto& my = b.add<platform::Sprite>("myNum");
    my.set_active(false);
    auto& your = b.add<platform::Sprite>("yourNum");
    your.set_active(false);
    // The handler holds copies of on_pick and the slot, so it stays valid after this call returns
    // and does not depend on the card's index in the list.
    b.add_handler("ONSUNCARD", [on_pick, slot] { on_pick(slot); });
  }
  cards_.suncard_sort();
}

void GameMain::show_pick(std::int32_t slot, match::Serial card_serial, bool mine) {
  auto& cm = cards_;
  platform::Button* card = nullptr;
  for (std::size_t i = 0; i < cm.suncard.size(); ++i) {
    if (cm.suncard_boardnum[i] == slot) card = cm.suncard[i];
  }
  // A slot with no card on the table is ignored.
  if (!card) return;
  const int month = match::month_of(card_serial);
  card->set_sprite_name("img_card_" + std::to_string(month) + "_" + std::to_string(match::position_of(card_serial)));
  card->set_enabled(false);
  // The opponent's mark is more than decoration: free_pick_slots and GetEqualIndex read it to
  // learn which card the opponent took.
  card->child(mine ? "myPickCard" : "yourPickCard")->set_active(true);
  auto* num = card->child(mine ? "myNum" : "yourNum")->as<platform::Sprite>();
  num->set_sprite_name((mine ? "img_text_monthB_" : "img_text_monthR_") + std::to_string(month));
  num->set_active(true);
}

// Only the opponent's mark rules a slot out, so a card the local player has picked is still in the
// result.
std::vector<std::int32_t> GameMain::free_pick_slots() const {
  const auto& cm = cards_;
  std::vector<std::int32_t> free;
  for (std::size_t i = 0; i < cm.suncard.size(); ++i) {
    if (!cm.suncard[i]->child("yourPickCard")->active_self()) free.push_back(cm.suncard_boardnum[i]);
  }
  return free;
}

// Goes through the button's own click instead of calling the pick callback directly; an unknown
// slot clicks nothing.
void GameMain::click_pick(std::int32_t slot) {
  auto& cm = cards_;
  for (std::size_t i = 0; i < cm.suncard_boardnum.size(); ++i) {
    if (cm.suncard_boardnum[i] == slot) cm.suncard[i]->click();
  }
}

void GameMain::show_first_player(bool mine) {
  firstSign = mine ? 0 : 1;
  firstUser();
}

// Shows one seal without hiding the other; clear_signs is what takes both away before a new pick.
void GameMain::announce_pick_winner(bool mine) {
  SunText->set_active(false);  // the question is answered
  (mine ? MySun : YourSun)->set_active(true);
}

// Cards are added to those already in the strip, so clear_missions has to run before a new mission
// is shown. Both sorts come last because spacing depends on the final number of cards.
void GameMain::show_mission_strip(const match::MissionStrip& strip) {
  Mission->set_active(true);
  muitiple->set_sprite_name("img_x" + std::to_string(strip.multiplier));
  for (const match::MissionCard& c : strip.cards) {
    int num = match::month_of(c.serial);
    int type = match::position_of(c.serial);
    // Bonus cards have their faces under month 0: serial 48 uses img_card_0_3, serial 49 uses
    // img_card_0_5 and any other bonus card img_card_0_4.
    if (match::is_bonus_card(c.serial)) {
      num = 0;
      type = c.serial == 48 ? 3 : (c.serial == 49 ? 5 : 4);
    }
    platform::Sprite& s = missioncard_Load(num, type, c.serial);
    P_missioncard_Load(num, type);
    // The strip can arrive with cards already captured; they are covered at once, with the arrow
    // direction taken from the strip.
    if (c.blank) {
      s.child("blank")->set_active(true);
      mission_arrow(s, c.down);
    }
  }
  missioncard_Sort();
  P_missioncard_Sort();
}

void GameMain::mark_mission_captured(match::Serial serial, bool mine) {
  for (std::size_t i = 0; i < missioncard.size() && i < missioncard_serial.size(); ++i) {
    if (missioncard_serial[i] != serial) continue;
    platform::Sprite& s = *missioncard[i];
    s.child("blank")->set_active(true);
    // A card keeps its first arrow, so repeating the call, or marking a card the strip already
    // showed as captured, adds no second one.
    if (!s.child("sprDownArrow") && !s.child("sprUpArrow")) mission_arrow(s, mine);
  }
}

// 0 stands for the local player and 1 for the opponent; any other value, such as the initial 2 or
// the -1 of a reset, shows neither sign.
void GameMain::firstUser() {
  sprMySignFirst->set_active(firstSign == 0);
  sprYourSignFirst->set_active(firstSign == 1);
}

void GameMain::turnUser() {
  sprMyturn->set_active(turnSign == 0);
  sprYourturn->set_active(turnSign == 1);
}

// The flags are integers and only the exact value 1 shows a mark; all others hide it, so each call
// fully replaces the card's previous marks.
void GameMain::setCardState(BtnCard& card, int isfirstput, int issafecard, int ismysafecard, int ismission,
                            int isbomb, int isshake) {
  card.show_mark("livecard", isfirstput == 1);
  card.show_mark("deadcard", issafecard == 1);
  card.show_mark("deadcards", ismysafecard == 1);
  card.show_mark("mission", ismission == 1);
  // The bomb and the bell share one spot, which moves from -34 to 13 when the mission mark is
  // shown, so they do not sit at their usual place beside it.
  const float x = ismission == 1 ? 13.0f : -34.0f;
  card.part("bomb").set_position(x, 56);
  card.part("bell").set_position(x, 56);
  card.show_mark("bomb", isbomb == 1);
  card.show_mark("bell", isshake == 1);
}

// The first sprite is the ones digit and the second the tens: 27 sets 7 and 2, while 5 sets 5 and
// hides the tens. Zero hides everything, a negative score changes nothing, and null widgets are
// skipped.
void GameMain::GetScore(int num, platform::Sprite* sznum1, platform::Sprite* sznum2, platform::Node* Score) {
  if (num < 0) return;
  if (num == 0) {
    // The casts give the list a single element type, which the braced loop needs.
    for (platform::Node* n : {static_cast<platform::Node*>(sznum1), static_cast<platform::Node*>(sznum2), Score}) {
      if (n) n->set_active(false);
    }
    return;
  }
  if (Score) Score->set_active(true);
  if (sznum1) {
    sznum1->set_active(true);
    sznum1->set_sprite_name(score_digit(num % 10));
  }
  if (num <= 9) {
    if (sznum2) sznum2->set_active(false);
  } else if (sznum2) {
    sznum2->set_active(true);
    sznum2->set_sprite_name(score_digit(num / 10 % 10));
  }
}

// The count is stored in the sprite name, so 3 becomes img_num_GoCount_3. Zero only hides the
// widgets and keeps the old name, which is why clear_counters resets the name itself.
void GameMain::GetGoBbukShake(int num, platform::Sprite* sznum, platform::Node* szlabel) {
  if (num < 0) return;
  if (num == 0) {
    if (sznum) sznum->set_active(false);
    if (szlabel) szlabel->set_active(false);
    return;
  }
  if (szlabel) szlabel->set_active(true);
  if (sznum) {
    sznum->set_active(true);
    sznum->set_sprite_name(std::string(kGoCountPrefix) + std::to_string(num).substr(0, 1));
  }
}

int GameMain::read_counter(const platform::Sprite& sznum) {
  const std::string& name = sznum.sprite_name();
  if (name.rfind(kGoCountPrefix, 0) != 0) return 0;
  int value = 0;
  const char* first = name.data() + kGoCountPrefix.size();
  const char* last = name.data() + name.size();
  const auto r = std::from_chars(first, last, value);
  // The whole rest of the name must be a number: no digits, trailing characters or a value too
  // large for int all give 0.
  if (r.ec != std::errc{} || r.ptr != last) return 0;
  return value;
}

// The mark stays until hide_nagari; neither clear_signs nor clear_counters removes it.
void GameMain::nagari(int multiple) {
  NAGARI->set_active(true);
  NAGARI_num->set_sprite_name("img_muliple_" + std::to_string(multiple));
}

// Only the listed stakes have their own text; 1000 and every unlisted amount fall to the default.
std::string GameMain::stake_text(std::int64_t pan_money) {
  switch (pan_money) {
    case 3000: return "3천";
    case 5000: return "5천";
    case 10000: return "1만";
    case 20000: return "2만";
    case 30000: return "3만";
    case 50000: return "5만";
    case 100000: return "10만";
    case 300000: return "30만";
    case 500000: return "50만";
    case 1000000: return "100만";
    case 3000000: return "300만";
    case 5000000: return "500만";
    case 10000000: return "1000만";
    default: return "1천";
  }
}

void GameMain::show_stake() { lb_BetMoney->set_text("점" + stake_text(ctx_.app.globals.nPanMoney)); }

// The card and its serial are appended together, because mark_mission_captured matches the two
// lists by index. The position set here is provisional until missioncard_Sort.
platform::Sprite& GameMain::missioncard_Load(int num, int type, match::Serial Serial) {
  auto& s = MISSIONCARD->add<platform::Sprite>("missioncard_" + std::to_string(missioncard.size()));
  s.set_scale(1);
  s.set_position(0, -72);
  s.set_size(48, 72);
  s.set_sprite_name("img_card_" + std::to_string(num) + "_" + std::to_string(type));
  // This cover belongs to the single card and is found by its child name; it is not the
  // controller's blank widget.
  auto& cover = s.add<platform::Sprite>("blank");
  cover.set_sprite_name("img_mission_blank");
  cover.set_size(48, 72);
  cover.set_active(false);
  missioncard.push_back(&s);
  missioncard_serial.push_back(Serial);
  return s;
}

// The notice's copy has no cover and records no serial, so later captures are not marked on it.
platform::Sprite& GameMain::P_missioncard_Load(int num, int type) {
  auto& s = MISSION->add<platform::Sprite>("P_missioncard_" + std::to_string(P_missioncard.size()));
  s.set_scale(1);
  s.set_size(60, 90);
  s.set_sprite_name("img_card_" + std::to_string(num) + "_" + std::to_string(type));
  P_missioncard.push_back(&s);
  return s;
}

// The frames are hidden first, so an empty strip or one of more than five cards shows none. Four
// and five cards share frame4.
void GameMain::missioncard_Sort() {
  for (auto* f : {frame1, frame2, frame3, frame4}) f->set_active(false);
  const int n = static_cast<int>(missioncard.size());
  if (n < 1 || n > 5) return;
  for (int i = 0; i < n; ++i) {
    auto& s = *missioncard[static_cast<std::size_t>(i)];
    const float fi = static_cast<float>(i);
    s.set_depth(i + 1);
    if (auto* cover = s.child("blank")) cover->set_depth(i + 1);
    float x = 0;
    float z = 0;
    // Cards are 48 wide. Two cards stand 51 apart, at -56 and -5, and do not touch; from three on
    // the step is smaller and they overlap, so each is also shifted in z: three cards get x -65,
    // -30, 5 and z 0, -0.1, -0.2.
    switch (n) {
      case 1: x = -27; break;
      case 2: x = -56 + 51 * fi; break;
      case 3: x = -65 + 35 * fi, z = -0.1f * fi; break;
      case 4: x = -77 + 32 * fi, z = -0.1f * fi; break;
      default: x = -79 + 25 * fi, z = -0.1f * fi; break;
    }
    s.set_position(x, -72, z);
  }
  (n == 1 ? frame1 : n == 2 ? frame2 : n == 3 ? frame3 : frame4)->set_active(true);
}

void GameMain::P_missioncard_Sort() {
  const int n = static_cast<int>(P_missioncard.size());
  if (n < 1 || n > 5) return;
  for (int i = 0; i < n; ++i) {
    auto& s = *P_missioncard[static_cast<std::size_t>(i)];
    const float fi = static_cast<float>(i);
    float x = 0;
    // These cards are 60 wide, so steps of 84 and 68 leave gaps; only five cards, at -3, 47, 97,
    // 147 and 197, overlap.
    switch (n) {
      case 1: x = 122; break;
      case 2: x = 64 + 84 * fi; break;
      case 3: x = 32 + 68 * fi; break;
      case 4: x = -3 + 68 * fi; break;
      default: x = -3 + 50 * fi; break;
    }
    s.set_position(x, -33);
    if (n >= 3) s.set_depth(i + 1);
  }
}

// The nodes are destroyed through their parents before the lists are emptied, since the lists hold
// the only pointers kept here. Emptying them also restarts the numbering in the card names at 0.
void GameMain::clear_missions() {
  for (auto* s : missioncard) MISSIONCARD->destroy_child(*s);
  for (auto* s : P_missioncard) MISSION->destroy_child(*s);
  missioncard.clear();
  missioncard_serial.clear();
  P_missioncard.clear();
  for (auto* f : {frame1, frame2, frame3, frame4}) f->set_active(false);
}

// The button and its slot go into two parallel lists of the card manager, which the pick methods
// search together. All cards start at the same point; lay_pick_cards sorts them afterwards.
platform::Button& GameMain::suncard_Load(std::int32_t boardnum) {
  auto& cm = cards_;
  auto& b = cm.container().add<platform::Button>("suncard_" + std::to_string(cm.suncard.size()));
  b.set_scale(1);
  b.set_position(0, 0);
  b.set_size(60, 90);
  b.set_sprite_name("img_card_0_1");
  b.set_depth(60);
  b.set_greyed_when_disabled(false);  // a revealed pick takes no touch but shows its face plainly
  auto& pick = b.add<platform::Sprite>("yourPickCard");
  pick.set_sprite_name("img_mark_yourpick");
  pick.set_size(60, 90);
  pick.set_active(false);
  auto& mine = b.add<platform::Sprite>("myPickCard");
  mine.set_sprite_name("img_mark_mypick");
  mine.set_size(60, 90);
  mine.set_active(false);
  cm.suncard.push_back(&b);
  cm.suncard_boardnum.push_back(boardnum);
  return b;
}

// Returns a list index, not a slot. An empty list gives 0, the same as a mark on the first card,
// while -1 means cards are present but the opponent has marked none.
int GameMain::GetEqualIndex() const {
  const auto& list = cards_.suncard;
  if (list.empty()) return 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto* mark = list[i]->child("yourPickCard");
    if (mark && mark->active_self()) return static_cast<int>(i);
  }
  return -1;
}

// The upper bound is exclusive. An empty range gives min; with two or more values a draw equal to
// nEqual is repeated, which can end because another value exists. For 0 to 12 with nEqual 4, any
// of the other eleven may come back.
int GameMain::GetRandomInt(int nEqual, int min, int max) {
  if (max - min <= 0) return min;
  if (max - min == 1) return min;  // the only value, even when it equals nEqual
  while (true) {
    const int v = ctx_.random_int(min, max);
    if (v != nEqual) return v;
  }
}

void GameMain::start_countdown(int from) {
  startCount = from;
  _objStart->set_active(true);
  StartCount();
}

// Each step shows the number and starts a routine for the next. From 3 it shows 3 at once, 2 after
// 0.7 s and 1 after 1.4 s, and finishes after 2.1 s.
void GameMain::StartCount() {
  // Without an opponent panel the countdown stops and on_countdown_done is not called.
  if (!objYourInfo->active_self()) {
    _objStart->set_active(false);
    return;
  }
  _lStartTime->set_text(std::to_string(startCount));
  if (startCount > 0) {
    --startCount;
    ctx_.routines.start(countdown_step_after(0.7));
    return;
  }
  // Runs before the auto pick below, which needs the pick cards that this callback lays out.
  if (on_countdown_done) on_countdown_done();
  _objStart->set_active(false);
  if (bMyAutoMode && !cards_.suncard.empty()) {
    const int pick = ctx_.random_int(0, static_cast<int>(cards_.suncard.size()));
    popup_.SetCallback(
        [this, pick] {
          // The index was drawn earlier, so it is checked against the list as it is when the
          // callback runs.
          auto& list = cards_.suncard;
          if (pick < static_cast<int>(list.size())) list[static_cast<std::size_t>(pick)]->click();
        },
        1.0f);
  }
}

platform::Routine GameMain::countdown_step_after(double seconds) {
  co_await platform::wait(seconds);
  StartCount();
}

// The delay arrives in milliseconds and the routine waits in seconds: 700 becomes 0.7. AutoMode
// passes its delay on without this division.
void GameMain::aniStarting(std::int64_t Unique, match::Collection_Animation Ani, float fDelay) {
  ctx_.routines.start(aniStart(Unique, Ani, fDelay / 1000.0));
}

platform::Routine GameMain::aniStart(std::int64_t nUnique, match::Collection_Animation Ani, double fDelay) {
  co_await platform::wait(fDelay);
  ani_.bAni = true;
  ani_.PlusAni(Ani);
  if (Ani == match::ANI_BBUCK1 || Ani == match::ANI_BBUCK2 || Ani == match::ANI_BBUCK3) {
    const bool mine = ctx_.is_local(nUnique);
    platform::Sprite* num = mine ? sprMyBbukNum : sprYourBbukNum;
    // The current count comes from the digit's sprite name: after a reset it reads 0 and the first
    // ppuk shows 1, the next 2. This follows the wait, so the number changes together with the
    // effect.
    GetGoBbukShake(read_counter(*num) + 1, num, mine ? sprMyBbuk : sprYourBbuk);
  }
}

void GameMain::AutoMode(float fDelay) { ctx_.routines.start(auto_mode_routine(fDelay)); }

platform::Routine GameMain::auto_mode_routine(double fDelay) {
  co_await platform::wait_realtime(fDelay);
  auto& hand = cards_.myhand;
  // The hand is read only after the wait, so the choice is made from the cards held then; an empty
  // hand schedules nothing.
  if (hand.empty()) co_return;
  std::vector<match::Serial> serials;
  std::vector<match::HandMarks> marks;
  for (BtnCard* c : hand) {
    serials.push_back(c->cardSerial);
    // The marks are taken back from what the cards show, in hand order beside the serials. The
    // mission and bomb flags are not filled in and keep their defaults.
    match::HandMarks m;
    m.isfirstput = c->mark_shown("livecard");
    m.issafecard = c->mark_shown("deadcard");
    m.ismysafecard = c->mark_shown("deadcards");
    m.isshake = c->mark_shown("bell");
    marks.push_back(m);
  }
  // The namespace is needed, as the plain name would find this class's own AutoMode. The result is
  // an index into the hand and is checked again before the click, since the hand may have shrunk.
  const std::size_t index = match::AutoMode(serials, marks);
  popup_.SetCallback(
      [this, index] {
        auto& h = cards_.myhand;
        if (index < h.size()) h[index]->OnClick();
      },
      1.0f);
}

}  // namespace gostop::table
