// For the start-up benchmark: with LUMORA_REPORT_FIRST_PAINT=1 in the
// environment, a program writes "first paint <µs since the Unix epoch>" to
// stderr once a widget of its window has been painted for the first time.
#pragma once

class QWidget;

namespace lumora {

void report_first_paint(QWidget& widget);

}  // namespace lumora
