# The pictures and media of the game, carried as Qt resources.
#   :/sheets/card_faces.png ...  the picture sheets (and their @2x forms)
#   :/buttons/media0.png ...       the media buttons
#   :/title.png, :/background.png, :/icon.png
#   :/media/WMV/101 .. 109, :/media/WAV/201   the level clips and the music
set(LUMORA_ASSETS ${CMAKE_CURRENT_LIST_DIR})

function(lumora_add_assets target)
  file(GLOB images CONFIGURE_DEPENDS
    ${LUMORA_ASSETS}/sheets/*.png ${LUMORA_ASSETS}/buttons/*.png ${LUMORA_ASSETS}/*.png)
  if(images)
    qt_add_resources(${target} lumora_images PREFIX "/" BASE ${LUMORA_ASSETS} FILES ${images})
  endif()
  # The media are megabytes: rcc writes them straight into an object file
  # instead of C++ source, and leaves them uncompressed so they are read in
  # place. The shell pulls them in with Q_INIT_RESOURCE(media).
  if(EXISTS ${LUMORA_ASSETS}/media/music.wma)
    qt_add_big_resources(media_objects ${LUMORA_ASSETS}/media.qrc OPTIONS -no-compress)
    target_sources(${target} PRIVATE ${media_objects})
    target_compile_definitions(${target} PUBLIC LUMORA_HAS_MEDIA)
  endif()
endfunction()
