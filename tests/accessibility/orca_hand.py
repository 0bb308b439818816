#!/usr/bin/env python3
"""Plays Lumora by the keyboard alone while Orca listens, then checks what
Orca said: usage orca_hand.py ORCA_LOG GAME_PID [SECONDS].

The player reads the table as Orca would (over AT-SPI) and answers with the
keys a player uses: 1 (Bet) and 1 (a stake of 5) where a bet is asked for,
1 (Call) against her bet, 1 and Enter in the draw (the first card changed). A hand she
folds is followed by the next one, until a hand reaches the showdown; then
Alt+H, Down and Enter open the Statistics window. Orca's log must hold, as
spoken lines: the player's five cards as dealt, her action, the draw's
prompt, her five cards at the showdown, who took the pot, the Help menu's
first item and the counts of the Statistics window; over the hand, no line
twice in a row, "Table." at most once, every button of the panel with its
key. Then F1 opens How to
Play and Down moves through it: Orca must read its lines as the caret
reaches them; Demo, from the Coach menu, must be said to start and to
stop at a key; and the Coach window's best choice must be said when it
opens. Exits 0 when it does, 1 with what was missing and the end of
the log when it does not."""
import re
import subprocess
import sys
import time

import pyatspi

DRAW_PROMPT = "Click on the cards you want to change, then click OK"
RESULTS = ("Sorry. I win.", "You win!")
# Her action opens a line, or follows the message before it in the same
# line ("Your cards. I Bet  5... and you?" when she opens the hand).
HER_ACTIONS = re.compile(r"(^|\. )(I Bet .*\.\.\. and you\?|I Raise .*\.\.\. and you\?"
                         r"|I Stay\.\.\. and you\?|I Call|I Stay\.)")
ACTIONS = {"Bet", "Stay", "Fold", "Call", "Raise", "Ok"}
KEY_ECHO = re.compile(r"^\S+ $")  # Orca's echo of a key pressed: "1 ", "return "
PANEL_BUTTON = re.compile(r"^(Bet|Stay|Fold|Call|Raise|Ok|5|10|15|20|25) push button")
PANEL_BUTTON_WITH_KEY = re.compile(r"^\S+ push button (\d|Enter)\.?$")
STAKES = {"5", "10", "15", "20", "25"}


def log(msg):
    print("orca_hand: " + msg, flush=True)


def find_table():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or not app.name.lower().startswith("lumora"):
            continue
        stack = [app]
        while stack:
            obj = stack.pop()
            try:
                if obj.name == "Table" and obj.childCount >= 20:
                    return obj
                stack.extend(obj.getChildAtIndex(i) for i in range(obj.childCount))
            except Exception:
                pass
    return None


class Table:
    """What the table shows now, read over AT-SPI."""

    def __init__(self, table):
        self.buttons, self.cards, self.texts = [], [], []
        for i in range(table.childCount):
            c = table.getChildAtIndex(i)
            if c is None:
                continue
            if not c.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = c.getRole()
            if role == pyatspi.ROLE_PUSH_BUTTON and c.name in ACTIONS | STAKES:
                self.buttons.append(c.name)
            elif role == pyatspi.ROLE_IMAGE and " of " in c.name:
                self.cards.append((c.name, c.description))
            elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
                self.texts.append(c.name)

    @property
    def message(self):
        return self.texts[0] if self.texts else ""


def key_for(t):
    if "Bet" in t.buttons or "Call" in t.buttons:
        return "1"
    if "5" in t.buttons:
        return "1"
    if "Ok" in t.buttons:
        return "Return"
    return None


def spoken_lines(path):
    lines = []
    with open(path, errors="replace") as f:
        for line in f:
            m = re.search(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\[?\{", line)
            if m:
                lines.append(m.group(1))
    return lines


def main():
    orca_log, pid = sys.argv[1], sys.argv[2]
    deadline = time.time() + float(sys.argv[3] if len(sys.argv) > 3 else 150)
    table = None
    while time.time() < deadline and table is None:
        table = find_table()
        time.sleep(0.5)
    if table is None:
        log("Lumora's table was not found over AT-SPI")
        return 1
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid, "--name", "^Lumora$"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        log("Lumora's window was not found")
        return 1
    window = window[0]

    dealt, hers, result, prompted = None, None, None, False
    last_buttons = None
    while time.time() < deadline:
        t = Table(table)
        mine = [name for name, whose in t.cards if whose == "your card"]
        theirs = [name for name, whose in t.cards if whose == "opponent's card"]
        if len(mine) == 5 and dealt is None and not t.buttons == ["Ok"]:
            dealt = mine
        if t.message == DRAW_PROMPT:
            prompted = True
        if len(theirs) == 5:
            hers = theirs
        if t.message in RESULTS and hers:
            result = t.message
            break
        if t.message in ("You fold... I take the pot", "I Fold") or t.message.startswith("I Stay, then"):
            dealt, prompted = None, False  # the hand ended early: the next one counts
        key = key_for(t)
        if key and t.buttons != last_buttons:
            log("the table asks %s: key %s" % (t.buttons, key))
            time.sleep(1.5)  # as a player does, who hears the table out first
            if key == "Return":  # the draw: the first card marked, then Ok
                subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "1"],
                               capture_output=True)
                time.sleep(1.5)
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", key],
                           capture_output=True)
            last_buttons = t.buttons
        elif not key:
            last_buttons = None
        time.sleep(0.3)
    if result is None:
        log("no hand reached the showdown in time")
        return 1
    log("dealt %s; hers %s; %s" % (dealt, hers, result))
    # The table is said once it is still: the player hears the end of the hand
    # out before going to the menus.
    end = time.time() + 10
    while time.time() < end and not any(result in s for s in spoken_lines(orca_log)):
        time.sleep(0.2)

    # The Statistics window from the keyboard: Help by Alt+H, its second
    # item, Enter. Orca reads the counts as the window opens.
    # (A key that xdotool loses now and then is pressed again.)
    def said(text, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if any(text in line for line in spoken_lines(orca_log)):
                return True
            time.sleep(0.2)
        return False
    before = len(spoken_lines(orca_log))
    for _ in range(3):
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "keydown", "alt", "key", "h",
                        "keyup", "alt"], capture_output=True)
        if said("How to Play", 3):
            break
        subprocess.run(["xdotool", "key", "Escape"], capture_output=True)
    subprocess.run(["xdotool", "key", "Down"], capture_output=True)
    said("Statistics", 3)
    subprocess.run(["xdotool", "key", "Return"], capture_output=True)
    log("the Statistics window asked for after spoken line %d" % before)

    # Orca may still be speaking the last lines.
    wanted = [("the dealt cards", c) for c in dealt or []] + \
             [("the draw's prompt", DRAW_PROMPT)] + \
             [("her cards at the showdown", c) for c in hers] + [("the result", result)] + \
             [("the Help menu's first item", "How to Play"), ("the statistics as their window opens", "Games played: ")]
    missing = []
    for _ in range(75):
        spoken = spoken_lines(orca_log)
        text = "\n".join(spoken)
        missing = [(what, line) for what, line in wanted if line not in text]
        if not any(HER_ACTIONS.search(s) for s in spoken):
            missing.append(("her action", "I Bet/Raise/Stay/Call ..."))
        if not missing:
            break
        time.sleep(0.2)
    for s in spoken_lines(orca_log):
        print("spoken: " + s)
    if missing:
        for what, line in missing:
            log("Orca did not speak %s: %r" % (what, line))
        return 1
    log("Orca spoke the hand")

    # Without noise: over the hand, no line twice in a row (Orca's echo of
    # a key aside), "Table." at most once (the table gains the keyboard once),
    # and every button of the panel said with its key.
    hand = spoken_lines(orca_log)[:before]
    said_lines = [s.strip() for s in hand if not KEY_ECHO.match(s)]
    noise = []
    for a, b in zip(said_lines, said_lines[1:]):
        if a == b:
            noise.append("said twice in a row: %r" % b)
    if sum(1 for s in said_lines if s == "Table.") > 1:
        noise.append("\"Table.\" said %d times" % sum(1 for s in said_lines if s == "Table."))
    for s in said_lines:
        if PANEL_BUTTON.match(s) and not PANEL_BUTTON_WITH_KEY.match(s):
            noise.append("a button without its key: %r" % s)
    if noise:
        for n in noise:
            log(n)
        return 1

    # How to Play from F1, read line by line with the arrows: its text has
    # the keyboard when it opens, and Orca says each line the caret reaches.
    subprocess.run(["xdotool", "key", "Escape"], capture_output=True)  # the Statistics window
    time.sleep(1)
    before = len(spoken_lines(orca_log))
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "F1"], capture_output=True)
    said("How to Play", 5)
    for _ in range(3):
        time.sleep(1)
        subprocess.run(["xdotool", "key", "Down"], capture_output=True)
    rules = ["Lumora is five-card draw poker for two: you against one computer opponent.", "A hand"]
    missing = rules
    for _ in range(50):
        spoken = spoken_lines(orca_log)[before:]
        missing = [line for line in rules if not any(line in s for s in spoken)]
        if not missing:
            break
        time.sleep(0.2)
    for s in spoken_lines(orca_log)[before:]:
        print("spoken in How to Play: " + s)
    if missing:
        log("Orca did not read How to Play line by line: missing %r" % missing)
        return 1
    log("Orca read How to Play line by line")

    # Demo from the Coach menu (F10, Right, Down, Down, Enter): Orca says that it
    # starts, and that it stops at the next key.
    subprocess.run(["xdotool", "key", "Escape"], capture_output=True)  # How to Play
    time.sleep(1)
    before = len(spoken_lines(orca_log))

    def said_since(text, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if any(text in line for line in spoken_lines(orca_log)[before:]):
                return True
            time.sleep(0.2)
        return False
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "F10"], capture_output=True)
    said_since("Options", 3)
    for key in ("Right", "Down", "Down", "Return"):
        time.sleep(0.7)
        subprocess.run(["xdotool", "key", key], capture_output=True)
    if not said_since("Demo on", 10):
        log("Orca did not say that Demo started")
        return 1
    time.sleep(2)
    for _ in range(3):  # (a key xdotool loses now and then is pressed again)
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "x"], capture_output=True)
        if said_since("Demo off", 4):
            break
    if not said_since("Demo off", 6):
        log("Orca did not say that Demo stopped")
        return 1
    log("Orca said Demo's start and stop")

    # The Coach window from the Coach menu (F10, Right, Down, Enter): it
    # leaves the keyboard with the table, and Orca says its best choice for
    # the decision at hand (the next one, if none is at hand yet).
    time.sleep(1)
    before = len(spoken_lines(orca_log))
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "F10"], capture_output=True)
    said_since("Options", 3)
    for key in ("Right", "Down", "Return"):
        time.sleep(0.7)
        subprocess.run(["xdotool", "key", key], capture_output=True)
    if not said_since("Coach, the best choice: ", 30):
        log("Orca did not say the Coach window's best choice")
        for s in spoken_lines(orca_log)[before:]:
            print("spoken after the Coach menu: " + s)
        return 1
    log("Orca said the Coach window's best choice")
    return 0


if __name__ == "__main__":
    sys.exit(main())
