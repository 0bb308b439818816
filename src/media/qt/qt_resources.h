// The media carried in the program as Qt resources, by type and id:
// ":/media/WMV/101" is level clip 1, ":/media/WAV/201" the music.
#pragma once

#include <QByteArray>
#include <map>
#include <utility>

#include "media/player.h"

namespace lumora {

class QtResourceStore : public ResourceStore {
 public:
  QtResourceStore();
  std::optional<std::string_view> load(const std::string& type, int id) override;

 private:
  // Resources kept compressed are unpacked once and kept here.
  std::map<std::pair<std::string, int>, QByteArray> unpacked_;
};

}  // namespace lumora
