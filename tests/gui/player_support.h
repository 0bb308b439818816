// What the player's test programs share: files written from bytes or from
// the program's resources, and the player's log lines kept for reading.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

// Before GStreamer starts: a plugin directory of its own holding every
// installed plugin but those named (files such as "libgstasf.so"), so the
// player meets a machine that lacks them. The directory lives as long as
// `plugins`.
inline void use_plugins_without(const QTemporaryDir& plugins, const QStringList& left_out) {
  QDir installed(QStringLiteral(LUMORA_GST_PLUGIN_DIR));
  for (const QString& name : installed.entryList({QStringLiteral("libgst*.so")}, QDir::Files)) {
    if (!left_out.contains(name)) QFile::link(installed.filePath(name), plugins.filePath(name));
  }
  qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", plugins.path().toLocal8Bit());
  qputenv("GST_PLUGIN_PATH_1_0", "");
  qputenv("GST_REGISTRY_1_0", plugins.filePath(QStringLiteral("registry.bin")).toLocal8Bit());
}

// The X server's top-level windows, as `xwininfo` lists them.
inline int x_windows() {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"),
                 {QStringLiteral("-root"), QStringLiteral("-children")});
  if (!xwininfo.waitForFinished(10000)) return -1;
  return QString::fromLocal8Bit(xwininfo.readAllStandardOutput())
      .count(QStringLiteral("\n     0x"));
}

inline int media_lines_with(const QString& part) {
  int n = 0;
  for (const QString& line : media_log) n += line.contains(part);
  return n;
}

}  // namespace lumora::testing
