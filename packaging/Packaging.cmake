# Install rules for what the two programs do not install themselves (desktop
# entry, icons, metainfo, man page) and the Debian package. Every versioned
# file takes PROJECT_VERSION, the number rigel-cli --version prints.
set(RIGEL_APP_ID "io.github.rigel.Rigel")
# Qt names the window "rigel", "Ламбрикс" (xprop WM_CLASS: the executable,
# then the application name). A desktop entry's StartupWMClass is ASCII, so
# it names the instance, which window trackers match as well as the class.
set(RIGEL_WM_CLASS rigel)
string(TIMESTAMP RIGEL_RELEASE_DATE "%Y-%m-%d" UTC)
set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_gen ${CMAKE_BINARY_DIR}/packaging)

configure_file(${_pkg}/rigel.desktop.in ${_gen}/${RIGEL_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/rigel.metainfo.xml.in ${_gen}/${RIGEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/rigel-cli.1.in ${_gen}/rigel-cli.1 @ONLY)

install(FILES ${_gen}/rigel-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The window's files only come with the window.
if(TARGET rigel)
  install(FILES ${_gen}/${RIGEL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_gen}/${RIGEL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(_size 16 24 32 48 64 128 256)
    set(_icon ${CMAKE_SOURCE_DIR}/resources/icons/rigel-${_size}.png)
    if(EXISTS ${_icon})
      install(FILES ${_icon}
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
              RENAME ${RIGEL_APP_ID}.png)
    endif()
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/resources/icons/rigel.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rigel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${RIGEL_APP_ID}.svg)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rigel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "rigel")
set(CPACK_PACKAGE_CONTACT "rigel developers <rigel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength design of a reinforced-concrete crossbar")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/rigel/rigel")
# The summary above is the first line; CPack indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A calculator with a Russian interface for a simply supported\n"
    "reinforced-concrete crossbar (ригель) of rectangular section under a\n"
    "uniformly distributed load: design moment and shear, section size by a\n"
    "stepwise search, longitudinal bars and stirrup spacing, and a 19-line\n"
    "report. The package holds the window (rigel) and the command-line tool\n"
    "(rigel-cli) with its report in text or JSON.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# Libraries come from dpkg-shlibdeps; what the window loads at run time (the
# Qt platform plugins, the fonts it registers) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET rigel)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-freefont-ttf, fonts-liberation2")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
