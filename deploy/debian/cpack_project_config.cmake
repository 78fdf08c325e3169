# Read by cpack for each package: the application's package depends on the QML modules and Qt
# plugins it loads, which scripts/package finds and passes as -D LEDRIN_APP_RUNTIME_PACKAGES=...
cmake_policy(SET CMP0057 NEW)
if(CPACK_GENERATOR STREQUAL "DEB" AND "app" IN_LIST CPACK_COMPONENTS_ALL)
  if(NOT LEDRIN_APP_RUNTIME_PACKAGES)
    message(FATAL_ERROR "The application's run-time packages are unknown: build the packages with "
                        "scripts/package, which finds them.")
  endif()
  set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "${LEDRIN_APP_RUNTIME_PACKAGES}")
endif()
