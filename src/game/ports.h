// What the game asks of the world outside it: the media players, the
// full-screen window, the resources, the main window's few services, the
// time of day and the random source.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/random.h"
#include "media/player.h"

namespace lumora {

class Window {
 public:
  virtual ~Window() = default;
  // Shows the main window and paints it now.
  virtual void show_and_repaint() = 0;
  // Paints the table now, from inside an event, so a message is seen at once.
  virtual void repaint_now() = 0;
  virtual void focus() = 0;
  // A modal box with one OK button; returns when it is closed.
  virtual void message_box(const std::string& text, const std::string& title) = 0;
  // The screen's twips per pixel, vertically.
  virtual double twips_per_pixel_y() const = 0;
  // Ends the program at once: no further tick or event is handled.
  virtual void quit() = 0;
  // A message on the way out, when no box may open: one line on standard
  // error.
  virtual void report(const std::string& text) {
    std::fprintf(stderr, "lumora: %s\n", text.c_str());
  }
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double seconds_since_midnight() = 0;
};

struct Ports {
  MediaPlayer& video;             // the level clip in the main window
  MediaPlayer& music;             // the background music
  MediaPlayer& fullscreen_video;  // the level clip in the full-screen window
  FullScreen& fullscreen;
  Window& window;
  ResourceStore& resources;
  Clock& clock;
  RandomSource& random;
  // Where the settings file lives, and where the media buffer files do.
  std::filesystem::path settings_dir;
  std::filesystem::path buffer_dir;
};

}  // namespace lumora
