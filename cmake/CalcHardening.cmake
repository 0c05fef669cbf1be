# Every program is built hardened the way Debian builds its own packages, so
# the binaries that cpack packages are the ones scripts/setup.sh builds:
# dpkg-buildflags (package dpkg-dev) gives the flags for this machine, with
# all hardening features on (stack protector, fortified C library calls,
# read-only relocations bound at start). A packager's own
# DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_* settings are honoured, as
# dpkg-buildflags reads them. Without dpkg-buildflags nothing is guessed.
option(CALC_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)

# Executables are position independent (PIE), so address-space randomisation
# moves them too; said here rather than left to the compiler's default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT CALC_HARDENING)
  return()
endif()
if(NOT DPKG_BUILDFLAGS_PROGRAM)
  message(WARNING "dpkg-buildflags not found: the programs are built without hardening flags "
                  "(scripts/setup.sh installs dpkg-dev)")
  return()
endif()

# Returns what dpkg-buildflags gives for VARIABLE, without the flags the
# build type decides (optimisation, debug information) and without
# -ffile-prefix-map, which maps the folder cmake happened to run in.
function(calc_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${DPKG_BUILDFLAGS_PROGRAM} --get ${variable}
    OUTPUT_VARIABLE text
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${text}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O)|^-ffile-prefix-map=|^-fdebug-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

calc_buildflags(CPPFLAGS cpp_flags)
calc_buildflags(CXXFLAGS cxx_flags)
calc_buildflags(LDFLAGS link_flags)
foreach(flag ${cpp_flags} ${cxx_flags})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    # The fortified calls of the C library do their own checks in place of
    # the ones AddressSanitizer intercepts, so a sanitizer build leaves them
    # out; and they need optimisation, so a Debug build does too.
    if(NOT CALC_SANITIZE AND NOT CALC_LIBFUZZER)
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    endif()
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(${link_flags})
