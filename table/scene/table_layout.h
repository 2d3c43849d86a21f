// Where the game table's parts sit on the 1280 x 720 screen, in ui units (origin at the centre, y up).
// The cards keep their own coordinates inside the card container; the container's scale and place
// fit them into the left of the screen, and the right column holds the players' panels, scores,
// the stake, the mission strip, the turn timer and the auto and exit buttons.
#pragma once

namespace gostop::table::layout {

// The card container "CARDS": the hands, piles, board and deck span x -1146 to 97 and y -4 to -705 in
// card coordinates; scaled by 0.92 they fill x 14 to 1158 and y 37 to 681 on the screen.
inline constexpr float kCardsScale = 0.92f;
inline constexpr float kCardsX = 429;
inline constexpr float kCardsY = 327;

// The middle of the board in screen units: the pick banner, the start countdown, the practice button
// and the auto-mode notice sit there.
inline constexpr float kBoardX = -170;
inline constexpr float kBoardY = 88;

// The right column: the centre of both player panels and the rows of counters under and above them.
inline constexpr float kPanelX = 522;
inline constexpr float kYourPanelY = 283;
inline constexpr float kMyPanelY = -95;
inline constexpr float kYourCounterRowY = 188;
inline constexpr float kMyCounterRowY = -5;

// The turn timer is placed by the match flow at fixed points ((-380, -64) on the local turn, (-380,
// 213) on the opponent's, (-365, -132) during the pick); its parent is moved so those points fall in
// the right column beside the player whose clock runs.
inline constexpr float kTimerAreaX = 590;
inline constexpr float kTimerAreaY = 29;

// The buttons in the corner right of the local hand.
inline constexpr float kAutoButtonX = 578;
inline constexpr float kAutoButtonY = -214;
inline constexpr float kExitButtonX = 578;
inline constexpr float kExitButtonY = -318;

}  // namespace gostop::table::layout
