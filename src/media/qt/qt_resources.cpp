#include "media/qt/qt_resources.h"

#include <QResource>
#include <QString>

// The media live in a static library: naming their initialiser here makes
// the linker keep them. It must be called outside any namespace.
static void init_media_resources() {
#ifdef LUMORA_HAS_MEDIA
  Q_INIT_RESOURCE(media);
#endif
}

namespace lumora {

QtResourceStore::QtResourceStore() {
  init_media_resources();
}

std::optional<std::string_view> QtResourceStore::load(const std::string& type, int id) {
  QResource resource(QStringLiteral(":/media/%1/%2").arg(QString::fromStdString(type)).arg(id));
  if (!resource.isValid() || resource.data() == nullptr) return std::nullopt;
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    return std::string_view(reinterpret_cast<const char*>(resource.data()),
                            static_cast<std::size_t>(resource.size()));
  }
  auto& bytes = unpacked_[{type, id}];
  if (bytes.isEmpty()) bytes = resource.uncompressedData();
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace lumora
