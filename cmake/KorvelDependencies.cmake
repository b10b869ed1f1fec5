# Every library the project links; scripts/setup installs their Debian packages.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg Network HttpServer WebSockets
             Concurrent DBus Multimedia MultimediaWidgets Positioning Bluetooth Test)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
# zlib: Qt already loads it; the print queue compresses the jobs it keeps with it.
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(PostgreSQL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
# The local platform stand-in serves HTTP through it.
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
# The stand-in reads menus itself: OCR of photos and the text of PDF pages.
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
pkg_check_modules(POPPLERCPP REQUIRED IMPORTED_TARGET poppler-cpp)
find_package(ZXing REQUIRED)
find_package(Qt6Keychain REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

set(CMAKE_AUTOMOC ON)
