#include "table/qt/table_widget.h"

#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <atomic>
#include <future>

namespace lumora {

namespace {

constexpr double kTwips = layout::kTwipsPerPixel;
const QColor kLabelGreen(0, 255, 0);
const QColor kLineRed(255, 0, 0);

QPixmap picture_or_warning(const QImage& image, const QString& path) {
  if (image.isNull()) qWarning("Lumora: picture %s is missing", qPrintable(path));
  return QPixmap::fromImage(image);
}

// Something plainly visible where a picture is missing, never a crash.
QPixmap placeholder(QSize size, const QString& text) {
  QPixmap p(size);
  p.fill(QColor(90, 90, 90));
  QPainter painter(&p);
  painter.setPen(Qt::white);
  painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
  painter.drawText(p.rect(), Qt::AlignCenter, text);
  return p;
}

// The pictures are PNG files: read as such, with no look at Qt's image
// plugins, which would be loaded one by one to ask whether they can read
// them (a good part of the start before the first paint).
QImage read_png(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

// Most of the timer's ticks change nothing on the table: the whole table is
// painted again only when something it shows has changed.
void TableWidget::refresh() {
  if (painted_ && *painted_ == model_) return;
  painted_ = model_;
  update();
}

TableWidget::TableWidget(const TableModel& model, std::function<const QImage&()> video_frame,
                         QWidget* parent)
    : QWidget(parent), model_(model), video_frame_(std::move(video_frame)) {
  start_decoding_first_art();
  setFixedSize(layout::kTableWidth / layout::kTwipsPerPixel,
               layout::kTableHeight / layout::kTwipsPerPixel);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setAccessibleName(QStringLiteral("Table"));
  // The table holds the keyboard focus, so that a screen reader follows it
  // to the control the game asks about; the keys go on to the window.
  setFocusPolicy(Qt::StrongFocus);
  key_release_timer_.setSingleShot(true);
  key_release_timer_.setInterval(kKeyPressShown);
  connect(&key_release_timer_, &QTimer::timeout, this, &TableWidget::finish_key_press);
}

// What the first paint shows: the background, the title and the media
// buttons (the cards and the panel's buttons come later). Decoding them is
// most of the window's start-up, so a thread of their own decodes them
// while the window's thread builds the rest of the window and shows it;
// the first paint takes them. They decode as QImages: a QPixmap may only be
// made on the window's thread.
std::vector<std::pair<TableWidget::Art*, QString>> TableWidget::first_art() {
  std::vector<std::pair<Art*, QString>> art = {{&background_, QStringLiteral(":/background")},
                                               {&title_, QStringLiteral(":/title")}};
  for (int i = 0; i < 5; ++i)
    art.emplace_back(&media_buttons_[i], QStringLiteral(":/buttons/media%1").arg(i));
  return art;
}

void TableWidget::start_decoding_first_art() {
  std::vector<QString> names;
  for (const auto& [place, name] : first_art()) names.push_back(name + ".png");
  first_art_images_ = std::async(std::launch::async, [names] {
    std::vector<QImage> images;
    for (const QString& name : names) images.push_back(read_png(name));
    return images;
  });
}

void TableWidget::take_first_art() {
  if (!first_art_images_.valid()) return;
  std::vector<QImage> images = first_art_images_.get();
  auto art = first_art();
  for (size_t i = 0; i < art.size(); ++i) {
    const QString& name = art[i].second;
    *art[i].first = Art{name, picture_or_warning(images[i], name + ".png"), std::nullopt};
  }
}

const QPixmap& TableWidget::Art::at(int scale) const {
  if (scale != 2) return plain;
  if (!sharp) sharp = QPixmap::fromImage(read_png(name + "@2x.png"));
  return sharp->isNull() ? plain : *sharp;
}

QRectF TableWidget::twips_rect(const layout::TwipRect& r) {
  return {(layout::controls_panel.left + r.left) / kTwips,
          (layout::controls_panel.top + r.top) / kTwips, r.width / kTwips, r.height / kTwips};
}

QRectF TableWidget::slot_rect(SlotId id) const {
  switch (id.group) {
    case SlotGroup::PlayerCard:
      return twips_rect({layout::card_left(id.index, model_.cards_laid_out_anew), layout::kCardTop,
                         layout::kCardWidth, layout::kCardHeight});
    case SlotGroup::ActionButton:
      return twips_rect(layout::action_buttons[id.index]);
    case SlotGroup::StakeButton:
      return twips_rect(layout::stake_buttons[id.index]);
    case SlotGroup::MediaButton:
      return twips_rect(layout::media_buttons[id.index]);
  }
  return {};
}

bool TableWidget::slot_visible(SlotId id) const {
  switch (id.group) {
    case SlotGroup::PlayerCard:
      return model_.cards[id.index].shown;
    case SlotGroup::ActionButton:
      return model_.action_buttons[id.index].shown;
    case SlotGroup::StakeButton:
      return model_.stake_buttons[id.index].shown;
    case SlotGroup::MediaButton:
      return true;
  }
  return false;
}

// Topmost first, as the table is stacked.
std::optional<SlotId> TableWidget::slot_at(QPointF p) const {
  static const std::array<SlotId, 18> order{{
      {SlotGroup::MediaButton, 4},
      {SlotGroup::MediaButton, 3},
      {SlotGroup::MediaButton, 2},
      {SlotGroup::MediaButton, 1},
      {SlotGroup::MediaButton, 0},
      {SlotGroup::PlayerCard, 4},
      {SlotGroup::PlayerCard, 3},
      {SlotGroup::PlayerCard, 2},
      {SlotGroup::PlayerCard, 1},
      {SlotGroup::PlayerCard, 0},
      {SlotGroup::ActionButton, 2},
      {SlotGroup::ActionButton, 1},
      {SlotGroup::ActionButton, 0},
      {SlotGroup::StakeButton, 4},
      {SlotGroup::StakeButton, 3},
      {SlotGroup::StakeButton, 2},
      {SlotGroup::StakeButton, 1},
      {SlotGroup::StakeButton, 0},
  }};
  for (const auto& id : order) {
    if (slot_visible(id) && slot_rect(id).contains(p)) return id;
  }
  return std::nullopt;
}

int TableWidget::scale() const {
  return devicePixelRatioF() > 1.0 ? 2 : 1;
}

// The sheets are decoded on a thread of their own once the first paint is
// done; a paint that needs one before that waits for them.
void TableWidget::start_decoding_sheets() const {
  if (sheets_decoded_ || sheet_images_.valid()) return;
  sheet_images_ = std::async(std::launch::async, [] {
    std::vector<QImage> images;
    for (int i = 0; i < kSheetCount; ++i)
      images.emplace_back(
          read_png(QStringLiteral(":/sheets/%1.png")
                       .arg(QLatin1String(sheet_file_name(static_cast<Sheet>(i + 1))))));
    return images;
  });
}

const QPixmap& TableWidget::sheet(Sheet s) const {
  if (!sheets_decoded_) {
    start_decoding_sheets();
    std::vector<QImage> images = sheet_images_.get();
    for (int i = 0; i < kSheetCount; ++i) {
      QString name = QStringLiteral(":/sheets/%1")
                         .arg(QLatin1String(sheet_file_name(static_cast<Sheet>(i + 1))));
      sheets_[i] = Art{name, picture_or_warning(images[i], name + ".png"), std::nullopt};
    }
    sheets_decoded_ = true;
  }
  return sheets_[static_cast<int>(s) - 1].at(scale());
}

QPixmap TableWidget::cut(const QPixmap& bitmap, const SheetGrid& grid, int k) {
  int scale = bitmap.width() > grid.width ? 2 : 1;
  CellRect r = grid.cell(k, scale);
  if (bitmap.isNull() || r.x + r.width > bitmap.width() || r.y + r.height > bitmap.height()) {
    return placeholder(QSize(grid.cell_width(), grid.cell_height()), QString::number(k));
  }
  QPixmap out = bitmap.copy(r.x, r.y, r.width, r.height);
  out.setDevicePixelRatio(scale);
  return out;
}

QPixmap TableWidget::cell_pixmap(Sheet s, int cell) const {
  static const SheetGrids grids;
  return cut(sheet(s), grids[s], cell);
}

void TableWidget::paint_slot(QPainter& p, SlotId id, bool shown, Picture picture) {
  if (!shown || picture.sheet == Sheet::None) return;
  if (!dirty_.intersects(slot_rect(id).toAlignedRect())) return;
  p.drawPixmap(slot_rect(id), cell_pixmap(picture.sheet, picture.cell), QRectF());
}

void TableWidget::paint_label(QPainter& p, const std::string& text, const layout::TwipRect& r,
                              int align) {
  QRectF box = twips_rect(r);
  if (!dirty_.intersects(box.adjusted(0, -2, 0, 2).toAlignedRect())) return;
  p.setPen(kLabelGreen);
  p.save();
  p.setClipRect(box.adjusted(0, -2, 0, 2));
  p.drawText(box.adjusted(0, -2, 0, 2), align | Qt::AlignVCenter | Qt::TextSingleLine,
             QString::fromStdString(text));
  p.restore();
}

QRect TableWidget::video_box() const {
  return twips_rect(layout::video_picture).toAlignedRect();
}

// Bottom to top: the background, the money labels, the stake, action and
// card slots, the message line, the clip, the level label, the media buttons
// with the red stroke, and the title picture over the video area. A new
// picture of the clip repaints only the clip's box: labels and slots outside
// the part to be painted are left out.
void TableWidget::paintEvent(QPaintEvent* e) {
  take_first_art();
  dirty_ = e->rect();
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(rect(), QColor(0, 90, 40));
  const int k = scale();
  p.drawPixmap(twips_rect(layout::background), background_.at(k), QRectF());

  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  paint_label(p, std::to_string(model_.player_money), layout::player_money_label, Qt::AlignHCenter);
  paint_label(p, std::to_string(model_.opponent_money), layout::opponent_money_label,
              Qt::AlignHCenter);
  paint_label(p, std::to_string(model_.pot), layout::pot_label, Qt::AlignHCenter);
  for (int i = 0; i < 5; ++i) {
    const StakeButtonPlace& b = model_.stake_buttons[i];
    paint_slot(p, {SlotGroup::StakeButton, i}, b.shown, stake_picture(i, b));
  }
  for (int i = 0; i < 3; ++i) {
    const ActionButtonPlace& b = model_.action_buttons[i];
    paint_slot(p, {SlotGroup::ActionButton, i}, b.shown, picture_of(b));
  }
  for (int i = 0; i < 5; ++i) {
    const CardPlace& c = model_.cards[i];
    paint_slot(p, {SlotGroup::PlayerCard, i}, c.shown, picture_of(c));
  }
  paint_label(p, model_.message, layout::message, Qt::AlignLeft);

  layout::TwipRect video = layout::video_picture;
  QRectF video_box = twips_rect(video);
  p.fillRect(video_box, Qt::black);
  // A picture of the box's size goes on whole pixels, copied as it is: the
  // box's top falls between two pixels, and resampling every picture there
  // would cost more than the rest of the window's painting.
  const QImage& frame = video_frame_();
  if (!frame.isNull()) {
    QRect whole = video_box.toRect();
    if (frame.size() == whole.size())
      p.drawImage(whole.topLeft(), frame);
    else
      p.drawImage(video_box, frame);
  }

  paint_label(p, level_text(model_.level), layout::level_label, Qt::AlignLeft);
  for (int i : {0, 1, 2, 3}) {
    p.drawPixmap(slot_rect({SlotGroup::MediaButton, i}), media_buttons_[i].at(k), QRectF());
  }
  if (model_.silent_stroke_visible) {
    const auto& l = layout::silent_stroke;
    QPointF a = twips_rect({l.x1, l.y1, 0, 0}).topLeft();
    QPointF b = twips_rect({l.x2, l.y2, 0, 0}).topLeft();
    p.setPen(QPen(kLineRed, l.width_pixels));
    p.drawLine(a, b);
  }
  p.drawPixmap(slot_rect({SlotGroup::MediaButton, 4}), media_buttons_[4].at(k), QRectF());

  if (model_.title_visible) {
    QRectF box((layout::title_box.left) / kTwips, layout::title_box.top / kTwips,
               layout::title_box.width / kTwips, layout::title_box.height / kTwips);
    p.fillRect(box, Qt::black);
    QRectF title(box.left() + layout::title_picture.left / kTwips,
                 box.top() + layout::title_picture.top / kTwips,
                 layout::title_picture.width / kTwips, layout::title_picture.height / kTwips);
    p.drawPixmap(title, title_.at(k), QRectF());
  }
  // The coach's hint: a bright frame around each place it points at.
  for (SlotId id : hinted_) {
    p.setPen(QPen(QColor(255, 215, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(slot_rect(id).adjusted(-2, -2, 2, 2));
  }
  start_decoding_sheets();
}

void TableWidget::set_hint(std::vector<SlotId> places) {
  if (places == hinted_) return;
  hinted_ = std::move(places);
  update();
}

// Any mouse button presses a slot; the release goes to the slot that got the
// press, wherever the pointer is by then, and a release over that same slot
// is also its click. The second click of a double click is not a click.
void TableWidget::mousePressEvent(QMouseEvent* e) {
  finish_key_press();
  in_double_click_ = false;
  if (pressed_) return;  // a second button while one is held
  pressed_ = slot_at(e->position());
  if (pressed_) emit pressed(*pressed_);
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent*) {
  in_double_click_ = true;
}

void TableWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (in_double_click_) {
    in_double_click_ = false;
    return;
  }
  if (!pressed_ || e->buttons() != Qt::NoButton) return;
  SlotId id = *pressed_;
  pressed_.reset();
  emit released(id);
  if (slot_rect(id).contains(e->position())) emit clicked(id);
}

void TableWidget::click_slot(SlotId id) {
  finish_key_press();
  if (pressed_ || !slot_visible(id)) return;
  emit pressed(id);
  emit released(id);
  emit clicked(id);
}

void TableWidget::press_slot_by_key(SlotId id) {
  finish_key_press();
  if (pressed_ || !slot_visible(id)) return;
  key_pressed_ = id;
  emit pressed(id);
  key_release_timer_.start();
}

void TableWidget::finish_key_press() {
  key_release_timer_.stop();
  if (!key_pressed_) return;
  SlotId id = *key_pressed_;
  key_pressed_.reset();
  emit released(id);
  emit clicked(id);
}

bool TableWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    for (int i = 0; i < 5; ++i) {
      if (slot_rect({SlotGroup::MediaButton, i}).contains(help->pos())) {
        QToolTip::showText(help->globalPos(), QString::fromLatin1(media_button_name(i)), this);
        return true;
      }
    }
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

}  // namespace lumora
