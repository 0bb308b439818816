// What the game asks of the window system and the run-time: the main window's
// few services, a modal message box and the time of day.
#pragma once

#include <string>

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
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double seconds_since_midnight() = 0;
};

}  // namespace lumora
