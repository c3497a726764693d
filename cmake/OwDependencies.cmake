# Third-party libraries, all from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(LibXml2 REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(LWS REQUIRED IMPORTED_TARGET libwebsockets)
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)

add_library(ow_thirdparty INTERFACE)
target_link_libraries(ow_thirdparty INTERFACE
  CURL::libcurl OpenSSL::SSL OpenSSL::Crypto LibXml2::LibXml2
  PkgConfig::JSONCPP PkgConfig::LWS JPEG::JPEG SQLite::SQLite3 Threads::Threads)
