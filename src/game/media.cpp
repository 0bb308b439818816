// The level clip and the music as the game drives them: showing a level, the
// buffer files behind the players, the Options menu's commands with their
// media buttons, the clip over the whole screen, the settings that keep
// three of the menu's ticks, and the end of the program.
#include <string>

#include "game/game.h"

namespace lumora {

namespace {

using effect::Player;
using effect::PlayerOp;

constexpr const char* kBuffersHeld =
    "Problem deleting buffers (another session of the game is open)";

void tick_only(Menu& m, bool play, bool pause, bool stop) {
  m.play = play;
  m.pause = pause;
  m.stop = stop;
}

}  // namespace

// Shows a level's clip (1..9) from its start, the music going on, and after
// a rise the full screen when the player asked for it.
void Game::show_level(const PokerGame::ShowLevel& level) {
  request(effect::Count{effect::Event::LevelShown, 0, false, level.clip});
  write_clip_buffer(level.clip);
  player(Player::Clip, PlayerOp::Mute);
  play();
  if (session_.menu.auto_full_screen && level.after_rise) full_screen();
}

// Clip n into the clip's buffer, playing muted and looping. A failure leaves
// the player without a file and says so; the game goes on.
void Game::write_clip_buffer(int n) {
  player(Player::Clip, PlayerOp::Stop);
  player(Player::Clip, PlayerOp::Close);
  request(effect::WriteClipBuffer{n});
  ++session_.outcomes_awaited;
  player(Player::Clip, PlayerOp::OpenBuffer);
  player(Player::Clip, PlayerOp::Mute);
  player(Player::Clip, PlayerOp::Loop);
}

// The music into its buffer, playing from its start, looping, at full
// volume. Its mute is the caller's.
void Game::write_music_buffer() {
  player(Player::Music, PlayerOp::Stop);
  player(Player::Music, PlayerOp::Close);
  request(effect::WriteMusicBuffer{});
  ++session_.outcomes_awaited;
  player(Player::Music, PlayerOp::OpenBuffer);
  player(Player::Music, PlayerOp::Loop);
  player(Player::Music, PlayerOp::FullVolume);
}

void Game::buffer_written(const input::BufferWritten& written) {
  if (written.ok) return;
  tell(written.buffer == input::Buffer::Clip ? "Problem with movie buffer"
                                             : "Problem with audio buffer");
}

// A message box, or once the program is ending on its own (a signal, the
// session's end) a line on standard error: nothing may wait for a click then.
// A box asked for while another is up shows when that one closes.
void Game::tell(const std::string& text, const std::string& title, AfterBox after) {
  if (session_.ended) {
    request(effect::Report{text});
    return;
  }
  session_.boxes.push_back({text, title, after});
  if (session_.boxes.size() == 1) request(effect::ShowBox{text, title});
}

void Game::box_closed() {
  if (session_.boxes.empty()) return;
  const AfterBox after = session_.boxes.front().after;
  session_.boxes.erase(session_.boxes.begin());
  if (!session_.boxes.empty())
    request(effect::ShowBox{session_.boxes.front().text, session_.boxes.front().title});
  switch (after) {
    case AfterBox::NewGameAndDeal:
      new_game(poker_.restart_and_deal(now_));
      break;
    case AfterBox::Quit:
      session_.ended = true;
      request(effect::Quit{});
      break;
    case AfterBox::Nothing:
      break;
  }
}

void Game::command(input::Command c) {
  using input::Command;
  switch (c) {
    case Command::Play:
      return play();
    case Command::Pause:
      return pause();
    case Command::Stop:
      return stop();
    case Command::Silent:
      return silent();
    case Command::FullScreen:
      return full_screen();
    case Command::AutoFullScreen:
      session_.menu.auto_full_screen = !session_.menu.auto_full_screen;
      menu_changed();
      return save_settings();
    case Command::ExitFullScreenAtEnd:
      session_.menu.exit_full_screen_at_end = !session_.menu.exit_full_screen_at_end;
      menu_changed();
      return save_settings();
    case Command::Restart:
      return new_game(poker_.restart(now_));
    case Command::Exit:
      return exit_program();
  }
}

void Game::play() {
  player(Player::Clip, PlayerOp::Play);
  player(Player::Music, PlayerOp::Play);
  tick_only(session_.menu, true, false, false);
  menu_changed();
}

void Game::pause() {
  player(Player::Clip, PlayerOp::Pause);
  player(Player::Music, PlayerOp::Pause);
  tick_only(session_.menu, false, true, false);
  menu_changed();
}

void Game::stop() {
  player(Player::Clip, PlayerOp::Stop);
  player(Player::Music, PlayerOp::Stop);
  tick_only(session_.menu, false, false, true);
  menu_changed();
}

// Silent only mutes the music; whether it plays is left as it was.
void Game::silent() {
  session_.menu.silent = !session_.menu.silent;
  player(Player::Music, session_.menu.silent ? PlayerOp::Mute : PlayerOp::Unmute);
  menu_changed();
  save_settings();
}

// The media buttons under the clip, left to right as they are numbered.
void Game::media_button_clicked(int index) {
  switch (index) {
    case 0:
      return stop();
    case 1:
      return play();
    case 2:
      return pause();
    case 3:
      return silent();
    case 4:
      return full_screen();
    default:
      break;
  }
}

// The clip over the whole screen while the game stands still, from its start,
// muted and looping. Not while the title shows.
void Game::full_screen() {
  if (poker_.title_showing()) return;
  session_.full_screen_up = true;
  player(Player::Clip, PlayerOp::Stop);
  player(Player::FullScreenClip, PlayerOp::Mute);
  player(Player::FullScreenClip, PlayerOp::OpenBuffer);
  player(Player::FullScreenClip, PlayerOp::Loop);
  player(Player::FullScreenClip, PlayerOp::Play);
  request(effect::ShowFullScreen{});
}

// When the full-screen window closes, the clip comes back if Play is ticked,
// and the music whenever Pause is not ticked and Silent is off.
void Game::close_full_screen() {
  if (!session_.full_screen_up) return;
  player(Player::FullScreenClip, PlayerOp::Stop);
  player(Player::FullScreenClip, PlayerOp::Close);
  request(effect::HideFullScreen{});
  session_.full_screen_up = false;
  if (session_.menu.play) player(Player::Clip, PlayerOp::Play);
  request(effect::RepaintNow{});
  if (!session_.menu.pause && !session_.menu.silent) player(Player::Music, PlayerOp::Play);
}

// The table shows the menu's ticks and, across the loudspeaker, Silent's.
void Game::menu_changed() {
  poker_.show_menu(session_.menu);
}

void Game::save_settings() {
  const Menu& m = session_.menu;
  request(effect::WriteSettings{m.silent, m.auto_full_screen, m.exit_full_screen_at_end});
}

void Game::release_players() {
  player(Player::Clip, PlayerOp::Stop);
  player(Player::Music, PlayerOp::Stop);
  player(Player::Clip, PlayerOp::Close);
  player(Player::Music, PlayerOp::Close);
}

// Exit (the menu item, Del or Esc): both players let go of their files, the
// buffer files are removed, and the program ends. A buffer that cannot be
// removed is reported in a box first.
void Game::exit_program() {
  if (session_.ending) return;
  session_.ending = true;
  release_players();
  request(effect::RemoveBuffers{effect::Removal::StopAtFirstFailure});
  ++session_.outcomes_awaited;
  session_.after_removal = AfterRemoval::TellThenQuit;
}

// A signal or the session's end: nothing waits for a click on this path, a
// failure goes to standard error, and each buffer that can go goes.
void Game::end_now() {
  session_.ended = true;
  session_.ending = true;
  release_players();
  request(effect::RemoveBuffers{effect::Removal::Each});
  ++session_.outcomes_awaited;
  session_.after_removal = AfterRemoval::ReportThenQuit;
}

// The process is ending under the game: only the buffer files go, quietly.
void Game::process_ending() {
  session_.ended = true;
  request(effect::RemoveBuffers{effect::Removal::Each});
  ++session_.outcomes_awaited;
  session_.after_removal = AfterRemoval::Report;
}

void Game::buffers_removed(bool ok) {
  switch (session_.after_removal) {
    case AfterRemoval::TellThenQuit:
      if (session_.ended) return;  // ended meanwhile, by a signal
      if (!ok) {
        tell(kBuffersHeld, "Lumora", AfterBox::Quit);
        return;
      }
      session_.ended = true;
      request(effect::Quit{});
      return;
    case AfterRemoval::ReportThenQuit:
      if (!ok) request(effect::Report{kBuffersHeld});
      request(effect::Quit{});
      return;
    case AfterRemoval::Report:
      if (!ok) request(effect::Report{kBuffersHeld});
      return;
  }
}

}  // namespace lumora
