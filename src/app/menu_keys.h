// The menus from the keyboard: F10 opens the first menu, Alt with a menu's
// first letter (Alt+O, Alt+C, Alt+H) opens that menu; in a menu the arrows move,
// Left and Right go to the next menu, Enter chooses and Esc closes it. A
// menu's letter is underlined only while Alt is held, so the captions read
// as they always do.
#pragma once

class QMainWindow;

namespace lumora {

// Sets up the keys for the window's menu bar, once its menus are all there.
void enable_menu_keys(QMainWindow& window);

}  // namespace lumora
