# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): stack protector and stack clash protection, fortified
# libc calls, position-independent executables, read-only relocations bound
# at start. (Control-flow protection is left out: Debian 12's C library
# start files lack its marking, so the linker drops it from every program.)
# Left out of the sanitizer and fuzzing builds, whose instrumentation does
# the checking there, and of WebAssembly, which has none of these.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(flag -fstack-protector-strong -fstack-clash-protection)
  string(MAKE_C_IDENTIFIER "HELVANE_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)
# Fortified calls need the optimiser; Debug builds go without.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
