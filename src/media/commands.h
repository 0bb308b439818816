// Play, Pause and Stop on the level clip and the music together, with the
// menu ticks that say which of the three is in force, and the clip over the
// whole screen.
#pragma once

#include <filesystem>

#include "media/player.h"
#include "table/table_model.h"

namespace lumora {

void play_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu);
void pause_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu);
void stop_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu);

// Starts `clip` in the full-screen player: muted, looping, from its start.
void start_full_screen_clip(MediaPlayer& player, const std::filesystem::path& clip);

// Stops a player and lets go of its file, so the file can be deleted.
void release_file(MediaPlayer& player);

}  // namespace lumora
