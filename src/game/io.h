// What can happen to the game (inputs) and what the game asks of the world
// (effects). The shell turns clicks, keys, timer ticks and the outcomes of
// effects into inputs, steps the game with each, and carries out the
// effects the step returns, in order.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumora {

namespace input {

// The window has loaded: the settings as the file holds them (up to three
// values in the file's order), or nothing when there is no file to read.
struct Start {
  std::optional<std::vector<bool>> settings;
  friend bool operator==(const Start&, const Start&) = default;
};
// One beat of the 250 ms timer.
struct Tick {
  friend bool operator==(const Tick&, const Tick&) = default;
};
// The mouse (or a key, or a screen reader) works a control of the table.
struct ActionButtonPressed {
  int index = 0;  // 0..2 from the top; 0 is also the Ok button
  friend bool operator==(const ActionButtonPressed&, const ActionButtonPressed&) = default;
};
struct ActionButtonReleased {
  int index = 0;
  friend bool operator==(const ActionButtonReleased&, const ActionButtonReleased&) = default;
};
struct StakeButtonPressed {
  int index = 0;  // 0..4: the stakes 5 to 25
  friend bool operator==(const StakeButtonPressed&, const StakeButtonPressed&) = default;
};
struct StakeButtonReleased {
  int index = 0;
  friend bool operator==(const StakeButtonReleased&, const StakeButtonReleased&) = default;
};
struct CardClicked {
  int index = 0;  // the card place, 0..4 from the left
  friend bool operator==(const CardClicked&, const CardClicked&) = default;
};
// The round buttons under the clip: Stop, Play, Pause, Audio on/off, Full
// screen video.
struct MediaButtonClicked {
  int index = 0;
  friend bool operator==(const MediaButtonClicked&, const MediaButtonClicked&) = default;
};
// A key that types a character, as its character code.
struct KeyTyped {
  int code = 0;
  friend bool operator==(const KeyTyped&, const KeyTyped&) = default;
};
enum class Command {
  Play,
  Pause,
  Stop,
  Silent,
  FullScreen,
  AutoFullScreen,
  ExitFullScreenAtEnd,
  Restart,
  Exit,
};
struct MenuCommand {
  Command command = Command::Play;
  friend bool operator==(const MenuCommand&, const MenuCommand&) = default;
};
// The full-screen window asks to close (a key, a click), or its clip ended.
struct FullScreenCloseRequested {
  friend bool operator==(const FullScreenCloseRequested&,
                         const FullScreenCloseRequested&) = default;
};
struct FullScreenClipEnded {
  friend bool operator==(const FullScreenClipEnded&, const FullScreenClipEnded&) = default;
};
// The message box the game asked for was closed.
struct BoxClosed {
  friend bool operator==(const BoxClosed&, const BoxClosed&) = default;
};
// A buffer file the game asked for was written, or could not be.
enum class Buffer { Clip, Music };
struct BufferWritten {
  Buffer buffer = Buffer::Clip;
  bool ok = true;
  friend bool operator==(const BufferWritten&, const BufferWritten&) = default;
};
// The buffer files were removed, or one could not be.
struct BuffersRemoved {
  bool ok = true;
  friend bool operator==(const BuffersRemoved&, const BuffersRemoved&) = default;
};
// A signal, a logout or the window manager's close: the program ends now,
// without waiting for anyone.
struct EndNow {
  friend bool operator==(const EndNow&, const EndNow&) = default;
};
// The process is ending under the game (its display is gone): only the
// buffer files are to go, quietly.
struct ProcessEnding {
  friend bool operator==(const ProcessEnding&, const ProcessEnding&) = default;
};

}  // namespace input

using Input =
    std::variant<input::Start, input::Tick, input::ActionButtonPressed, input::ActionButtonReleased,
                 input::StakeButtonPressed, input::StakeButtonReleased, input::CardClicked,
                 input::MediaButtonClicked, input::KeyTyped, input::MenuCommand,
                 input::FullScreenCloseRequested, input::FullScreenClipEnded, input::BoxClosed,
                 input::BufferWritten, input::BuffersRemoved, input::EndNow, input::ProcessEnding>;

namespace effect {

// The three players: the level clip in the window, the music, and the clip
// in the full-screen window.
enum class Player { Clip, Music, FullScreenClip };
enum class PlayerOp {
  OpenBuffer,  // open the player's buffer file (the clip's for both clip players)
  Close,       // let go of the file, so it can be deleted
  Play,
  Pause,
  Stop,
  Mute,
  Unmute,
  Loop,
  FullVolume,
};
struct PlayerCommand {
  Player player = Player::Clip;
  PlayerOp op = PlayerOp::Play;
  friend bool operator==(const PlayerCommand&, const PlayerCommand&) = default;
};
// Copy level clip n (1..9), or the music, into its buffer file; answered by
// `BufferWritten`. A player told to open a buffer that could not be written
// stays without a file.
struct WriteClipBuffer {
  int clip = 1;
  friend bool operator==(const WriteClipBuffer&, const WriteClipBuffer&) = default;
};
struct WriteMusicBuffer {
  friend bool operator==(const WriteMusicBuffer&, const WriteMusicBuffer&) = default;
};
// Remove both buffer files: stopping at the first that cannot go, or trying
// each; answered by `BuffersRemoved`.
enum class Removal { StopAtFirstFailure, Each };
struct RemoveBuffers {
  Removal how = Removal::StopAtFirstFailure;
  friend bool operator==(const RemoveBuffers&, const RemoveBuffers&) = default;
};
// A box with one OK button; answered by `BoxClosed`.
struct ShowBox {
  std::string text, title;
  friend bool operator==(const ShowBox&, const ShowBox&) = default;
};
// A line on standard error, when no box may open.
struct Report {
  std::string text;
  friend bool operator==(const Report&, const Report&) = default;
};
struct ShowFullScreen {
  friend bool operator==(const ShowFullScreen&, const ShowFullScreen&) = default;
};
struct HideFullScreen {
  friend bool operator==(const HideFullScreen&, const HideFullScreen&) = default;
};
// Keep the three settings.
struct WriteSettings {
  bool silent = false, auto_full_screen = false, exit_full_screen_at_end = false;
  friend bool operator==(const WriteSettings&, const WriteSettings&) = default;
};
// Show the window and paint it; paint the table now (a message must be seen
// at once); give the window the keyboard.
struct ShowWindow {
  friend bool operator==(const ShowWindow&, const ShowWindow&) = default;
};
struct RepaintNow {
  friend bool operator==(const RepaintNow&, const RepaintNow&) = default;
};
struct FocusWindow {
  friend bool operator==(const FocusWindow&, const FocusWindow&) = default;
};
// End the program: no further input.
struct Quit {
  friend bool operator==(const Quit&, const Quit&) = default;
};
// For whoever keeps count of how the player does.
enum class Event {
  GameStarted,
  HandDealt,
  HandWon,
  HandLost,
  LevelShown,
  GameWon,
  GameLost,
  HiddenModeSwitched,
};
struct Count {
  Event event = Event::GameStarted;
  int pot = 0;               // HandWon, HandLost
  bool at_showdown = false;  // HandWon, HandLost
  int level = 0;             // LevelShown: the label's n
  bool on = false;           // HiddenModeSwitched: the mode now
  friend bool operator==(const Count&, const Count&) = default;
};

}  // namespace effect

using Effect =
    std::variant<effect::PlayerCommand, effect::WriteClipBuffer, effect::WriteMusicBuffer,
                 effect::RemoveBuffers, effect::ShowBox, effect::Report, effect::ShowFullScreen,
                 effect::HideFullScreen, effect::WriteSettings, effect::ShowWindow,
                 effect::RepaintNow, effect::FocusWindow, effect::Quit, effect::Count>;
using Effects = std::vector<Effect>;

}  // namespace lumora
