#include "table/qt/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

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
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TableControl control() const {
    auto all = describe(table_);
    if (position_ < int(all.size())) return all[position_];
    return {};
  }

  QPointer<TableWidget> table_;
  int position_;
};

// The table widget: its children are the controls it paints.
class TableAccessible : public QAccessibleWidget {
 public:
  explicit TableAccessible(TableWidget* table)
      : QAccessibleWidget(table, QAccessible::Client), table_(table) {}
  ~TableAccessible() override {
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return int(describe(table_).size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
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
    return -1;
  }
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

void announce_table_changes(TableWidget& table, std::vector<TableControl>& last) {
  std::vector<TableControl> now = describe(&table);
  if (now == last) return;
  QAccessibleInterface* iface = nullptr;
  if (last.size() == now.size()) iface = QAccessible::queryAccessibleInterface(&table);
  for (int i = 0; iface && i < int(now.size()); ++i) {
    const TableControl &was = last[i], &is = now[i];
    if (was == is) continue;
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
    }
    QAccessible::State changed;
    changed.invisible = was.visible != is.visible;
    changed.pressed = was.pressed != is.pressed;
    changed.checkable = was.markable != is.markable;
    changed.checked = was.marked != is.marked;
    if (changed.invisible || changed.pressed || changed.checkable || changed.checked) {
      QAccessibleStateChangeEvent e(child, changed);
      QAccessible::updateAccessibility(&e);
    }
  }
  last = std::move(now);
}

}  // namespace lumora
