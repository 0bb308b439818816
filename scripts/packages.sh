# The Debian packages the game needs, shared by scripts/run and scripts/test.
# libxcb1-dev: the windows on an X screen of fewer than 15 bits are put on
# it by the program itself (src/table/qt/low_depth_presenter.cpp).
BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libgl-dev
                libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libxcb1-dev)
# gstreamer1.0-x: ximagesink draws the full-screen clip under X.
RUNTIME_PACKAGES=(qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
                  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x fonts-dejavu-core)
# gstreamer1.0-tools gives bench/playback its yardstick: gst-launch-1.0
# showing the clip with ximagesink. clang-format checks the sources' formatting.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream
               clang-format
               xdotool x11-utils
               gstreamer1.0-tools gstreamer1.0-x)
# The screen-reader checks from outside the game (tests/accessibility): Qt speaks
# AT-SPI over a session bus; Orca listens and speaks through speech-dispatcher
# (its dummy output module, into ALSA's null device).
ACCESSIBILITY_TEST_PACKAGES=(at-spi2-core python3-pyatspi dbus-bin dbus-x11
                             orca speech-dispatcher speech-dispatcher-audio-plugins
                             libasound2)
# The full-screen window under a Wayland compositor: a headless weston and
# Qt's Wayland platform plugin.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland)
# The full-screen window under a window manager, as on a desktop.
WINDOW_MANAGER_TEST_PACKAGES=(openbox)
# Making the Debian package (scripts/package), and trying it out (--check).
PACKAGE_PACKAGES=(debhelper dpkg-dev fakeroot lintian)
PACKAGE_CHECK_PACKAGES=(xvfb xauth xdotool)
# The edge checks: libFuzzer from Debian's clang (scripts/fuzz), and the
# monkey's hands and its probe of the window (scripts/monkey).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
MONKEY_PACKAGES=(xvfb xauth xdotool x11-utils libx11-dev)
