#include "table/pictures.h"

namespace lumora {

std::string level_text(int level) {
  return "Level: " + std::to_string(level);
}

Picture picture_of(const CardPlace& place) {
  if (place.face_up) return {Sheet::CardFaces, card_cell(place.card)};
  return {Sheet::CardBacks, kCardBackCell};
}

// The cells of the action sheet: Bet, Stay, Fold (twice), Call, Raise; the
// pressed pictures follow six on.
Picture picture_of(const ActionButtonPlace& place) {
  int cell = 0;
  switch (place.face) {
    case ButtonFace::Ok:
      return {Sheet::OkButton, place.pressed ? 1 : 0};
    case ButtonFace::Bet:
      cell = 0;
      break;
    case ButtonFace::Stay:
      cell = 1;
      break;
    case ButtonFace::Fold:
      cell = 5;
      break;
    case ButtonFace::Call:
      cell = 3;
      break;
    case ButtonFace::Raise:
      cell = 4;
      break;
  }
  return {Sheet::ActionButtons, cell + (place.pressed ? kActionPressedOffset : 0)};
}

Picture stake_picture(int index, const StakeButtonPlace& place) {
  return {Sheet::Stakes, 2 * index + (place.pressed ? 1 : 0)};
}

}  // namespace lumora
