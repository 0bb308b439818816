#include "media/qt/qt_resources.h"

#include <QResource>
#include <QString>

namespace lumora {

QtResourceStore::QtResourceStore() {
#ifdef LUMORA_HAS_MEDIA
  Q_INIT_RESOURCE(media);
#endif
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
