# Debian packages, one per install component: `ledrin` (component app) and `ledrin-server`
# (component server). Built by scripts/package from the `package` preset (install prefix /usr).
#
# Dependencies: dpkg-shlibdeps reads the shared libraries each program links; the QML modules and
# Qt plugins the application loads at run time are not linked, so scripts/package finds them
# (deploy/debian/find-runtime-packages) and hands the list to cpack in
# LEDRIN_APP_RUNTIME_PACKAGES.

include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledrin)
set(CPACK_PACKAGE_VENDOR "Ledrin")
set(CPACK_PACKAGE_CONTACT "The Ledrin developers <developers@ledrin.app>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://ledrin.app/")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's revision is the build number, which the crash reporter's release name carries too.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LEDRIN_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME ledrin)
set(CPACK_COMPONENT_APP_DESCRIPTION
    "three-player trick-taking card game\n\
24 cards, an auction for a three-card widow, marriages that score and set trumps, matches to \
1000 and sixty-one house rules, against two computer players (four strengths, the strongest a \
trained neural network) or online against people.")
# Sound plays through Qt Multimedia's GStreamer backend, which loads these when a sound starts;
# without them (or without a sound device) the table plays silently.
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME ledrin-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "game server for the Ledrin card game\n\
Rooms, quick matches, computer seats at four strengths, reconnection with an exact resync and \
provably fair deals over secure WebSockets. Runs as the systemd service ledrin-server; the \
configuration in /etc/ledrin-server listens on loopback until a certificate is configured.")
# The maintainer scripts enable, start and stop the service through deb-systemd-helper and
# deb-systemd-invoke.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "init-system-helpers (>= 1.54)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ledrin-server/conffiles.in
               ${CMAKE_BINARY_DIR}/debian/ledrin-server/conffiles @ONLY)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/debian/ledrin-server/conffiles
    ${CMAKE_CURRENT_LIST_DIR}/ledrin-server/postinst
    ${CMAKE_CURRENT_LIST_DIR}/ledrin-server/prerm
    ${CMAKE_CURRENT_LIST_DIR}/ledrin-server/postrm)

# The application's run-time modules, found by scripts/package; cpack refuses to make the
# application's package without them.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project_config.cmake)

include(CPack)
