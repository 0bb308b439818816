// What the player's test programs share: files written from bytes or from
// the program's resources, and the player's log lines kept for reading.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QTest>

namespace lumora::testing {

inline void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline void write_resource(const QString& path, const char* name) {
  QResource resource(QString::fromLatin1(name));
  write_bytes(path, QByteArray(reinterpret_cast<const char*>(resource.data()), resource.size()));
}

// The player's log lines ("lumora.media"), from keep_media_log() on; every
// line still goes on to the handler before it.
inline QStringList media_log;
inline QtMessageHandler handler_before_media_log = nullptr;
inline void keep_media_log() {
  handler_before_media_log = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category && QByteArray(context.category) == "lumora.media") media_log << text;
        handler_before_media_log(type, context, text);
      });
}

inline int media_lines_with(const QString& part) {
  int n = 0;
  for (const QString& line : media_log) n += line.contains(part);
  return n;
}

}  // namespace lumora::testing
