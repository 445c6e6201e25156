# Every dependency comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(RapidJSON REQUIRED)
find_package(fmt REQUIRED)

# Fonts the asset pack takes from fonts-roboto-unhinted.
find_file(ROBOTO_CONDENSED_BOLD RobotoCondensed-Bold.ttf
          PATHS /usr/share/fonts/truetype/roboto/unhinted /usr/share/fonts/truetype/roboto
          PATH_SUFFIXES unhinted NO_DEFAULT_PATH)
find_file(ROBOTO_CONDENSED_REGULAR RobotoCondensed-Regular.ttf
          PATHS /usr/share/fonts/truetype/roboto/unhinted /usr/share/fonts/truetype/roboto
          PATH_SUFFIXES unhinted NO_DEFAULT_PATH)

# The asset generator draws with cairo and the pictograms of fonts-fork-awesome.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2)
find_file(FORK_AWESOME_FONT forkawesome-webfont.ttf
          PATHS /usr/share/fonts/truetype/fork-awesome /usr/share/fonts-fork-awesome/fonts NO_DEFAULT_PATH)

# Loopback HTTP(S) servers: the local game server, the engine tests and the HTTP benchmark (cpp-httplib, built
# with OpenSSL); the local server keeps its state in SQLite.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(OpenSSL REQUIRED)
