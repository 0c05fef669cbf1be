# The Debian package of the suite: `cpack -G DEB` in the build folder makes
# canadian-calculators_<version>_<arch>.deb with the five programs in
# /usr/bin and their manual pages in /usr/share/man/man1. Its dependencies
# are the shared libraries the programs are linked against, as
# dpkg-shlibdeps finds them (package dpkg-dev), so the package never asks for
# the build's development packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME canadian-calculators)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen calculators for Canadian mortgages and loans")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "full-screen calculators for Canadian mortgages and loans
Four full-screen terminal calculators and their main menu, exact to the cent:
nestcalc (mortgage payment, balance, payoff and amortization schedule),
debtcalc (the same for a loan), nestcomp and debtcomp (a grid of payments and
balances of seven principals by nine rates), and calcmenu, the menu that
starts them. Every figure is computed in fixed-point decimal.")
set(CALC_PACKAGE_MAINTAINER "Canadian calculators maintainers <calculators@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CALC_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp sends the printed reports to the spooler when it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package holds only what `cmake --install` installs; never the sources.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
