#include "table/qt/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <array>
#include <optional>

#include "table/qt/table_widget.h"

namespace lumora {

namespace {

QAccessible::Role role_of(ControlRole r) {
  switch (r) {
    case ControlRole::Picture:
    case ControlRole::Card:
      return QAccessible::Graphic;
    case ControlRole::Animation:
      return QAccessible::Animation;
    case ControlRole::Button:
      return QAccessible::Button;
    case ControlRole::Text:
      return QAccessible::StaticText;
  }
  return QAccessible::NoRole;
}

// The slot a control of the table works, for those that take the mouse.
std::optional<SlotId> slot_of(const TableControl& c) {
  switch (c.kind) {
    case ControlKind::MediaButton:
      return SlotId{SlotGroup::MediaButton, c.index};
    case ControlKind::ActionButton:
      return SlotId{SlotGroup::ActionButton, c.index};
    case ControlKind::StakeButton:
      return SlotId{SlotGroup::StakeButton, c.index};
    case ControlKind::PlayerCard:
      return SlotId{SlotGroup::PlayerCard, c.index};
    default:
      return std::nullopt;
  }
}

// Where a control lies in the table widget, in logical pixels.
QRectF area_of(const TableWidget& table, const TableControl& c) {
  constexpr double kTwips = layout::kTwipsPerPixel;
  if (auto slot = slot_of(c)) return table.slot_rect(*slot);
  switch (c.kind) {
    case ControlKind::TitlePicture: {
      const auto& b = layout::title_box;
      return {b.left / kTwips, b.top / kTwips, b.width / kTwips, b.height / kTwips};
    }
    case ControlKind::LevelClip:
      return TableWidget::twips_rect(layout::video_picture);
    case ControlKind::MessageLine:
      return TableWidget::twips_rect(layout::message);
    case ControlKind::LevelLabel:
      return TableWidget::twips_rect(layout::level_label);
    case ControlKind::PotLabel:
      return TableWidget::twips_rect(layout::pot_label);
    case ControlKind::OpponentMoneyLabel:
      return TableWidget::twips_rect(layout::opponent_money_label);
    case ControlKind::PlayerMoneyLabel:
      return TableWidget::twips_rect(layout::player_money_label);
    default:
      return {};
  }
}

std::vector<TableControl> describe(const TableWidget* table) {
  if (!table || !table->describe) return {};
  return table->describe();
}

// One control of the table. It holds no state of its own: every question is
// answered from the table as it is at that moment.
class TableControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TableControlAccessible(TableWidget* table, int position) : table_(table), position_(position) {}

  bool isValid() const override { return table_ && position_ < int(describe(table_).size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_ ? table_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return table_ ? QAccessible::queryAccessibleInterface(table_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    TableControl c = control();
    if (t == QAccessible::Name) return QString::fromStdString(c.name);
    if (t == QAccessible::Description) return QString::fromStdString(c.description);
    if (t == QAccessible::Accelerator) return QString::fromStdString(c.key);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!table_) return {};
    QRect r = area_of(*table_, control()).toAlignedRect();
    return QRect(table_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return role_of(control().role); }
  QAccessible::State state() const override {
    TableControl c = control();
    QAccessible::State s;
    s.invisible = !c.visible || !table_ || !table_->isVisible();
    s.offscreen = s.invisible;
    s.pressed = c.pressed;
    s.checkable = c.markable;
    s.checked = c.marked;
    s.focusable = c.visible && (c.role == ControlRole::Button || c.role == ControlRole::Card);
    s.focused = s.focusable && table_->hasFocus() && attention(describe(table_)) == position_;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // A visible button can be pressed; a card can be marked or unmarked while
  // the draw asks for the cards to change.
  QStringList actionNames() const override {
    TableControl c = control();
    if (c.role == ControlRole::Button && c.visible) return {pressAction()};
    if (c.role == ControlRole::Card && c.visible && c.markable) return {toggleAction()};
    return {};
  }
  void doAction(const QString& name) override {
    if (!table_ || !actionNames().contains(name)) return;
    if (auto slot = slot_of(control())) table_->click_slot(*slot);
  }
  // The key, as the accelerator of AT-SPI's "mnemonic;sequence;accelerator"
  // (the bridge joins the list with semicolons): screen readers say it
  // after the button's name.
  QStringList keyBindingsForAction(const QString& name) const override {
    TableControl c = control();
    if (c.key.empty() || !actionNames().contains(name)) return {};
    return {QString(), QString(), QString::fromStdString(c.key)};
  }

 private:
  TableControl control() const {
    auto all = describe(table_);
    if (position_ < int(all.size())) return all[position_];
    return {};
  }

  QPointer<TableWidget> table_;
  int position_;
};

class TableAccessible;

// What the table says of its changes reaches a screen reader as a
// notification that shows: Orca speaks a notification when it shows,
// wherever the focus is, queued after what it is saying, and without a role
// name when the notification lies in a status bar. (Qt's bridge sends the
// object instead of the new text with a change of name or description, so
// a change of the focused object's name is not spoken.) A few notifications
// take turns, so a line is never replaced before the reader has read it.
// Both the bar and its notifications are marked invisible: reading the
// table on the screen passes them by.
// An object of the tree that is never on the screen, under `parent`.
class UnseenAccessible : public QAccessibleInterface {
 public:
  explicit UnseenAccessible(QAccessibleInterface* parent) : parent_(parent) {}
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_->window(); }
  QAccessibleInterface* parent() const override { return parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = true;
    s.offscreen = true;
    return s;
  }

 private:
  QAccessibleInterface* parent_;
};

class SpokenLineAccessible : public UnseenAccessible {
 public:
  SpokenLineAccessible(QAccessibleInterface* bar, const QString* line)
      : UnseenAccessible(bar), line_(line) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? *line_ : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }

 private:
  const QString* line_;
};

class SpokenLinesBar : public UnseenAccessible {
 public:
  static constexpr int kLines = 4;
  explicit SpokenLinesBar(QAccessibleInterface* table) : UnseenAccessible(table) {
    for (int i = 0; i < kLines; ++i) {
      lines_id_[i] =
          QAccessible::registerAccessibleInterface(new SpokenLineAccessible(this, &lines_[i]));
    }
  }
  ~SpokenLinesBar() override {
    for (QAccessible::Id id : lines_id_) QAccessible::deleteAccessibleInterface(id);
  }
  QAccessibleInterface* child(int i) const override {
    return i >= 0 && i < kLines ? QAccessible::accessibleInterface(lines_id_[i]) : nullptr;
  }
  int childCount() const override { return kLines; }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < kLines; ++i)
      if (child(i) == c) return i;
    return -1;
  }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }

  // Says a line: the next notification takes it and shows.
  void say(const QString& line) {
    const int i = next_;
    next_ = (next_ + 1) % kLines;
    lines_[i] = line;
    QAccessibleInterface* note = child(i);
    QAccessibleEvent named(note, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  QString last() const { return lines_[(next_ + kLines - 1) % kLines]; }

 private:
  std::array<QString, kLines> lines_;
  std::array<QAccessible::Id, kLines> lines_id_{};
  int next_ = 0;
};

// The table widget: its children are the controls it paints, and after them
// the bar of spoken lines.
class TableAccessible : public QAccessibleWidget {
 public:
  explicit TableAccessible(TableWidget* table)
      : QAccessibleWidget(table, QAccessible::Client), table_(table) {}
  ~TableAccessible() override {
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    if (bar_id_) QAccessible::deleteAccessibleInterface(bar_id_);
  }

  // The table's own description is the message line's, where it has one
  // (what comes next after a won game): what Where Am I says of the table.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) {
      for (const TableControl& c : describe(table_))
        if (c.kind == ControlKind::MessageLine && !c.description.empty())
          return QString::fromStdString(c.description);
    }
    return QAccessibleWidget::text(t);
  }

  int controlCount() const { return int(describe(table_).size()); }
  int childCount() const override { return controlCount() + 1; }
  QAccessibleInterface* child(int index) const override {
    const int controls = controlCount();
    if (index == controls) return bar();
    if (index < 0 || index > controls) return nullptr;
    while (int(children_.size()) <= index) {
      auto* c = new TableControlAccessible(table_, int(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(c));
    }
    return QAccessible::accessibleInterface(children_[index]);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < int(children_.size()); ++i) {
      if (QAccessible::accessibleInterface(children_[i]) == c) return i;
    }
    if (bar_id_ && c == QAccessible::accessibleInterface(bar_id_)) return controlCount();
    return -1;
  }
  // The control the player's attention rests on has the focus while the
  // table has it.
  QAccessibleInterface* focusChild() const override {
    if (!table_->hasFocus()) return nullptr;
    if (auto at = attention(describe(table_))) return child(*at);
    return nullptr;
  }
  SpokenLinesBar* bar() const {
    if (!bar_id_) {
      bar_id_ = QAccessible::registerAccessibleInterface(
          new SpokenLinesBar(const_cast<TableAccessible*>(this)));
    }
    return static_cast<SpokenLinesBar*>(QAccessible::accessibleInterface(bar_id_));
  }

  // The control the focus was last reported on, while it has the player's
  // attention; and the one it was left on when the attention went away.
  std::optional<int> focus_reported;
  std::optional<int> focus_left;
  bool had_focus = false;
  // The topmost visible control at a point on the screen: the list runs from
  // the top of the table down, and the controls that overlap (the title over
  // the clip) come first.
  QAccessibleInterface* childAt(int x, int y) const override {
    QPoint p = table_->mapFromGlobal(QPoint(x, y));
    auto all = describe(table_);
    for (int i = 0; i < int(all.size()); ++i) {
      if (all[i].visible && area_of(*table_, all[i]).contains(p)) return child(i);
    }
    return nullptr;
  }

 private:
  TableWidget* table_;
  mutable std::vector<QAccessible::Id> children_;
  mutable QAccessible::Id bar_id_ = 0;
};

QAccessibleInterface* table_factory(const QString&, QObject* object) {
  if (auto* table = qobject_cast<TableWidget*>(object)) return new TableAccessible(table);
  return nullptr;
}

}  // namespace

void install_table_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(table_factory);
    return true;
  }();
  (void)installed;
}

void announce_table_changes(TableWidget& table, TableNarration& heard, bool at_tick,
                            bool may_speak) {
  std::vector<TableControl> now = describe(&table);
  auto* iface = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(&table));
  if (!iface) return;
  const std::vector<TableControl>& last = heard.seen();  // read before the look below
  if (!last.empty() && now != last && last.size() == now.size()) {
    for (int i = 0; i < int(now.size()); ++i) {
      const TableControl &was = last[i], &is = now[i];
      // The control the reported focus was left on when its panel went away
      // changes unheard: a screen reader would read it out, as if the
      // player were still on it.
      if (was == is || i == iface->focus_left) continue;
      QAccessibleInterface* child = iface->child(i);
      if (!child) continue;
      if (was.visible != is.visible) {
        QAccessibleEvent e(child, is.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&e);
      }
      if (was.name != is.name) {
        QAccessibleEvent e(child, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
      }
      if (was.description != is.description) {
        QAccessibleEvent e(child, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
        if (is.kind == ControlKind::MessageLine) {
          QAccessibleEvent whole(iface, QAccessible::DescriptionChanged);
          QAccessible::updateAccessibility(&whole);
        }
      }
      QAccessible::State changed;
      changed.invisible = was.visible != is.visible;
      changed.pressed = was.pressed != is.pressed;
      changed.checkable = was.markable != is.markable;
      changed.checked = was.marked != is.marked;
      changed.focusable = changed.invisible;
      if (changed.invisible || changed.pressed || changed.checkable || changed.checked) {
        QAccessibleStateChangeEvent e(child, changed);
        QAccessible::updateAccessibility(&e);
      }
    }
  }
  const std::string line = heard.look(now, at_tick, may_speak, iface->focus_reported);
  if (!line.empty()) iface->bar()->say(QString::fromStdString(line));
  const bool speak = heard.caught_up();

  // Not while a menu is open over the table: the reader would leave the
  // menu for the table while the menu still has the keys. The table's own
  // focus, when it gains the keyboard, Qt reports.
  const bool focused = table.hasFocus() && !QApplication::activePopupWidget();
  const std::optional<int> wanted = focused ? attention(now) : std::nullopt;
  const bool arrived = focused && !iface->had_focus;
  if (wanted && (arrived || (speak && wanted != iface->focus_reported))) {
    QAccessibleEvent e(iface->child(*wanted), QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
    iface->focus_reported = wanted;
    iface->focus_left.reset();
  }
  if (!wanted && iface->focus_reported) {
    iface->focus_left = iface->focus_reported;
    iface->focus_reported.reset();
  }
  if (!focused) iface->focus_left.reset();
  iface->had_focus = focused;
}

void say_on_table(TableWidget& table, const QString& line) {
  if (auto* iface = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(&table)))
    iface->bar()->say(line);
}

QString last_spoken_line(TableWidget& table) {
  auto* iface = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(&table));
  return iface ? iface->bar()->last() : QString();
}

}  // namespace lumora
