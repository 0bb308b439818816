#include "app/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>

namespace lumora {

namespace {

// The menu bar's style, with the menus' letters underlined only while Alt
// is held.
class AltUnderlineStyle : public QProxyStyle {
 public:
  bool alt_held = false;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_UnderlineShortcut) return alt_held ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

// Follows the Alt key wherever the keyboard is, and repaints the menu bar
// when it goes down or up.
class AltWatcher : public QObject {
 public:
  AltWatcher(QMenuBar* bar, AltUnderlineStyle* style) : QObject(bar), bar_(bar), style_(style) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool alt = k->key() == Qt::Key_Alt ? e->type() == QEvent::KeyPress
                                                 : k->modifiers().testFlag(Qt::AltModifier);
        set_alt(alt);
        break;
      }
      case QEvent::ApplicationDeactivate:
      case QEvent::WindowDeactivate:
        set_alt(false);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void set_alt(bool held) {
    if (!bar_ || style_->alt_held == held) return;
    style_->alt_held = held;
    bar_->update();
  }
  QPointer<QMenuBar> bar_;
  AltUnderlineStyle* style_;
};

// "Options" becomes "&Options": Qt then opens the menu with Alt+O.
void give_letter(QAction* menu) {
  QString text = menu->text();
  if (text.isEmpty() || text.contains(QLatin1Char('&'))) return;
  menu->setText(QLatin1Char('&') + text);
}

}  // namespace

void enable_menu_keys(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  for (QAction* menu : bar->actions()) give_letter(menu);

  auto* style = new AltUnderlineStyle;
  style->setParent(bar);
  bar->setStyle(style);
  qApp->installEventFilter(new AltWatcher(bar, style));

  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  f10->setObjectName(QStringLiteral("open_menu"));
  QObject::connect(f10, &QShortcut::activated, bar, [bar] {
    const QList<QAction*> menus = bar->actions();
    if (!menus.isEmpty()) bar->setActiveAction(menus.first());
  });
}

}  // namespace lumora
