# Debian packages, one per install component: `ledrin` (component app) and `ledrin-server`
# (component server). Built by scripts/package from the `package` preset (install prefix /usr).
#
# The package preset compiles with the hardening Debian's own packages get (dpkg-buildflags with
# hardening=+all: stack protector and clash protection, fortified functions, read-only
# relocations bound at start).
#
# Dependencies: dpkg-shlibdeps reads the shared libraries each program links; the QML modules and
# Qt plugins the application loads at run time are not linked, so scripts/package finds them
# (deploy/debian/find-runtime-packages) and hands the list to cpack in
# LEDRIN_APP_RUNTIME_PACKAGES.

include(GNUInstallDirs)

# What Debian asks of every package beside its programs, in /usr/share/doc/<package>: the copyright
# notices and the changelog; and a manual page for each program, made by help2man from its --help.
# The package preset turns this on.
option(LEDRIN_DEBIAN_DOCS "Install the Debian packages' copyright, changelog and manual pages" OFF)
if(LEDRIN_DEBIAN_DOCS)
  find_program(LEDRIN_HELP2MAN help2man REQUIRED)
  find_program(LEDRIN_GZIP gzip REQUIRED)
  # The release date dates the changelog and the manual pages, whenever they are made.
  execute_process(COMMAND env LC_ALL=C date -u -d "${LEDRIN_RELEASE_DATE} 12:00"
                          "+%s;%a, %d %b %Y %H:%M:%S +0000"
                  OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  list(GET release_date 0 release_epoch)
  list(GET release_date 1 LEDRIN_RELEASE_DATE_RFC2822)
  set(debian_docs ${CMAKE_BINARY_DIR}/debian/docs)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${debian_docs}/changelog.Debian @ONLY)
  # gzip -n: no name or time in the header, so the same changelog makes the same file.
  execute_process(COMMAND ${LEDRIN_GZIP} -9nc ${debian_docs}/changelog.Debian
                  OUTPUT_FILE ${debian_docs}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)

  # ledrin_debian_docs(PROGRAM SECTION COMPONENT SUMMARY): the documents of the package PROGRAM,
  # which installs the program of that name, with its manual page PROGRAM.SECTION.gz.
  set(debian_manual_pages)
  function(ledrin_debian_docs program section component summary)
    set(page ${debian_docs}/${program}.${section})
    # Found on PATH, so that its usage line names the program and not the build folder.
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:${program}>
              SOURCE_DATE_EPOCH=${release_epoch}
              ${LEDRIN_HELP2MAN} --no-info --section=${section} --name=${summary}
              --output=${page} ${program}
      COMMAND ${LEDRIN_GZIP} -9nf ${page}
      DEPENDS ${program}
      COMMENT "Manual page of ${program}"
      VERBATIM)
    set(debian_manual_pages ${debian_manual_pages} ${page}.gz PARENT_SCOPE)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
            COMPONENT ${component})
    install(FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copyright ${debian_docs}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${program} COMPONENT ${component})
  endfunction()
  if(TARGET ledrin)
    ledrin_debian_docs(ledrin 6 app "three-player trick-taking card game")
  endif()
  if(TARGET ledrin-server)
    ledrin_debian_docs(ledrin-server 1 server "game server for the Ledrin card game")
  endif()
  add_custom_target(debian_docs ALL DEPENDS ${debian_manual_pages})
endif()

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
# The first line is the summary; cpack indents the others as Debian's long description.
set(CPACK_COMPONENT_APP_DESCRIPTION
    "three-player trick-taking card game
24 cards, an auction for a three-card widow, marriages that score and set
trumps, matches to 1000 and sixty-one house rules, against two computer
players (four strengths, the strongest a trained neural network) or online
against people.")
# Sound plays through Qt Multimedia's GStreamer backend, which loads these when a sound starts;
# without them (or without a sound device) the table plays silently.
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME ledrin-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "game server for the Ledrin card game
Rooms, quick matches, computer seats at four strengths, reconnection with an
exact resync and provably fair deals over secure WebSockets. Runs as the
systemd service ledrin-server; the configuration in /etc/ledrin-server
listens on loopback until a certificate is configured.")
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
