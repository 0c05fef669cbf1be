# The Debian package of the suite: `cpack -G DEB` in the build folder makes
# canadian-calculators_<version>_<arch>.deb with the five programs in
# /usr/bin, their manual pages in /usr/share/man/man1, and the copyright file
# and changelog in /usr/share/doc/canadian-calculators, as lintian expects of
# any package. Its dependencies are the shared libraries the programs are
# linked against, as dpkg-shlibdeps finds them (package dpkg-dev), so the
# package never asks for the build's development packages.
set(CALC_PACKAGE_NAME canadian-calculators)
# The one maintainer of the package, named in its control file, its
# changelog and its copyright file; a packager of another build gives their
# own with -DCALC_PACKAGE_MAINTAINER="Name <address>".
# A build folder configured before keeps the old placeholder at localhost,
# which no mail reaches and lintian refuses: it gives way to the default.
if(CALC_PACKAGE_MAINTAINER MATCHES "@localhost>$")
  unset(CALC_PACKAGE_MAINTAINER CACHE)
endif()
set(CALC_PACKAGE_MAINTAINER
    "Canadian calculators maintainers <maintainers@users.noreply.c-seed-98fe3ebd.example>"
    CACHE STRING "The Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${CALC_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculators for Canadian mortgages and loans")
# The extended description only: CPack puts the summary above it as the
# synopsis, and lintian refuses a first line that repeats it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Four terminal calculators exact to the cent, and the menu that starts them:
nestcalc gives a mortgage's payment under semi-annual compounding (weekly,
bi-weekly, monthly or semi-monthly), the balance after any number of
payments, the payoff and the amortization schedule; debtcalc does the same
for a loan paid monthly; nestcomp and debtcomp show the payments and
balances of seven principals by nine rates; calcmenu starts them.

Each is a full-screen form with a command line as well, which prints the
figures as text, JSON or CSV; the calculators print the amortization
report as text or as a PDF with a chart. On the command line the
calculators also plan a real mortgage: extra payments, lump sums and
renewals at new rates, with the interest and the time the prepayments
save. Every figure is computed in fixed-point decimal, never in binary
floating point.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CALC_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp sends the printed reports to the spooler when it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Programs in a package carry no symbols, nor the compiler's notes; the
# script strips them as Debian's own packaging does (strip alone leaves the
# .comment section, which lintian points out).
set(CPACK_STRIP_FILES ON)
set(CPACK_CALC_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CalcStripPrograms.cmake)
# The package holds only what `cmake --install` installs; never the sources.
set(CPACK_SOURCE_GENERATOR "")

# The changelog's latest entry must be this version: a new version without
# its entry would ship a changelog that says nothing about it.
set(changelog_source ${PROJECT_SOURCE_DIR}/package/changelog.in)
file(STRINGS ${changelog_source} changelog_top LIMIT_COUNT 1)
string(REGEX MATCH "^${CALC_PACKAGE_NAME} \\(([^)]+)\\)" changelog_top "${changelog_top}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "package/changelog.in: the latest entry is for version '${CMAKE_MATCH_1}', "
                      "the project is ${PROJECT_VERSION}: add an entry for it at the top")
endif()
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CALC_PACKAGE_NAME})
set(package_dir ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/package/copyright.in ${package_dir}/copyright @ONLY)
configure_file(${changelog_source} ${package_dir}/changelog @ONLY)
# Compressed with -n, so the same sources give the same bytes every build.
add_custom_command(
  OUTPUT ${package_dir}/changelog.gz
  COMMAND gzip -9nf -k ${package_dir}/changelog
  DEPENDS ${package_dir}/changelog
  COMMENT "Package changelog"
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${package_dir}/changelog.gz)
install(FILES ${package_dir}/copyright ${package_dir}/changelog.gz DESTINATION ${doc_dir})

include(CPack)
