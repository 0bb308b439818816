#include "game/game.h"

#include <charconv>
#include <cmath>

namespace lumora {

Game::Game(const Ports& ports) : ports_(ports) {}

// The window's load: the settings, the grids of the button sheets and the
// first game. The timer is already running; its first ticks only count.
void Game::Load() {
  win.spegni_volume = false;
  load_settings();
  rec.intro_ticks = 16;
  table.sheets.set_columns(Sheet::PictureClip2, 12);
  table.sheets.set_columns(Sheet::PictureClip5, 2);
  table.sheets.set_columns(Sheet::PictureClip4, 2);
  rec.level_money = 100;
  inizializza();
}

// A new game: level 0, both stacks full, a freshly seeded deck, the title
// picture over the video area and the music from its start. The first hand
// is dealt by the tick that reaches `intro_ticks`.
void Game::inizializza() {
  ports_.video.stop();
  table.Picture1_visible = true;
  rec.level = 0;
  table.Label1.caption = "Welcome to Lumora!";
  ports_.window.show_and_repaint();
  azzera();
  ports_.random.seed(ports_.clock.seconds_since_midnight());
  rec.paused = false;
  for (int i = 0; i < kHandSize; ++i) table.Image2_left[i] = layout::card_left_new_game(i);
  rec.phase = "dai";
  for (int i = 0; i < 3; ++i) {
    table.Image3[i].picture = {Sheet::PictureClip2, i};
    table.Image3[i].visible = false;
  }
  for (auto& slot : table.Image4) slot.visible = false;
  rec.opponent_money = rec.level_money;
  rec.player_money = rec.level_money;
  rec.pot = 0;
  rec.first_turn = static_cast<int>(std::floor(2 * ports_.random.next()));
  ports_.video.set_mute(true);
  double tppy = ports_.window.twips_per_pixel_y();
  if (tppy < layout::kTwipsPerPixel) {
    table.WindowsMediaPlayer1_top = static_cast<int>(384 - 8 * tppy);
  }
  write_audio_buffer();
  ports_.music.set_mute(win.spegni_volume);
}

// Clears the table before a deal: the whole deck back, the cards hidden and
// the player's marks gone.
void Game::azzera() {
  for (auto& suits : rec.dealt) suits.fill(0);
  for (int i = 0; i < kHandSize; ++i) {
    table.Image2[i].visible = false;
    rec.change_marks[i] = 0;
  }
}

// Restart Game: the game in progress is abandoned, pot and all.
void Game::rg_Click() {
  if (defer([this] { rg_Click(); })) return;
  rec.ticks = 0;
  inizializza();
}

namespace {

void show_number(Label& label, int value) {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  label.caption.assign(text, static_cast<std::size_t>(end - text));
}

}  // namespace

// Runs every tick: a label's text is only made anew when its number changed.
void Game::agg_score() {
  const std::array<int, 3> now{rec.pot, rec.player_money, rec.opponent_money};
  if (now == shown_money_) return;
  shown_money_ = now;
  show_number(table.Label2, rec.pot);
  show_number(table.Label3, rec.player_money);
  show_number(table.Label4, rec.opponent_money);
}

}  // namespace lumora
