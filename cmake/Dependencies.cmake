# Every outside library comes from Debian's packages (tools/install-deps installs them).
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# Unicode normalisation and case folding of account ids (the server's look-alike check).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)

# Standalone Asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(gostop_asio INTERFACE)
target_include_directories(gostop_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
# Asio picks std::aligned_alloc or its own allocation per source file, by whether the library's
# configuration macros were seen before its headers; two files deciding differently free memory with
# the other's function (AddressSanitizer reports alloc-dealloc-mismatch). One choice for every file.
target_compile_definitions(gostop_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED ASIO_DISABLE_STD_ALIGNED_ALLOC)
target_link_libraries(gostop_asio INTERFACE Threads::Threads)

if(GOSTOP_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GOSTOP_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
