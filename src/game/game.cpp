#include "game/game.h"

#include <charconv>
#include <cmath>

namespace lumora {

Game::Game(const Ports& ports) : ports_(ports), buffers_(ports.resources, ports.buffer_dir) {}

// The window's load: the settings, the grids of the button sheets and the
// first game. The timer is already running; its first ticks only count.
void Game::load() {
  win.music_silenced = false;
  load_settings();
  rec.intro_ticks = 16;
  table.sheets.set_columns(Sheet::ActionButtons, 12);
  table.sheets.set_columns(Sheet::OkButton, 2);
  table.sheets.set_columns(Sheet::Stakes, 2);
  rec.money_per_level = 100;
  new_game();
}

// A new game: level 0, both stacks full, a freshly seeded deck, the title
// picture over the video area and the music from its start. The first hand
// is dealt by the tick that reaches `intro_ticks`.
void Game::new_game() {
  if (ended_) return;
  ports_.video.stop();
  table.title_visible = true;
  rec.level = 0;
  table.message.caption = "Welcome to Lumora!";
  ports_.window.show_and_repaint();
  clear_table();
  ports_.random.seed(ports_.clock.seconds_since_midnight());
  rec.paused = false;
  for (int i = 0; i < kHandSize; ++i) table.card_left[i] = layout::card_left_new_game(i);
  rec.phase = Phase::Deal;
  for (int i = 0; i < 3; ++i) {
    table.action_buttons[i].picture = {Sheet::ActionButtons, i};
    table.action_buttons[i].visible = false;
  }
  for (auto& slot : table.stake_buttons) slot.visible = false;
  rec.opponent_money = rec.money_per_level;
  rec.player_money = rec.money_per_level;
  rec.pot = 0;
  rec.player_opens_first = static_cast<int>(std::floor(2 * ports_.random.next())) == 1;
  ports_.video.set_mute(true);
  double tppy = ports_.window.twips_per_pixel_y();
  if (tppy < layout::kTwipsPerPixel) {
    table.video_top = static_cast<int>(384 - 8 * tppy);
  }
  write_audio_buffer();
  ports_.music.set_mute(win.music_silenced);
  listener().game_started();
}

// Clears the table before a deal: the whole deck back, the cards hidden and
// the player's marks gone.
void Game::clear_table() {
  for (auto& suits : rec.dealt) suits.fill(0);
  for (int i = 0; i < kHandSize; ++i) {
    table.player_cards[i].visible = false;
    rec.change_marks[i] = 0;
  }
}

// Restart Game: the game in progress is abandoned, pot and all.
void Game::restart_game() {
  if (defer([this] { restart_game(); })) return;
  rec.ticks = 0;
  new_game();
}

namespace {

void show_number(Label& label, int value) {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  label.caption.assign(text, static_cast<std::size_t>(end - text));
}

}  // namespace

// Runs every tick: a label's text is only made anew when its number changed.
void Game::update_money_labels() {
  const std::array<int, 3> now{rec.pot, rec.player_money, rec.opponent_money};
  if (now == shown_money_) return;
  shown_money_ = now;
  show_number(table.pot_label, rec.pot);
  show_number(table.player_money_label, rec.player_money);
  show_number(table.opponent_money_label, rec.opponent_money);
}

}  // namespace lumora
