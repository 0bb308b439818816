/*
 * Builds the Help menu's three windows and the menu that opens them. Each menu action creates its
 * window on first use, keeps it in a QPointer on HelpMenu, and later shows, raises and activates
 * that same window. The rules text is fixed HTML with the game's key list appended. The Statistics
 * window reads its eight counts from the StatisticsRecorder whenever it is refreshed, and changes
 * them only after the player confirms in a separate question box.
 */
#include "app/help_windows.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/statistics.h"
#include "table/key_list.h"

#ifndef LUMORA_VERSION
// A build that does not define LUMORA_VERSION still compiles, and About then shows "Lumora
// unknown".
#define LUMORA_VERSION "unknown"
#endif

namespace lumora {

namespace {

// Showing alone would leave a window that is already open buried behind the table. Raising it puts
// it on top, and activating it gives it the keyboard.
template <class W>
void bring_up(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

// A Close button at the bottom of a window; Esc closes it too.
QDialogButtonBox* close_button(QDialog* window) {
  // Pressing the Close role button emits rejected. Connecting that to close() hides the dialog
  // without deleting it, because no delete-on-close flag is set, so HelpMenu's pointer to it stays
  // valid for reuse.
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, window);
  QObject::connect(box, &QDialogButtonBox::rejected, window, &QDialog::close);
  return box;
}

// The game's list of keys, each key in bold.
QString keys_as_html() {
  QString html = QStringLiteral("<ul>\n");
  for (const KeyHelp& k : key_list()) {
    // The key and its description come as UTF-8 views of a given length, so no terminating null is
    // needed. Each is escaped so a key such as "<" or "&" shows as text instead of breaking the
    // markup.
    html += QStringLiteral("<li><b>%1</b>: %2</li>\n")
                .arg(QString::fromUtf8(k.keys.data(), qsizetype(k.keys.size())).toHtmlEscaped(),
                     QString::fromUtf8(k.does.data(), qsizetype(k.does.size())).toHtmlEscaped());
  }
  return html + QStringLiteral("</ul>\n");
}

}  // namespace

// A read-only document with a caret: the arrows, Page Up and Down and
// Ctrl+Home move through it line by line, as a screen reader reads it, and
// it has the keyboard when the window opens. Tab goes on to Close.
HowToPlayWindow::HowToPlayWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("how_to_play"));
  setWindowTitle(QStringLiteral("How to Play"));
  auto* text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("rules"));
  text->setAccessibleName(QStringLiteral("How to Play"));
  // Any link in the text stays inert instead of replacing the document.
  text->setOpenLinks(false);
  text->setTabChangesFocus(true);
  // Keyboard selection gives the read-only browser a caret that the arrow keys move.
  text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  text->setHtml(rules());
  // The focus set here, before the window is ever shown, is where the keyboard lands when it first
  // opens.
  text->setFocus();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(close_button(this));
  resize(560, 620);
}

// The raw string ends with the "Keys" heading, and the generated list is appended after it, so the
// key list is always the last section.
QString HowToPlayWindow::rules() {
  return QStringLiteral(R"(
<h2>How to Play</h2>
<p>Lumora is five-card draw poker for two: you against one computer opponent.</p>

<h3>A hand</h3>
<ul>
<li><b>Antes.</b> Each side starts with 100. Every hand, each side puts an ante of 5 into
the pot and gets five cards.</li>
<li><b>Who opens.</b> The sides take turns: whoever did not open the last hand opens this one.</li>
<li><b>First betting round.</b> The side that opens may <b>Bet</b> (a stake of 5, 10, 15, 20
or 25), <b>Stay</b> or <b>Fold</b>. Against a bet the other side may <b>Call</b> (put in as
much), <b>Raise</b> (put in as much and a stake more) or <b>Fold</b>; raises go back and forth
until one side calls. Against a stay the other side may bet or stay; when both stay, the hand
ends and the pot stays on the table for the next hand.</li>
<li><b>The draw.</b> Click the cards you want to change (they turn face down), then click
<b>Ok</b>. The opponent changes hers and says how many.</li>
<li><b>Last betting round.</b> The opponent opens it if she made the first bet of the hand,
otherwise you do. When both stay, or a bet is called, the hands are shown.</li>
<li><b>Showdown.</b> The better hand takes the pot. A fold gives the pot to the other side at
once.</li>
</ul>

<h3>The hands, best first</h3>
<ol>
<li><b>Straight flush</b>: five cards in sequence, all of one suit.</li>
<li><b>Four of a kind</b>.</li>
<li><b>Full house</b>: three of a kind and a pair.</li>
<li><b>Flush</b>: five cards of one suit.</li>
<li><b>Straight</b>: five cards in sequence.</li>
<li><b>Three of a kind</b>.</li>
<li><b>Two pairs</b>.</li>
<li><b>One pair</b>.</li>
<li><b>High card</b>: none of the above.</li>
</ol>
<p>The ace counts high, above the king, except in the five-high straight
(ace, 2, 3, 4, 5), which is the lowest straight; king, ace, 2, 3, 4 is no straight.</p>
<p>Between two hands of the same kind this game decides as follows. The suits rank
<b>hearts</b> (best), <b>diamonds</b>, <b>clubs</b>, <b>spades</b>.</p>
<ul>
<li>Straight flush: the better suit wins; in the same suit, the higher top card.</li>
<li>Four of a kind, full house, three of a kind: the higher rank of the four or the three.</li>
<li>Flush: the better suit wins; in the same suit, the higher top card.</li>
<li>Straight: the higher top card; with the same top card, the better suit of the top card
(in the five-high straight, of the ace).</li>
<li>Two pairs: the higher top pair; with the same top pair, the one holding the better suit.
The second pair and the odd card do not count.</li>
<li>One pair: the higher pair; with the same pair, the one holding the better suit.
The other cards do not count.</li>
<li>High card: the higher top card; with the same top card, its better suit. Only the top
card counts.</li>
</ul>
<p>So two hands are never equal; if they were, the pot would go to you.</p>

<h3>Levels, winning and losing</h3>
<p>The money is settled at the start of every hand. Each level is worth the opponent's 100:
when her money runs out you climb a level, she gets a new 100 and the clip of the new level
plays. If she wins back more than 100, you go down a level again. There are nine levels:
the game starts at level 1, and reaching level 9, eight levels up, wins the game (the
winning clip shows "Level: 9"). Before the first clip the level label reads "Level: 0".
When your own money has run out, you lose and a new game starts.</p>

<h3>The video and the music</h3>
<p>The round buttons under the clip, from the left: <b>Audio on/off</b> (silences the music;
a red stroke shows it is off), <b>Stop</b>, <b>Play</b> and <b>Pause</b> (the clip and the
music), and <b>Full screen video</b> (any key brings you back). The Options menu has
the same commands, with F3 to F7, and whether a won level opens the clip full screen.</p>

<h3>Keys</h3>
)") + keys_as_html();
}

StatisticsWindow::StatisticsWindow(StatisticsRecorder& recorder, QWidget* parent)
    : QDialog(parent), recorder_(recorder) {
  setObjectName(QStringLiteral("statistics"));
  setWindowTitle(QStringLiteral("Statistics"));
  auto* form = new QFormLayout;
  // The order of these captions must match the order of the counts in refresh(), because index i
  // ties together a caption, its value label and its count. Eight entries fill the eight slots of
  // values_.
  const std::array<const char*, 8> captions{"Games played",          "Games won",      "Games lost",
                                            "Highest level reached", "Hands played",   "Hands won",
                                            "Showdowns won",         "Biggest pot won"};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    values_[i] = new QLabel(this);
    // The caption is stored on the value label itself so that refresh() can build the spoken
    // summary without a second list.
    values_[i]->setProperty("caption", QString::fromLatin1(captions[i]));
    values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* caption = new QLabel(QString::fromLatin1(captions[i]) + QLatin1Char(':'), this);
    // The buddy ties each caption to its value label, so assistive tools can pair the two.
    caption->setBuddy(values_[i]);
    form->addRow(caption, values_[i]);
  }
  auto* buttons = close_button(this);
  close_ = buttons->button(QDialogButtonBox::Close);
  close_->setDefault(true);
  // Close is the default; a button with the keyboard on it acts on Enter
  // itself (Reset then asks first, Cancel its default).
  QPushButton* reset = buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("reset"));
  reset->setAutoDefault(true);
  close_->setAutoDefault(true);
  connect(reset, &QPushButton::clicked, this, &StatisticsWindow::ask_reset);
  auto* note = new QLabel(
      QStringLiteral("Games won and levels reached with the hidden mode on are not counted: "
                     "it is switched by a secret sequence of keys, and while it is on every "
                     "hand wins a level."),
      this);
  note->setObjectName(QStringLiteral("not_counted"));
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
  refresh();
}

void StatisticsWindow::refresh() {
  const Statistics& s = recorder_.counts();
  // This uses the same order as the captions in the constructor; a count added in one place must
  // be added in the other.
  const std::array<long long, 8> counts{s.games_played,  s.games_won,      s.games_lost,
                                        s.highest_level, s.hands_played,   s.hands_won,
                                        s.showdowns_won, s.biggest_pot_won};
  QStringList read;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    values_[i]->setText(QString::number(counts[i]));
    // Naming each value label after its own number makes a screen reader say the count instead of
    // an empty name.
    values_[i]->setAccessibleName(QString::number(counts[i]));
    read << values_[i]->property("caption").toString() + QStringLiteral(": ") +
                QString::number(counts[i]);
  }
  // What a screen reader says of the window as it opens.
  setAccessibleDescription(read.join(QStringLiteral(", ")));
}

void StatisticsWindow::showEvent(QShowEvent* e) {
  // The focus is set after the base handler on every show, so a window that is reopened also
  // starts on Close.
  QDialog::showEvent(e);
  close_->setFocus();
}

void StatisticsWindow::ask_reset() {
  // The box deletes itself on close, and the QPointer then becomes null. A second Reset click
  // while the box is up only raises it, so two boxes are never open at once.
  if (reset_box_) {
    reset_box_->raise();
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Statistics"),
                              QStringLiteral("Reset all statistics?"), QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("confirm_reset"));
  QPushButton* yes = box->addButton(QStringLiteral("Reset"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box->addButton(QMessageBox::Cancel);
  // With Cancel as both the default and the escape button, Enter and Esc both leave the counts
  // alone; only a deliberate Reset clears them.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // finished fires however the box ends. The counts are reset only when the button clicked was
  // Reset, and the window redraws at once.
  connect(box, &QMessageBox::finished, this, [this, box, yes] {
    if (box->clickedButton() != yes) return;
    recorder_.reset();
    refresh();
  });
  reset_box_ = box;
  // open() returns immediately with the box window-modal, so the game keeps running while the
  // question waits.
  box->open();
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("about"));
  setWindowTitle(QStringLiteral("About Lumora"));
  auto* text = new QLabel(this);
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setText(
      QStringLiteral("<h2>Lumora %1</h2>"
                     "<p>Five-card draw poker against one computer opponent, over a ladder of "
                     "nine levels: the game starts at level 1, and reaching level 9, eight "
                     "levels up, wins the game.</p>"
                     "<p>Licence: GPL-3.0-or-later.</p>"
                     "<p>The cards, buttons and pictures are drawn by the game's own generator "
                     "with Qt's painter; the level clips are made with ffmpeg and the music "
                     "with sox.</p>"
                     "<p>Built with Qt %2.</p>")
          .arg(version(), QString::fromLatin1(qVersion())));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(close_button(this));
  resize(420, 260);
}

QString AboutWindow::version() {
  return QStringLiteral(LUMORA_VERSION);
}

HelpMenu::HelpMenu(QMainWindow& window, StatisticsRecorder& statistics)
    : QObject(&window), window_(window), statistics_(statistics) {
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Help"));
  menu->setObjectName(QStringLiteral("help_menu"));
  QAction* how = menu->addAction(QStringLiteral("How to Play"));
  how->setObjectName(QStringLiteral("how_to_play"));
  how->setShortcut(Qt::Key_F1);
  connect(how, &QAction::triggered, this, [this] {
    // The window is parented to the main window, so it is destroyed with it. The QPointer turns
    // null if that happens, and the next trigger builds a fresh window.
    if (!how_to_play) how_to_play = new HowToPlayWindow(&window_);
    bring_up(how_to_play.data());
  });
  QAction* stats = menu->addAction(QStringLiteral("Statistics"));
  stats->setObjectName(QStringLiteral("statistics"));
  connect(stats, &QAction::triggered, this, [this] {
    if (!statistics_window) statistics_window = new StatisticsWindow(statistics_, &window_);
    // The counts are refreshed before the window is shown, so a window reopened after hands were
    // played never shows stale numbers.
    statistics_window->refresh();
    bring_up(statistics_window.data());
  });
  QAction* about_item = menu->addAction(QStringLiteral("About Lumora"));
  about_item->setObjectName(QStringLiteral("about"));
  connect(about_item, &QAction::triggered, this, [this] {
    if (!about) about = new AboutWindow(&window_);
    bring_up(about.data());
  });
}

void HelpMenu::refresh() {
  // A hidden window is skipped. It is refreshed anyway on its next open, so refresh() only does
  // work while the window is visible.
  if (statistics_window && statistics_window->isVisible()) statistics_window->refresh();
}

}  // namespace lumora
