// The table: one widget that paints every control of the table model in its
// stacking order, the level clip among them, and turns the mouse into the
// table's press, release and click events.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "table/layout.h"
#include "table/pictures.h"
#include "table/table_description.h"
#include "table/table_model.h"

namespace lumora {

// The image slots that take the mouse.
enum class SlotGroup { PlayerCard, ActionButton, StakeButton, MediaButton };
struct SlotId {
  SlotGroup group;
  int index;
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

class TableWidget : public QWidget {
  Q_OBJECT

 public:
  TableWidget(const TableModel& model, std::function<const QImage&()> video_frame,
              QWidget* parent = nullptr);

  // Where a slot lies in the widget, in logical pixels.
  static QRectF twips_rect(const layout::TwipRect& r);
  QRectF slot_rect(SlotId id) const;
  // The clip's box: a new picture repaints only that.
  QRect video_box() const;
  // Paints the table again if the model has changed since the last refresh.
  void refresh();
  // The topmost visible slot under a point, if any.
  std::optional<SlotId> slot_at(QPointF p) const;

  // The picture of a sheet cell at the scale this widget paints.
  QPixmap cell_pixmap(Sheet sheet, int cell) const;
  // Cell k cut out of a sheet's bitmap, the plain one or the one twice as
  // large; a placeholder when the bitmap does not hold the cell.
  static QPixmap cut(const QPixmap& bitmap, const SheetGrid& grid, int k);

  // Works a visible slot as a mouse click on it does: press, release and
  // click, at once (a screen reader's press). Nothing while a mouse button
  // holds a slot.
  void click_slot(SlotId id);
  // The same for a key: the press now and the release and click after
  // `kKeyPressShown`, so the pressed picture is seen for a moment. A press
  // still waiting is finished first.
  void press_slot_by_key(SlotId id);
  // The waiting release of a key's press, now; the key-release timer's slot.
  void finish_key_press();
  bool key_press_waiting() const { return key_pressed_.has_value(); }
  const QTimer& key_release_timer() const { return key_release_timer_; }
  static constexpr int kKeyPressShown = 120;  // ms

  // Frames the places the coach points at; none clears the hint.
  void set_hint(std::vector<SlotId> places);
  const std::vector<SlotId>& hint() const { return hinted_; }

  // The table in words, for screen readers; set by the window that has the
  // game behind the table.
  std::function<std::vector<TableControl>()> describe;

 signals:
  void pressed(SlotId id);
  void released(SlotId id);
  void clicked(SlotId id);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;
  // Tab moves the focus nowhere: the table is the window's only control, and
  // the key goes on to the window like any other.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool slot_visible(SlotId id) const;
  void paint_slot(QPainter& p, SlotId id, bool shown, Picture picture);
  void paint_label(QPainter& p, const std::string& text, const layout::TwipRect& r, int align);
  const QPixmap& sheet(Sheet s) const;
  int scale() const;

  const TableModel& model_;
  std::function<const QImage&()> video_frame_;
  std::optional<TableModel> painted_;
  QRect dirty_;  // what the paint event in progress is to paint
  // A picture and its twice-as-large form for screens that need it, read
  // the first time such a screen paints it (most screens never do, and
  // reading them all would hold up the window's first paint).
  struct Art {
    QString name;
    QPixmap plain;
    mutable std::optional<QPixmap> sharp;
    const QPixmap& at(int scale) const;
  };
  std::vector<std::pair<Art*, QString>> first_art();
  void start_decoding_first_art();
  void take_first_art();
  std::future<std::vector<QImage>> first_art_images_;
  // The sheets are a cache the const paint reads fill: decoded once, on
  // first need, whatever asks.
  void start_decoding_sheets() const;
  mutable std::array<Art, kSheetCount> sheets_;
  mutable std::future<std::vector<QImage>> sheet_images_;
  mutable bool sheets_decoded_ = false;
  std::array<Art, 5> media_buttons_;
  Art background_, title_;
  std::optional<SlotId> pressed_;
  std::optional<SlotId> key_pressed_;
  std::vector<SlotId> hinted_;
  QTimer key_release_timer_;
  bool in_double_click_ = false;
};

}  // namespace lumora
